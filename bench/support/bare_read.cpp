/*
 * Runs SQL text straight through the C interfaces of SQLite and libpq and reads the values out, as
 * a baseline for the same reads made through the server. For an engine, a BenchServer is built,
 * the caller's function fills its account set, a second connection is opened on that database, and
 * the measuring function gets a reader bound to it. That reader may be used only during the
 * measuring call, because it refers to a local connection that is closed right afterwards.
 */
#include "bench/support/bare_read.h"

#include "bench/support/bench_server.h"
#include "platform/db/connection.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kalvo::bench {

namespace {

// Keeps the compiler from dropping values read and not used.
volatile std::size_t gSink = 0;

} // namespace

void ReadWithSqlite(sqlite3 *db, const QByteArray &sql, int expectedRows)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::size_t sink = 0;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0, n = sqlite3_column_count(statement); c < n; ++c) {
            // Numbers are read in their stored type, with no conversion to text. Text and blobs
            // add their first byte and their length: "abc" adds 97 + 3 = 100.
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER: sink += std::size_t(sqlite3_column_int64(statement, c)); break;
            case SQLITE_FLOAT: sink += std::size_t(sqlite3_column_double(statement, c)); break;
            case SQLITE_NULL: break;
            default:
                sink +=
                    std::size_t(sqlite3_column_text(statement, c)[0]) + std::size_t(sqlite3_column_bytes(statement, c));
            }
        }
    }
    sqlite3_finalize(statement);
    if (rows != expectedRows)
        throw std::runtime_error("the baseline read another number of rows");
    gSink = gSink + sink;
}

void ReadWithLibpq(PGconn *db, const QByteArray &sql, int expectedRows)
{
    PGresult *result = PQexec(db, sql.constData());
    if (PQresultStatus(result) != PGRES_TUPLES_OK || PQntuples(result) != expectedRows) {
        // The error text belongs to the connection and not to the result, so it can still be read
        // after the result is freed.
        PQclear(result);
        throw std::runtime_error(PQerrorMessage(db));
    }
    std::size_t sink = 0;
    // PQexec has already fetched the whole result. A NULL comes back as an empty string, whose
    // first byte is the terminator, so it adds 0 and needs no case of its own.
    for (int r = 0, rows = PQntuples(result); r < rows; ++r)
        for (int c = 0, n = PQnfields(result); c < n; ++c)
            sink += std::size_t(PQgetvalue(result, r, c)[0]) + std::size_t(PQgetlength(result, r, c));
    PQclear(result);
    gSink = gSink + sink;
}

QString LibpqConnectionText(const db::ConnectionSettings &set)
{
    // The last three values go in with one call, so a "%5" inside the password stays as it is and
    // is not replaced by the database name.
    return u"host=%1 port=%2 user=%3 password=%4 dbname=%5"_s.arg(set.host).arg(set.port).arg(set.user, set.password,
                                                                                              set.database);
}

namespace {

void MeasureOnSqlite(const AddBooks &addBooks, const Measure &measure)
{
    BenchServer server(db::Engine::SQLite);
    addBooks(server.accountSet());
    sqlite3 *bare = nullptr;
    if (sqlite3_open_v2(server.accountSet().database.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("the account set does not open");
    measure(server, "", [&](const QByteArray &sql, int rows) { ReadWithSqlite(bare, sql, rows); });
    sqlite3_close(bare);
}

void MeasureOnPostgres(const AddBooks &addBooks, const Measure &measure)
{
    BenchServer server(db::Engine::PostgreSQL);
    addBooks(server.accountSet());
    PGconn *bare = PQconnectdb(LibpqConnectionText(server.accountSet()).toUtf8().constData());
    if (PQstatus(bare) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(bare));
    measure(server, "_pg", [&](const QByteArray &sql, int rows) { ReadWithLibpq(bare, sql, rows); });
    // Must come before `server` leaves scope: its destructor drops the database, which PostgreSQL
    // refuses while a session is connected to it.
    PQfinish(bare);
}

} // namespace

void MeasureOnEachEngine(const AddBooks &addBooks, const Measure &measure)
{
    MeasureOnSqlite(addBooks, measure);
    if (NamedPostgres())
        MeasureOnPostgres(addBooks, measure);
}

} // namespace kalvo::bench
