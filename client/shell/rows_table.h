#pragma once
// A table of the scratch database that reads rows held in memory instead of
// a copy of them (an SQLite virtual table in the connection's temporary
// schema): for readtemp of a ledger or a report, which its readers only
// read. It holds the rows until it is dropped or the connection closes; it
// takes no writes.

#include "platform/db/schema.h"

#include <QList>
#include <QVariantList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// Lets `scratch` make tables over rows; OpenScratchDatabase does it once.
void RegisterRowsTables(db::Connection &scratch);

// Whether each value of `rows` is one that a table of `layout` keeps as it
// is (NULL; a whole number or a double in a number column; a text in a text
// column), so that a table over the rows reads as a copy of them would.
bool RowsKeptAsTheyAre(const db::TableDef &layout, const QList<QVariantList> &rows);

// Makes `layout.name` in the temporary schema a table over `rows` (values in
// the layout's column order, a text longer than its column's size read cut
// to it), after dropping any table of that name; a table over rows of the
// same columns already there reads `rows` from then on instead, the schema
// unchanged. The rows must pass RowsKeptAsTheyAre.
void MakeRowsTable(db::Connection &scratch, const db::TableDef &layout, QList<QVariantList> rows);

} // namespace kalvo::client
