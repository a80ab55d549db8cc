#pragma once
// The SELECT a client sends to a generator (the statement behind a query
// window's result): one SELECT statement only. It runs on the session's
// provider connection, as the client's own reads do, and its rows are all
// read first, in a read-only transaction, before the generator writes
// anything.

#include "platform/db/row_set.h"

#include <QString>
#include <optional>

namespace kalvo::server {

class Tglasses;

// The rows of `sql`; nullopt when the text is not a SELECT or the database
// refuses it (several statements, a write, a read of what clients may not read).
std::optional<db::RowSet> ReadClientSelect(Tglasses &session, const QString &sql);

} // namespace kalvo::server
