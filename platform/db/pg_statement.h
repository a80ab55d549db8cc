#pragma once
// One statement on a PostgreSQL connection through libpq's extended query
// protocol (PQexecParams). Qt's driver prepares a statement with the SQL
// command "PREPARE name AS <text>" sent as a simple query, which runs
// whatever follows a ";" in the text as further statements; the extended
// protocol refuses a text of several statements instead. Guarded connections
// run their statements here. Values come back as Qt's driver gives them.

#include "platform/db/db_error.h"
#include "platform/db/row_set.h"

#include <QVariantList>

typedef struct pg_conn PGconn;

namespace kalvo::db {

// The error kind of a PostgreSQL SQLSTATE.
ErrorKind PostgresErrorKind(const QString &sqlstate);

// Runs `sql` with `params` ("?" marks them) and answers its rows, or (for a
// statement without rows) the rows it affected in `affected`. Throws DbError.
RowSet PgRun(PGconn *connection, const QString &sql, const QVariantList &params, qint64 *affected = nullptr);

} // namespace kalvo::db
