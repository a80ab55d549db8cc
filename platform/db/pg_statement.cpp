#include "platform/db/pg_statement.h"

#include "platform/db/dialect.h"
#include "platform/db/guard.h"
#include "platform/db/result_bound.h"
#include "platform/db/row_parts.h"
#include "platform/db/statement_limit.h"

#include <QDate>
#include <QDateTime>
#include <cerrno>
#include <charconv>
#include <exception>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <type_traits>
#include <vector>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

// Type OIDs of PostgreSQL's catalogue that need more than text.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
using Clock = StatementLimit::Clock;

// A statement under a limit looks at it this often while it waits for the server.
constexpr std::chrono::milliseconds kLookEvery{100};
// A cancelled statement that still runs is cancelled again after this long.
constexpr std::chrono::seconds kCancelAgain{1};

// "?" outside literals and quoted names becomes "$1", "$2" …
QString NumberedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int number = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++number);
            continue;
        }
        out += c;
    }
    return out;
}

// A parameter as libpq takes it: text, or binary for bytes; null for NULL.
struct Parameter {
    QByteArray bytes;
    bool null = false;
    bool binary = false;
};

Parameter ParameterOf(const QVariant &value)
{
    if (value.isNull())
        return {{}, true, false};
    switch (value.typeId()) {
    case QMetaType::Bool: return {value.toBool() ? "true" : "false"};
    case QMetaType::Double:
    case QMetaType::Float: return {QByteArray::number(value.toDouble(), 'g', 17)};
    case QMetaType::QByteArray: return {value.toByteArray(), false, true};
    case QMetaType::QDate: return {value.toDate().toString(Qt::ISODate).toUtf8()};
    default: return {value.toString().toUtf8()};
    }
}

ColumnType TypeOf(Oid type)
{
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kBool: return ColumnType::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric: return ColumnType::Float;
    case kBytea: return ColumnType::Blob;
    case kDate:
    case kTimestamp:
    case kTimestampTz: return ColumnType::Date;
    default: return ColumnType::Text;
    }
}

// Whether a value of the type reads as a text.
bool IsTextType(Oid type)
{
    return TypeOf(type) == ColumnType::Text;
}

// A value of the result.
QVariant ValueOf(const PGresult *result, int row, int column)
{
    const Oid type = PQftype(result, column);
    if (PQgetisnull(result, row, column))
        return NullOf(TypeOf(type));
    const QByteArrayView text(PQgetvalue(result, row, column), PQgetlength(result, row, column));
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return text.toLongLong();
    case kBool: return qlonglong(text == "t" ? 1 : 0);
    case kFloat4:
    case kFloat8:
    case kNumeric: return text.toDouble();
    case kBytea: return QByteArray::fromHex(text.sliced(2).toByteArray()); // "\x…"
    case kDate: return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    case kTimestamp:
    case kTimestampTz: return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    default: return QString::fromUtf8(text);
    }
}

// A number in PostgreSQL's text form; QByteArrayView's conversions for what
// std::from_chars does not read whole.
template <typename Number>
Number NumberOf(QByteArrayView text)
{
    Number number{};
    const char *end = text.data() + text.size();
    if (const auto [stop, error] = std::from_chars(text.data(), end, number); error == std::errc() && stop == end)
        return number;
    if constexpr (std::is_integral_v<Number>)
        return text.toLongLong();
    else
        return text.toDouble();
}

// How the values of a result's column are appended and counted.
struct ResultColumn {
    Oid type;
    ColumnType kind;
    bool counted; // by its bytes: a text or a bytea
    QVariant null;
};

QList<ResultColumn> ResultColumnsOf(const PGresult *result)
{
    QList<ResultColumn> columns;
    for (int c = 0; c < PQnfields(result); ++c) {
        const Oid type = PQftype(result, c);
        const ColumnType kind = TypeOf(type);
        columns.append({type, kind, kind == ColumnType::Text || type == kBytea, NullOf(kind)});
    }
    return columns;
}

// A value of the result appended to `rows`: texts, numbers and NULLs without a QVariant made.
void AppendValue(RowSet &rows, const PGresult *result, int row, int column, const ResultColumn &shape)
{
    if (PQgetisnull(result, row, column)) {
        rows.appendNull(shape.null);
        return;
    }
    const QByteArrayView text(PQgetvalue(result, row, column), PQgetlength(result, row, column));
    switch (shape.type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: rows.appendInteger(NumberOf<qint64>(text)); break;
    case kFloat4:
    case kFloat8:
    case kNumeric: rows.appendFloat(NumberOf<double>(text)); break;
    default:
        if (shape.kind == ColumnType::Text)
            rows.appendUtf8(text);
        else
            rows.appendCell(ValueOf(result, row, column));
    }
}

