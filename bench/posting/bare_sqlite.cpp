/*
 * Wraps one SQLite connection and a cache of its prepared statements. query finds or prepares the
 * statement for a text, resets it, binds the values and returns a BareRow, whose next() does the
 * actual running; execute does both at once. A BareRow owns nothing: it shares the cached
 * statement, so a new query with the same text ends the use of an earlier row.
 */
#include "bench/posting/bare_sqlite.h"

#include "platform/db/sqlite_guard.h"

#include <cstring>
#include <sqlite3.h>
#include <stdexcept>

namespace kalvo::bench {
namespace {

constexpr int kBusyTimeoutMs = 10000;

[[noreturn]] void Fail(sqlite3 *db)
{
    throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

bool BareRow::next()
{
    const int step = sqlite3_step(statement_);
    if (step == SQLITE_ROW)
        return true;
    // Anything but a row or the end is an error; the connection for its message is found through
    // the statement, as a BareRow holds no other link to it.
    if (step != SQLITE_DONE)
        Fail(sqlite3_db_handle(statement_));
    return false;
}

qint64 BareRow::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double BareRow::number(int column) const
{
    return sqlite3_column_double(statement_, column);
}

QByteArray BareRow::text(int column) const
{
    // Copies the bytes, so the text outlasts the next step or reset.
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement_, column)),
                      sqlite3_column_bytes(statement_, column));
}

void BareRow::finish()
{
    sqlite3_reset(statement_);
}

BareSqlite::BareSqlite(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        Fail(db_);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    kalvo::db::RegisterPlainGuardFunctions(db_); // the account set's triggers ask them
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db_);
}

BareSqlite::~BareSqlite()
{
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (sqlite3_stmt *statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

sqlite3_stmt *BareSqlite::prepared(const char *sql)
{
    // The lookup key borrows the caller's characters, which avoids a copy on each use; the insert
    // below makes its own copy, since the cache outlives the call.
    const QByteArray key = QByteArray::fromRawData(sql, qsizetype(std::strlen(sql)));
    if (sqlite3_stmt *statement = statements_.value(key))
        return statement;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        Fail(db_);
    statements_.insert(QByteArray(sql), statement);
    return statement;
}

BareRow BareSqlite::query(const char *sql, std::initializer_list<BareValue> values)
{
    return query(sql, std::span<const BareValue>(values.begin(), values.size()));
}

BareRow BareSqlite::query(const char *sql, std::span<const BareValue> values)
{
    sqlite3_stmt *statement = prepared(sql);
    // SQLite rejects binding to a statement that has been stepped and not reset. A reset keeps the
    // old bindings, so the caller should pass a value for each place.
    sqlite3_reset(statement);
    int place = 0;
    for (const BareValue &value : values) {
        ++place;
        switch (value.kind) {
        case BareValue::Kind::Null: sqlite3_bind_null(statement, place); break;
        case BareValue::Kind::Integer: sqlite3_bind_int64(statement, place, value.integer); break;
        case BareValue::Kind::Number: sqlite3_bind_double(statement, place, value.number); break;
        case BareValue::Kind::Text:
            // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so they must stay
            // unchanged until stepping is over.
            sqlite3_bind_text(statement, place, value.text->constData(), int(value.text->size()), SQLITE_STATIC);
            break;
        }
    }
    return BareRow(statement);
}

void BareSqlite::execute(const char *sql, std::initializer_list<BareValue> values)
{
    BareRow row = query(sql, values);
    while (row.next()) {
    }
}

} // namespace kalvo::bench
