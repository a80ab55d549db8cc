/*
 * Runs single statements through SQLite's C API and turns their rows into RowSet cells or
 * QVariants. SqliteRun joins the steps: Prepare compiles the one statement, BindSqliteParams fills
 * its places, and StepSqliteRows steps it and feeds the rows to the caller's sink through a
 * RowParts. The bind, step and column functions also serve callers that keep a prepared statement
 * of their own. Two settings of the handle reach into these runs: a progress handler that
 * interrupts a step once a StatementLimit has expired, and a length limit whose SQLITE_TOOBIG can
 * become ResultTooLarge.
 */
#include "platform/db/sqlite_statement.h"

#include "platform/db/db_error.h"
#include "platform/db/held_value.h"
#include "platform/db/result_bound.h"
#include "platform/db/row_parts.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/statement_limit.h"
#include "platform/db/utf8_texts.h"

#include <QStringEncoder>
#include <QVarLengthArray>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// How often a running statement asks its limit: every so many steps of SQLite's machine.
constexpr int kStepsBetweenChecks = 1000;

// SQLite calls this in the middle of sqlite3_step, on the stepping thread, which is the thread
// that StatementLimit::expired() must be asked on. A nonzero answer interrupts the step.
int Expired(void *limit)
{
    return static_cast<const StatementLimit *>(limit)->expired() ? 1 : 0;
}

Statement Prepare(sqlite3 *handle, const QString &sql)
{
    // `tail` will point into these bytes, so they have to live until the check for a second
    // statement is done.
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &prepared, &tail) != SQLITE_OK)
        ThrowSqliteError(handle, sql);
    // Owned from here on, so the throw below finalizes it too.
    Statement statement(prepared, &sqlite3_finalize);
    // SQLite compiles the first statement only and leaves `tail` behind it. For "SELECT 1; " the
    // rest is a blank and passes; for "SELECT 1; SELECT 2" it is " SELECT 2" and the text is
    // refused.
    if (!QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty())
        throw DbError(ErrorKind::Statement,
                      u"Unable to execute multiple statements at a time [%1]"_s.arg(sql.left(300)));
    return statement;
}

// The type Qt's driver gives a declared column type.
ColumnType DeclaredType(const char *declared)
{
    const QByteArray type = QByteArray(declared).toLower();
    if (type == "integer" || type == "int" || type == "boolean" || type == "bool")
        return ColumnType::Integer;
    // Only `numeric` is matched by its beginning, so NUMERIC(10,2) is a Float. The other names
    // must match whole, and one that is not listed, such as VARCHAR(20), ends as Text.
    if (type == "double" || type == "float" || type == "real" || type.startsWith("numeric"))
        return ColumnType::Float;
    if (type == "blob")
        return ColumnType::Blob;
    return ColumnType::Text;
}

// The column's type by its declaration, else by its value in the current row
// (none after the last row: text).
ColumnType TypeOf(sqlite3_stmt *statement, int column, bool onRow)
{
    // An expression such as count(*) has no declaration, and SQLite answers null for it.
    if (const char *declared = sqlite3_column_decltype(statement, column); declared && *declared)
        return DeclaredType(declared);
    // A column's value type is defined only while the statement stands on a row, so without one it
    // is not asked.
    switch (onRow ? sqlite3_column_type(statement, column) : SQLITE_NULL) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Float;
    case SQLITE_BLOB: return ColumnType::Blob;
    default: return ColumnType::Text;
    }
}

QByteArrayView SqliteText(sqlite3_stmt *statement, int column)
{
    // The text is asked for before its length, because this call may convert the value to UTF-8
    // and the length must be that of the result. The view points into SQLite's own memory and ends
    // with the next step or reset.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return {text, sqlite3_column_bytes(statement, column)};
}

// Binds the text as UTF-8, the database's own encoding (SQLite stores it as
// it comes), converted on the stack where it fits: SQLite takes its own copy.
int BindSqliteText(sqlite3_stmt *statement, int place, QStringView text)
{
    QStringEncoder utf8(QStringEncoder::Utf8);
    // requiredSpace() is an upper bound, so the encoder cannot run past the buffer; the real
    // length is taken from where it stopped.
    QVarLengthArray<char, 512> bytes(utf8.requiredSpace(text.size()));
    const char *end = utf8.appendToBuffer(bytes.data(), text);
    return sqlite3_bind_text(statement, place, bytes.constData(), int(end - bytes.constData()), SQLITE_TRANSIENT);
}