QList<Column> ResultColumns(const PGresult *result)
{
    QList<Column> columns;
    for (int c = 0; c < PQnfields(result); ++c)
        columns.append({QString::fromUtf8(PQfname(result, c)), TypeOf(PQftype(result, c))});
    return columns;
}

// The rows of a result, handed to a sink in parts as they come.
class ResultRows
{
public:
    ResultRows(RowSink &sink, qsizetype bound) : parts_(sink, bound) {}

    // Appends the rows of `result`, the first result giving the columns;
    // throws ResultTooLarge (nothing of `result` appended) when they pass the bound.
    void append(const PGresult *result)
    {
        if (!parts_.begun()) {
            parts_.begin(RowSet(ResultColumns(result)));
            columns_ = ResultColumnsOf(result);
        }
        const int rows = PQntuples(result);
        for (int r = 0; r < rows; ++r)
            parts_.count(rowBytes(result, r));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns_.size(); ++c)
                AppendValue(parts_.rows(), result, r, c, columns_[c]);
            parts_.endRow();
        }
    }
    void finish() { parts_.finish(); }

private:
    qsizetype rowBytes(const PGresult *result, int row) const
    {
        qsizetype bytes = 0;
        for (int c = 0; c < columns_.size(); ++c)
            bytes += columns_[c].counted && !PQgetisnull(result, row, c) ? PQgetlength(result, row, c) : kValueBytes;
        return bytes;
    }

    RowParts parts_;
    QList<ResultColumn> columns_;
};

[[noreturn]] void Fail(PGconn *connection, const PGresult *result, const QString &sql)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection)).trimmed();
    const ErrorKind kind =
        PQstatus(connection) != CONNECTION_OK ? ErrorKind::Connection : PostgresErrorKind(QString::fromLatin1(state));
    throw DbError(kind, u"%1 [%2]"_s.arg(message, sql.left(300)), QString::fromLatin1(state));
}

// Asks the server to cancel the statement that `connection` runs.
void Cancel(PGconn *connection)
{
    PGcancel *cancel = PQgetCancel(connection);
    if (!cancel)
        return;
    char ignored[256];
    PQcancel(cancel, ignored, sizeof ignored);
    PQfreeCancel(cancel);
}

// Waits until the server has sent what the next result needs, cancelling the
// statement once `limit` expires. False when the connection broke.
bool AwaitInput(PGconn *connection, const StatementLimit *limit, std::optional<Clock::time_point> &cancelled)
{
    while (PQisBusy(connection)) {
        if (limit && limit->expired() && (!cancelled || Clock::now() - *cancelled >= kCancelAgain)) {
            Cancel(connection);
            cancelled = Clock::now();
        }
        pollfd socket{PQsocket(connection), POLLIN, 0};
        if (socket.fd < 0)
            return false;
        if (poll(&socket, 1, limit ? int(kLookEvery.count()) : -1) < 0 && errno != EINTR)
            return false;
        if (!PQconsumeInput(connection))
            return false;
    }
    return true;
}

// The result of the statement sent on `connection`: its error if it failed,
// else its last result. The rows of single-row mode go to `rows` as they
// come; when that throws (the rows passed their bound, or the sink stopped
// them), the statement is cancelled, the rest of its results taken, and
// the error thrown.
Result AwaitResult(PGconn *connection, const StatementLimit *limit, ResultRows &rows)
{
    Result kept(nullptr, &PQclear);
    std::optional<Clock::time_point> cancelled;
    std::exception_ptr stopped;
    while (AwaitInput(connection, limit, cancelled)) {
        Result next(PQgetResult(connection), &PQclear);
        if (!next)
            break;
        if (PQresultStatus(next.get()) != PGRES_SINGLE_TUPLE) {
            if (!kept || PQresultStatus(kept.get()) != PGRES_FATAL_ERROR)
                kept = std::move(next);
        } else if (!stopped) {
            try {
                rows.append(next.get());
            } catch (...) {
                stopped = std::current_exception();
                Cancel(connection);
            }
        }
    }
    if (stopped)
        std::rethrow_exception(stopped);
    return kept;
}

