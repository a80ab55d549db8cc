#pragma once
// The SELECT a client sends to a generator (the statement behind a query
// window's result): one SELECT statement only, with blanks and line breaks
// around it and one final ";" allowed. Its rows are all read first, in a
// read-only transaction, before the generator writes anything.

#include "platform/db/row_set.h"

#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// The rows of `sql`; nullopt when the text is not one SELECT. A statement that
// cannot be run throws DbError.
std::optional<db::RowSet> ReadClientSelect(db::Connection &db, const QString &sql);

} // namespace kalvo::server