// Hands the value of `column` in the statement's current row to `take` as the type it reads as
// (`null` for NULL), so that a caller makes its QVariant where it keeps it.
template <typename Take>
auto WithColumnValue(sqlite3_stmt *statement, int column, const QVariant &null, Take take)
{
    // Each branch calls `take` with another C++ type, so `take` must accept them all and answer
    // one and the same type, or the deduced return type does not compile.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return take(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return take(sqlite3_column_double(statement, column));
    case SQLITE_NULL: return take(null);
    case SQLITE_BLOB:
        return take(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                               sqlite3_column_bytes(statement, column)));
    default: return take(QString::fromUtf8(SqliteText(statement, column)));
    }
}

} // namespace

QList<Column> SqliteColumns(sqlite3_stmt *statement, bool onRow)
{
    QList<Column> columns;
    // Double quotes are dropped from the names, so a column that SQLite names "id" with its quotes
    // is found as id.
    for (int i = 0, count = sqlite3_column_count(statement); i < count; ++i)
        columns.append(
            {QString::fromUtf8(sqlite3_column_name(statement, i)).remove(u'"'), TypeOf(statement, i, onRow)});
    return columns;
}

QVariant SqliteColumnValue(sqlite3_stmt *statement, int column, const QVariant &null)
{
    return WithColumnValue(statement, column, null, [](auto &&value) { return QVariant(value); });
}

void AppendSqliteColumnValue(sqlite3_stmt *statement, int column, const QVariant &null, QVariantList &values)
{
    WithColumnValue(statement, column, null,
                    [&values](auto &&value) { values.emplaceBack(std::forward<decltype(value)>(value)); });
}

QVariant SqliteNull()
{
    // A variant made from the type alone is null and still knows that it is a text.
    return QVariant(QMetaType::fromType<QString>());
}

