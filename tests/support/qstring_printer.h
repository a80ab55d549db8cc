#pragma once
// A QString in test failures as its text. Every source of a test program
// that compares QStrings must see this one printer (the support headers
// include it): the sources of one program share one printer of a type.

#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
