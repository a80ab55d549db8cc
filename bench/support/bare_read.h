#pragma once
// The baselines of the benchmarks that read rows: an SQL text prepared and
// stepped through SQLite's C API, or run through libpq, every value read out.
// Each throws when the statement fails or gives another number of rows.

#include <QByteArray>
#include <QString>

struct sqlite3;
struct pg_conn;

namespace kalvo::db {
struct ConnectionSettings;
}

namespace kalvo::bench {

void ReadWithSqlite(sqlite3 *db, const QByteArray &sql, int expectedRows);
void ReadWithLibpq(pg_conn *db, const QByteArray &sql, int expectedRows);

// The libpq connection text of an account set on PostgreSQL.
QString LibpqConnectionText(const db::ConnectionSettings &set);

} // namespace kalvo::bench
