#pragma once
// The baselines of the benchmarks that read rows: an SQL text prepared and
// stepped through SQLite's C API, or run through libpq, every value read out.
// Each throws when the statement fails or gives another number of rows.

#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3;
struct pg_conn;

namespace kalvo::db {
struct ConnectionSettings;
}

namespace kalvo::bench {

class BenchServer;

void ReadWithSqlite(sqlite3 *db, const QByteArray &sql, int expectedRows);
void ReadWithLibpq(pg_conn *db, const QByteArray &sql, int expectedRows);

// The libpq connection text of an account set on PostgreSQL.
QString LibpqConnectionText(const db::ConnectionSettings &set);

// Reads `sql` bare on the benchmark's account set, expecting that many rows.
using BareRead = std::function<void(const QByteArray &sql, int expectedRows)>;
using AddBooks = std::function<void(const db::ConnectionSettings &set)>;
// `suffix` is "" on SQLite and "_pg" on PostgreSQL, for the ratio names.
using Measure = std::function<void(BenchServer &server, const char *suffix, const BareRead &bareRead)>;

// A server whose account set `addBooks` fills, on SQLite and then, when
// KALVO_TEST_PG names one, on PostgreSQL; `measure` runs on each with a bare
// reader of the same set (read-only SQLite handle, libpq).
void MeasureOnEachEngine(const AddBooks &addBooks, const Measure &measure);

} // namespace kalvo::bench