// The bytes a value of the column counts (result_bound.h), as the database
// computes them from the value's size as stored, uncompressed, without
// reading it whole: a text's bytes (an integer: a value is at most 1 GB), a
// bytea's as the hex text that goes on the wire, 8 for NULL; none for any
// other type, whose values count 8 each.
std::optional<QString> CountedBytes(Oid type, const QString &column)
{
    if (type == kBytea)
        return u"COALESCE(2 * octet_length(%1)::bigint + 2, %2)"_s.arg(column).arg(kValueBytes);
    if (IsTextType(type))
        return u"COALESCE(octet_length(%1::text), %2)"_s.arg(column).arg(kValueBytes);
    return std::nullopt;
}

// A read whose rows count against `bounds` (`described`: its columns): the
// database refuses a value or a row larger than its bound before it sends
// it, as libpq would take such a row whole. The sizes are worked out for
// every row sent: from its texts and byteas, the other values' 8 bytes
// each added as one constant.
QString RowBounded(const QString &sql, const PGresult *described, const ResultBounds &bounds)
{
    if (PQnfields(described) == 0)
        return sql;
    QString read = sql.trimmed();
    while (read.endsWith(u';'))
        read = read.chopped(1).trimmed();
    QStringList named, places, counted;
    qsizetype fixedBytes = 0;
    for (int c = 0; c < PQnfields(described); ++c) {
        const QString place = u"kalvo_c%1"_s.arg(c);
        places << place;
        named << u"kalvo_read.%1 AS %2"_s.arg(place, QuoteIdentifier(QString::fromUtf8(PQfname(described, c))));
        if (const std::optional<QString> bytes = CountedBytes(PQftype(described, c), u"kalvo_read."_s + place))
            counted << *bytes;
        else
            fixedBytes += kValueBytes;
    }
    QStringList largest = counted;
    if (fixedBytes > 0)
        largest.prepend(QString::number(kValueBytes));
    const QString value = largest.size() == 1 ? largest.first() : u"GREATEST("_s + largest.join(u", "_s) + u')';
    const QString row = (QStringList{u"%1::bigint"_s.arg(fixedBytes)} + counted).join(u" + "_s);
    // Each bound as a branch of a CASE: the value refused is the first over it.
    const auto over = [](const QString &size, qsizetype bound) {
        return bound > 0
                   ? u"WHEN %1 > %2 THEN public.%3(%1, %2) "_s.arg(size, QString::number(bound), kRowTooLargeFunction)
                   : QString();
    };
    const QString refusals = over(value, bounds.value) + over(row, bounds.rows);
    return u"SELECT %1 FROM (\n%2\n) kalvo_read(%3) WHERE CASE %4ELSE true END"_s.arg(named.join(u", "_s), read,
                                                                                      places.join(u", "_s), refusals);
}

// The size and bound of the value or row that the database refused as
// larger than its bound; nothing for any other failure.
std::optional<ResultTooLarge> RefusedAsTooLarge(const PGresult *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char *message = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!state || !message || qstrcmp(state, "54000") != 0 || QString::fromUtf8(message) != kRowTooLargeFunction)
        return std::nullopt;
    const QList<QByteArray> sizeAndBound = QByteArray(PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL)).split(' ');
    return ResultTooLarge(sizeAndBound.value(0).toLongLong(), sizeAndBound.value(1).toLongLong());
}

} // namespace

ErrorKind PostgresErrorKind(const QString &code)
{
    if (code == u"40001" || code == u"40P01" || code == u"55P03")
        return ErrorKind::Busy;
    if (code == u"42501")
        return ErrorKind::Forbidden;
    if (code.startsWith(u"23"))
        return ErrorKind::Constraint;
    if (code.startsWith(u"08") || code.startsWith(u"57P"))
        return ErrorKind::Connection;
    if (code == u"3D000")
        return ErrorKind::Missing;
    if (code.startsWith(u"22"))
        return ErrorKind::Conversion;
    if (code == u"57014")
        return ErrorKind::Stopped;
    if (code == u"53100" || code == u"58030")
        return ErrorKind::Storage;
    return ErrorKind::Statement;
}

