#pragma once
// SQLite's own handle under a connection, for the few writers that call its
// C API directly (a bulk insert, an online backup), and the DbError of a
// failure on it, classified as the connection classifies its own.

#include "platform/db/db_error.h"

#include <QString>

struct sqlite3;

namespace kalvo::db {

class Connection;

// The handle of an SQLite connection; null on PostgreSQL.
sqlite3 *SqliteHandle(Connection &db);

// The kind of an SQLite result code (extended codes too), with its message.
ErrorKind SqliteErrorKind(int code, const QString &message);

// Throws the DbError of the last failure on `handle`, with `sql` in its message.
[[noreturn]] void ThrowSqliteError(sqlite3 *handle, const QString &sql);

} // namespace kalvo::db
