#pragma once
// One statement on an SQLite connection through SQLite's C API, for the
// guarded connections that serve the clients' reads: the rows come straight
// from the statement, without a copy through Qt's driver, with the values and
// column types that driver gives (whole numbers as qint64, doubles, texts,
// blobs; NULL as a null text; a column's type from its declared type, else
// from its value in the first row).

#include "platform/db/row_set.h"
#include "platform/db/row_sink.h"

#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace kalvo::db {

class StatementLimit;
class Utf8Texts;

// Whether `value` is NULL as Qt's driver sees it: a null variant, or a null
// text or byte array in one.
bool IsSqlNull(const QVariant &value);
// NULL as a select reads it from SQLite: a null text.
QVariant SqliteNull();

// Binds `value` at `place` (from 1) as Qt's driver binds it: NULL, whole
// numbers, doubles, blobs and text; a text from `held` when given, which then
// holds its bytes until the statement is bound again. Answers SQLite's result code.
int BindSqliteValue(sqlite3_stmt *statement, int place, const QVariant &value, Utf8Texts *held = nullptr);

// The columns of the statement's result: their names, and their types by
// declaration, else (`onRow`: on a row) by their values in the current row.
QList<Column> SqliteColumns(sqlite3_stmt *statement, bool onRow);

// The value of `column` in the statement's current row; `null` for NULL.
QVariant SqliteColumnValue(sqlite3_stmt *statement, int column, const QVariant &null);
// As above, made in place at the end of `values`.
void AppendSqliteColumnValue(sqlite3_stmt *statement, int column, const QVariant &null, QVariantList &values);

// Binds `params` to every place of `statement`, prepared from `sql`; a
// different count of places is refused. Throws DbError.
void BindSqliteParams(sqlite3_stmt *statement, const QString &sql, const QVariantList &params,
                      Utf8Texts *held = nullptr);

// Steps the bound `statement` (prepared from `sql`) through, its rows going
// to `sink` as they come; with `shape` (a set without rows) the rows have
// its columns, else the statement's own. Throws DbError, ResultTooLarge once the rows pass `bound`
// bytes (result_bound.h; 0: none), or a value the handle's bound (BoundSqliteValues).
void StepSqliteRows(sqlite3_stmt *statement, const QString &sql, RowSink &sink, const RowSet *shape = nullptr,
                    qsizetype bound = 0);
// As above, answering all the rows at once.
RowSet StepSqliteRows(sqlite3_stmt *statement, const QString &sql, const RowSet *shape = nullptr, qsizetype bound = 0);

// Runs the one statement `sql` with `params` ("?" marks them), its rows going
// to `sink` within `bound` bytes as StepSqliteRows. Throws DbError; a text
// of several statements is refused.
void SqliteRun(sqlite3 *handle, const QString &sql, const QVariantList &params, RowSink &sink, qsizetype bound = 0);
// As above, answering all the rows at once.
RowSet SqliteRun(sqlite3 *handle, const QString &sql, const QVariantList &params, qsizetype bound = 0);

// Bounds every text and blob that statements on `handle` make or read to
// `bytes` (0: SQLite's own bound); one that would be larger fails the
// statement with SQLITE_TOOBIG before it is read.
void BoundSqliteValues(sqlite3 *handle, qsizetype bytes);

// From now on every statement on `handle` ends with SQLITE_INTERRUPT once
// `limit` has expired (nullptr: none does); `limit` outlives the handle's use.
void LimitSqliteStatements(sqlite3 *handle, const StatementLimit *limit);

} // namespace kalvo::db
