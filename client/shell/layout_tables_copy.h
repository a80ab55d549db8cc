#pragma once
// The settings backup's copy of the layout tables: `writeset`, `readset` and
// `printset` of "health", read in one read transaction, each written into a
// SQLite file of its own ("writeset.db", "readset.db", "printset.db") with
// the table's own definition and indexes.

#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

inline const QStringList kLayoutTables = {QStringLiteral("writeset"), QStringLiteral("readset"),
                                          QStringLiteral("printset")};

// Writes the files into `folder` (which must exist); answers their paths in
// the order of kLayoutTables. Throws db::DbError.
QStringList CopyLayoutTables(db::Connection &health, const QString &folder);

} // namespace kalvo::client