bool IsSqlNull(const QVariant &value)
{
    // Qt 6 does not call a variant null because the QString or QByteArray in it is null, so those
    // two are looked into. An empty text that is not null stays a value.
    if (value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return static_cast<const QString *>(value.constData())->isNull();
    if (value.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray *>(value.constData())->isNull();
    return false;
}

int BindSqliteValue(sqlite3_stmt *statement, int place, const QVariant &value, Utf8Texts *held)
{
    // The common types read in place; a NULL of them holds none and goes on to the null check.
    if (const double *number = HeldValue<double>(value))
        return sqlite3_bind_double(statement, place, *number);
    if (const qint64 *whole = HeldValue<qint64>(value))
        return sqlite3_bind_int64(statement, place, *whole);
    // A null text fails this test and is bound as NULL further down; an empty one is bound as a
    // text of no length.
    if (const QString *text = HeldValue<QString>(value); text && !text->isNull()) {
        if (!held)
            return BindSqliteText(statement, place, *text);
        // With SQLITE_STATIC SQLite keeps the pointer and makes no copy. Clearing or destroying
        // `held` while this binding stands would leave the statement reading freed memory.
        const QByteArray &bytes = held->utf8(*text);
        return sqlite3_bind_text(statement, place, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    }
    if (IsSqlNull(value))
        return sqlite3_bind_null(statement, place);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool: return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::Double: return sqlite3_bind_double(statement, place, value.toDouble());
    case QMetaType::QByteArray: {
        // `bytes` ends with this block, so SQLite has to copy it. Its pointer is not null even
        // when it is empty, which keeps an empty blob from becoming NULL.
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, place, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    // Types not named above, dates for instance, are stored in the text form that QVariant gives
    // them.
    default: return BindSqliteText(statement, place, value.toString());
    }
}

void BindSqliteParams(sqlite3_stmt *statement, const QString &sql, const QVariantList &params, Utf8Texts *held)
{
    // A place without a value would be NULL in a new statement, and in a reused one would silently
    // keep the value of the run before.
    if (sqlite3_bind_parameter_count(statement) != params.size())
        throw DbError(ErrorKind::Statement, u"Parameter count mismatch [%1]"_s.arg(sql.left(300)));
    // The list counts from 0 and SQLite's places from 1, so params[0] goes to place 1.
    for (qsizetype i = 0; i < params.size(); ++i)
        if (BindSqliteValue(statement, int(i + 1), params[i], held) != SQLITE_OK)
            ThrowSqliteError(sqlite3_db_handle(statement), sql);
}

void StepSqliteRows(sqlite3_stmt *statement, const QString &sql, RowSink &sink, const RowSet *shape, qsizetype bound)
{
    // The first step comes before the columns are read, because a column without a declared type
    // takes its type from the first row's value.
    int step = sqlite3_step(statement);
    RowParts parts(sink, bound);
    if (shape)
        parts.begin(*shape);
    else
        parts.begin(RowSet(SqliteColumns(statement, step == SQLITE_ROW)));
    const QVariant null = SqliteNull();
    // With a given `shape` this is the shape's count, so the shape must fit the statement's own
    // columns.
    const int count = int(parts.rows().columnCount());
    for (; step == SQLITE_ROW; step = sqlite3_step(statement)) {
        RowSet &rows = parts.rows();
        for (int i = 0; i < count; ++i) {
            const int type = sqlite3_column_type(statement, i);
            // Asking SQLite for the bytes of a number would convert it to text, so numbers and
            // NULL count as a flat kValueBytes. A row of 'abcd' and 7 counts 4 + kValueBytes.
            const bool bytes = type == SQLITE_TEXT || type == SQLITE_BLOB;
            parts.count(bytes ? sqlite3_column_bytes(statement, i) : kValueBytes);
            switch (type) {
            case SQLITE_TEXT: rows.appendUtf8(SqliteText(statement, i)); break;
            case SQLITE_INTEGER: rows.appendInteger(sqlite3_column_int64(statement, i)); break;
            case SQLITE_FLOAT: rows.appendFloat(sqlite3_column_double(statement, i)); break;
            // NULLs and blobs go through a QVariant; the types above are appended without one.
            default: rows.appendCell(SqliteColumnValue(statement, i, null));
            }
        }
        parts.endRow();
    }
    // The low byte of an extended result code is its primary code. When the caller gave no bound,
    // the failure leaves as an ordinary DbError below.
    if ((step & 0xff) == SQLITE_TOOBIG && bound > 0) { // a value over the handle's bound, not read
        // A limit of -1 changes nothing and answers the present one. The value's real size is not
        // known here, so the smallest size over the limit is reported: 1001 for a limit of 1000.
        const int valueBound = sqlite3_limit(sqlite3_db_handle(statement), SQLITE_LIMIT_LENGTH, -1);
        throw ResultTooLarge(qsizetype(valueBound) + 1, valueBound);
    }
    if (step != SQLITE_DONE)
        ThrowSqliteError(sqlite3_db_handle(statement), sql);
    // Reached only after SQLITE_DONE, so a run that failed on the way never finishes its parts.
    parts.finish();
}

RowSet StepSqliteRows(sqlite3_stmt *statement, const QString &sql, const RowSet *shape, qsizetype bound)
{
    RowCollector rows;
    StepSqliteRows(statement, sql, rows, shape, bound);
    return rows.takeRows();
}

void SqliteRun(sqlite3 *handle, const QString &sql, const QVariantList &params, RowSink &sink, qsizetype bound)
{
    const Statement statement = Prepare(handle, sql);
    BindSqliteParams(statement.get(), sql, params);
    StepSqliteRows(statement.get(), sql, sink, nullptr, bound);
}

RowSet SqliteRun(sqlite3 *handle, const QString &sql, const QVariantList &params, qsizetype bound)
{
    RowCollector rows;
    SqliteRun(handle, sql, params, rows, bound);
    return rows.takeRows();
}

void BoundSqliteValues(sqlite3 *handle, qsizetype bytes)
{
    const qsizetype most = bytes > 0 ? bytes : std::numeric_limits<int>::max(); // SQLite keeps to its own bound
    // sqlite3_limit takes an int and lowers what exceeds SQLite's compiled maximum to that
    // maximum. A bound of 5000000000 bytes is therefore cut to 2147483647 first instead of
    // overflowing.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, int(std::min<qsizetype>(most, std::numeric_limits<int>::max())));
}

void LimitSqliteStatements(sqlite3 *handle, const StatementLimit *limit)
{
    // A handle has one progress handler, so a new limit replaces the one before, and a null
    // function switches it off. The cast only serves the void pointer: Expired() reads the limit
    // as const again.
    sqlite3_progress_handler(handle, kStepsBetweenChecks, limit ? &Expired : nullptr,
                             const_cast<StatementLimit *>(limit));
}

} // namespace kalvo::db
