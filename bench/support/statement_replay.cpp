/*
 * Replays recorded statements on a bare SQLite or libpq connection, as the baseline for operations
 * that write. BareStatements first turns the recorded values into integers, doubles, UTF-8 text or
 * null, so that this work stays out of the replay. A replayer's run() then goes through the list
 * in order, preparing a text when it first meets it and reusing it later, binding the values and
 * reading out the rows. The first failing statement ends the run with an exception.
 */
#include "bench/support/statement_replay.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace kalvo::bench {
namespace {

// Keeps the compiler from dropping values read and not used.
volatile std::size_t gSink = 0;

BareValue BareValueOf(const QVariant &value)
{
    // Tested before the type, because a null of an integer type would otherwise turn into 0.
    if (value.isNull())
        return std::monostate{};
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toLongLong();
    case QMetaType::Double: return value.toDouble();
    default: return value.toString().toUtf8();
    }
}

// "?" outside quoted text becomes "$n", as Qt's PostgreSQL driver sends it.
QByteArray NumberedPlaceholders(const QByteArray &sql)
{
    QByteArray numbered;
    int next = 0;
    char quote = 0;
    for (const char c : sql) {
        // Inside quotes a "?" is plain text: "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b =
        // '?' AND c = $2". A doubled quote closes and at once reopens the text, so it needs no
        // case of its own.
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            numbered += '$' + QByteArray::number(++next);
            continue;
        }
        numbered += c;
    }
    return numbered;
}

QByteArray TextOf(const BareValue &value)
{
    if (const auto *integer = std::get_if<qint64>(&value))
        return QByteArray::number(*integer);
    // Seventeen significant digits bring back the same double when parsed; 0.1 is sent as
    // 0.10000000000000001.
    if (const auto *number = std::get_if<double>(&value))
        return QByteArray::number(*number, 'g', 17);
    // Null must be handled by the caller: std::get throws when the variant holds std::monostate.
    return std::get<QByteArray>(value);
}

// `index` counts from 1, as SQLite does. SQLITE_STATIC means that SQLite keeps only the pointer,
// so the value's bytes must stay alive and unchanged while the statement is stepped.
void Bind(sqlite3_stmt *statement, int index, const BareValue &value)
{
    if (const auto *integer = std::get_if<qint64>(&value))
        sqlite3_bind_int64(statement, index, *integer);
    else if (const auto *number = std::get_if<double>(&value))
        sqlite3_bind_double(statement, index, *number);
    else if (const auto *text = std::get_if<QByteArray>(&value))
        sqlite3_bind_text(statement, index, text->constData(), int(text->size()), SQLITE_STATIC);
    else
        sqlite3_bind_null(statement, index);
}

std::size_t ReadRow(sqlite3_stmt *statement)
{
    std::size_t sink = 0;
    for (int c = 0, n = sqlite3_column_count(statement); c < n; ++c) {
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER: sink += std::size_t(sqlite3_column_int64(statement, c)); break;
        case SQLITE_FLOAT: sink += std::size_t(sqlite3_column_double(statement, c)); break;
        case SQLITE_NULL: break;
        default:
            sink += std::size_t(sqlite3_column_bytes(statement, c)) + std::size_t(*sqlite3_column_text(statement, c));
        }
    }
    return sink;
}

// LibpqReplay sends these as plain text without preparing them. BEGIN is matched as a prefix, so
// "BEGIN IMMEDIATE" counts too; the other two must match exactly.
bool IsTransactionControl(const QByteArray &sql)
{
    return sql.startsWith("BEGIN") || sql == "COMMIT" || sql == "ROLLBACK";
}

} // namespace

QList<BareStatement> BareStatements(const QList<db::ObservedStatement> &observed)
{
    QList<BareStatement> bare;
    for (const db::ObservedStatement &statement : observed) {
        BareStatement &added = bare.emplace_back(BareStatement{statement.sql.toUtf8(), {}});
        for (const QVariant &value : statement.params)
            added.values.append(BareValueOf(value));
    }
    return bare;
}

SqliteReplay::~SqliteReplay()
{
    // The connection has to be still open here, so a replayer must go before its database is
    // closed. An entry left null by a failed prepare does no harm, as finalizing null does
    // nothing.
    for (sqlite3_stmt *statement : std::as_const(statements_))
        sqlite3_finalize(statement);
}

sqlite3_stmt *SqliteReplay::prepared(const QByteArray &sql)
{
    // A reference to the map's own slot, so a successful prepare fills the cache directly; after a
    // failure the slot stays null and the next call tries again.
    sqlite3_stmt *&statement = statements_[sql];
    if (!statement && sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    return statement;
}

void SqliteReplay::run(const QList<BareStatement> &statements)
{
    std::size_t sink = 0;
    for (const BareStatement &bare : statements) {
        sqlite3_stmt *statement = prepared(bare.sql);
        for (int i = 0; i < bare.values.size(); ++i)
            Bind(statement, i + 1, bare.values[i]);
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            sink += ReadRow(statement);
        // Without the reset, SQLite would refuse new bindings when the same text comes round
        // again. After a failed step the reset reports that same error, so the message read below
        // is still the right one.
        sqlite3_reset(statement);
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    gSink = gSink + sink;
}

const QByteArray &LibpqReplay::prepared(const QByteArray &sql, int values)
{
    auto found = names_.find(sql);
    if (found != names_.end())
        return *found;
    // The map only grows, so its size gives a new name each time: replay0, replay1 and so on. The
    // names belong to the connection, so a second replayer on the same one would clash with them.
    const QByteArray name = "replay" + QByteArray::number(names_.size());
    PGresult *result = PQprepare(db_, name.constData(), NumberedPlaceholders(sql).constData(), values, nullptr);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!ok)
        throw std::runtime_error(PQerrorMessage(db_));
    return *names_.insert(sql, name);
}

void LibpqReplay::run(const QList<BareStatement> &statements)
{
    std::size_t sink = 0;
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    for (const BareStatement &bare : statements) {
        texts.clear();
        values.clear();
        for (const BareValue &value : bare.values)
            texts.push_back(std::holds_alternative<std::monostate>(value) ? QByteArray() : TextOf(value));
        // Null needs a real null pointer, because an empty QByteArray still points to an empty
        // string. The other pointers refer to bytes owned by `texts`, which must not change until
        // the call below returns.
        for (qsizetype i = 0; i < bare.values.size(); ++i)
            values.push_back(std::holds_alternative<std::monostate>(bare.values[i]) ? nullptr : texts[i].constData());
        PGresult *result = IsTransactionControl(bare.sql)
                               ? PQexec(db_, bare.sql.constData())
                               : PQexecPrepared(db_, prepared(bare.sql, int(values.size())).constData(),
                                                int(values.size()), values.data(), nullptr, nullptr, 0);
        // Taken before the result is freed. A failed result has no rows, so the loops below simply
        // do nothing and the error is raised after the clean-up.
        const ExecStatusType status = PQresultStatus(result);
        for (int r = 0, rows = PQntuples(result); r < rows; ++r)
            for (int c = 0, n = PQnfields(result); c < n; ++c)
                sink += std::size_t(PQgetvalue(result, r, c)[0]) + std::size_t(PQgetlength(result, r, c));
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(db_));
    }
    gSink = gSink + sink;
}

} // namespace kalvo::bench
