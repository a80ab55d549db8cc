#pragma once
// Text that the client puts into an SQL statement (names, typed values,
// filter texts) enters it as a quoted string literal, every single quote
// inside doubled.

#include <QString>

namespace kalvo::client {

inline QString SqlText(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace kalvo::client
