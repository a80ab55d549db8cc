#pragma once
// Tab-separated rows (tsv_text.h) put into a table of a database.

#include "platform/db/tsv_text.h"

namespace kalvo::db {

class Connection;

// Appends the rows to `table`, converting each cell to its column's type.
void InsertTsvRows(Connection &connection, const QString &table, const TsvRows &rows);

} // namespace kalvo::db