namespace {

// The text of `sql` with `params` ("?" marks them) as the server takes it.
QByteArray StatementText(const QString &sql, const QVariantList &params)
{
    return (params.isEmpty() ? sql : NumberedPlaceholders(sql)).toUtf8();
}

// Sends `sql` with `params` to the server; throws DbError.
void Send(PGconn *connection, const QString &sql, const QVariantList &params)
{
    const QByteArray text = StatementText(sql, params);
    std::vector<Parameter> parameters;
    for (const QVariant &value : params)
        parameters.push_back(ParameterOf(value));
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    for (const Parameter &p : parameters) {
        values.push_back(p.null ? nullptr : p.bytes.constData());
        lengths.push_back(int(p.bytes.size()));
        formats.push_back(p.binary ? 1 : 0);
    }
    if (!PQsendQueryParams(connection, text.constData(), int(parameters.size()), nullptr, values.data(), lengths.data(),
                           formats.data(), 0))
        Fail(connection, nullptr, sql);
}

// The columns of the read `sql` (with `params`) as the server describes it,
// without running it; waits as AwaitResult, within `limit`.
Result Described(PGconn *connection, const QString &sql, const QVariantList &params, const StatementLimit *limit,
                 ResultRows &rows)
{
    if (!PQsendPrepare(connection, "", StatementText(sql, params).constData(), int(params.size()), nullptr))
        Fail(connection, nullptr, sql);
    if (const Result prepared = AwaitResult(connection, limit, rows);
        !prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        Fail(connection, prepared.get(), sql);
    if (!PQsendDescribePrepared(connection, ""))
        Fail(connection, nullptr, sql);
    Result described = AwaitResult(connection, limit, rows);
    if (!described || PQresultStatus(described.get()) != PGRES_COMMAND_OK)
        Fail(connection, described.get(), sql);
    return described;
}

} // namespace

void PgRun(PGconn *connection, const QString &sql, const QVariantList &params, RowSink &sink, qint64 *affected,
           const StatementLimit *limit, const ResultBounds &bounds)
{
    const bool bounded = bounds.rows > 0;
    ResultRows rows(sink, bounds.rows);
    if (bounded && !affected) {
        const Result described = Described(connection, sql, params, limit, rows);
        Send(connection, RowBounded(sql, described.get(), bounds), params);
    } else {
        Send(connection, sql, params);
    }
    if (bounded)
        PQsetSingleRowMode(connection);
    const Result result = AwaitResult(connection, limit, rows);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (const std::optional<ResultTooLarge> refused = RefusedAsTooLarge(result.get()))
        throw *refused;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        Fail(connection, result.get(), sql);
    if (affected)
        *affected = QByteArray(PQcmdTuples(result.get())).toLongLong();
    if (status != PGRES_TUPLES_OK)
        return;
    rows.append(result.get());
    rows.finish();
}

RowSet PgRun(PGconn *connection, const QString &sql, const QVariantList &params, qint64 *affected,
             const StatementLimit *limit, const ResultBounds &bounds)
{
    RowCollector rows;
    PgRun(connection, sql, params, rows, affected, limit, bounds);
    return rows.takeRows();
}

PgRowReader::PgRowReader(PGconn *connection, const QString &sql, const QVariantList &params)
    : connection_(connection), sql_(sql), row_(nullptr, &PQclear)
{
    // Qt's driver takes the end of its own statements' results only when it
    // runs the next one: take it here, so that the connection is free.
    while (PGresult *pending = PQgetResult(connection))
        PQclear(pending);
    Send(connection, sql, params);
    PQsetSingleRowMode(connection);
    advance();
}

PgRowReader::~PgRowReader()
{
    if (row_)
        Cancel(connection_);
    row_.reset();
    while (PGresult *rest = PQgetResult(connection_))
        PQclear(rest);
}

void PgRowReader::advance()
{
    row_.reset(PQgetResult(connection_));
    const ExecStatusType status = row_ ? PQresultStatus(row_.get()) : PGRES_FATAL_ERROR;
    if (columns_.isEmpty() && (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK))
        columns_ = ResultColumns(row_.get());
    if (status == PGRES_SINGLE_TUPLE)
        return;
    // The last result: the end of the rows, or the statement's error.
    Result last = std::move(row_);
    while (PGresult *rest = PQgetResult(connection_))
        PQclear(rest);
    if (status != PGRES_TUPLES_OK)
        Fail(connection_, last.get(), sql_);
}

QVariant PgRowReader::value(int column) const
{
    return ValueOf(row_.get(), 0, column);
}

} // namespace kalvo::db
