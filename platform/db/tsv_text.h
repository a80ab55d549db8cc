#pragma once
// Rows kept as tab-separated text (the template and layout rows in data/):
// a header line of column names, then one line a row. "\t", "\n", "\r" and
// "\\" stand for a tab, a line feed, a carriage return and a backslash; an
// empty cell (or a missing one at the end of a line) is NULL; lines that
// begin with "#" are comments.
// Reading and writing them needs no database (the build's generators use it).

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::db {

struct TsvRows {
    QStringList columns;
    QList<QStringList> rows; // a null QString is NULL
};

TsvRows ParseTsvRows(const QString &text);
TsvRows LoadTsvRows(const QString &path);
QString WriteTsvRows(const TsvRows &rows);

} // namespace kalvo::db
