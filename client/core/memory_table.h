#pragma once
// A table of the scratch database that reads rows held in memory instead of
// a copy of them (an SQLite virtual table in the connection's temporary
// schema): for readtemp of a ledger or a report, which its readers only
// read. It holds the rows until it is dropped or the connection closes; it
// takes no writes.

#include "client/core/rows_by_column.h"

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// Lets `scratch` make tables over rows; OpenScratchDatabase does it once.
void RegisterMemoryTables(db::Connection &scratch);

// Makes the rows' table (their layout's name) in the temporary schema a
// table over them, after dropping any table of that name; a table over rows
// of the same columns already there reads `rows` from then on instead, the
// schema unchanged. Every value must be kept as it is
// (RowsByColumn::keptAsTheyAre), so that the table reads as a copy would.
void MakeMemoryTable(db::Connection &scratch, RowsByColumn rows);

} // namespace kalvo::client
