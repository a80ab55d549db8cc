#pragma once
// One statement on a PostgreSQL connection through libpq's extended query
// protocol (PQexecParams). Qt's driver prepares a statement with the SQL
// command "PREPARE name AS <text>" sent as a simple query, which runs
// whatever follows a ";" in the text as further statements; the extended
// protocol refuses a text of several statements instead. Guarded connections
// run their statements here. Values come back as Qt's driver gives them.
// A statement under a limit (statement_limit.h) is cancelled on the server
// once its limit expires, whatever settings the statement itself changed.
// A bounded read's values and rows are counted by the server before they are sent.

#include "platform/db/db_error.h"
#include "platform/db/result_bound.h"
#include "platform/db/row_set.h"
#include "platform/db/row_sink.h"

#include <QVariantList>
#include <memory>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace kalvo::db {

class StatementLimit;

// The error kind of a PostgreSQL SQLSTATE.
ErrorKind PostgresErrorKind(const QString &sqlstate);

// Runs `sql` with `params` ("?" marks them); its rows go to `sink` (for a
// statement without rows, the rows it affected to `affected`). Throws
// DbError. With `bounds` (result_bound.h) a read is described first, then
// run within a statement that makes the server refuse a value or a row over
// its bound, as stored and before it is sent (ResultTooLarge); the rows come
// from the server one at a time and go to `sink` in parts as they come, and
// once they pass the rows' bound the statement is cancelled and
// ResultTooLarge thrown; so is the statement when `sink` throws.
void PgRun(PGconn *connection, const QString &sql, const QVariantList &params, RowSink &sink,
           qint64 *affected = nullptr, const StatementLimit *limit = nullptr, const ResultBounds &bounds = {});
// As above, answering all the rows at once.
RowSet PgRun(PGconn *connection, const QString &sql, const QVariantList &params, qint64 *affected = nullptr,
             const StatementLimit *limit = nullptr, const ResultBounds &bounds = {});

// The rows of one query, taken from the server one at a time, so that a
// result of any size is never held whole; values as PgRun gives them. The
// reader starts on the first row. Throws DbError. A reader left before its
// end cancels the statement.
class PgRowReader
{
public:
    PgRowReader(PGconn *connection, const QString &sql, const QVariantList &params);
    ~PgRowReader();
    PgRowReader(const PgRowReader &) = delete;
    PgRowReader &operator=(const PgRowReader &) = delete;

    const QList<Column> &columns() const { return columns_; }
    bool atEnd() const { return !row_; }
    void advance();
    QVariant value(int column) const;

private:
    PGconn *connection_;
    QString sql_;
    std::unique_ptr<PGresult, void (*)(PGresult *)> row_;
    QList<Column> columns_;
};

} // namespace kalvo::db
