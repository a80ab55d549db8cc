#pragma once
// Writes many rows into one table of the scratch database (always SQLite)
// through one insert prepared on SQLite's own handle: each value bound as
// its own type (NULL, whole number, double, text), a text cut to its
// column's size and handed over as UTF-8 from a buffer kept per column, so
// that a row costs no allocation of its own.

#include "platform/db/schema.h"

#include <QByteArray>
#include <QList>
#include <QVariantList>

struct sqlite3_stmt;

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class ScratchRowWriter
{
public:
    // Inserts into `table`, whose columns are `table.columns` in order.
    ScratchRowWriter(db::Connection &scratch, const db::TableDef &table);
    ~ScratchRowWriter();
    ScratchRowWriter(const ScratchRowWriter &) = delete;
    ScratchRowWriter &operator=(const ScratchRowWriter &) = delete;

    // Writes `row` (values in the table's column order); failures throw DbError.
    void write(const QVariantList &row);

private:
    void bind(int column, const QVariant &value);

    QList<db::ColumnDef> columns_;
    QString sql_;
    sqlite3_stmt *statement_ = nullptr;
    QList<QByteArray> texts_; // the UTF-8 of each column's text, alive until the row is stepped
};

} // namespace kalvo::client
