/*
 * Keeps a query open and stands on one row at a time. The constructor already steps to the first
 * row, so a caller reads while atEnd() is false and calls advance() after each row. When pg_ is
 * set, atEnd(), advance() and value() go to it; otherwise they work on the SQLite statement.
 */
#include "platform/db/row_stream.h"

#include "platform/db/connection.h"
#include "platform/db/pg_statement.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/sqlite_statement.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace kalvo::db {

namespace {

PGconn *PgHandle(Connection &db)
{
    // The QVariant holds the PGconn pointer itself, so constData() gives the address of that
    // pointer.
    const QVariant handle = db.handle().driver()->handle();
    return *static_cast<PGconn *const *>(handle.constData());
}

} // namespace

RowStream::RowStream(Connection &db, const QString &sql, const QVariantList &params) : sql_(sql)
{
    if (db.engine() != Engine::SQLite) {
        pg_ = std::make_unique<PgRowReader>(PgHandle(db), sql, params);
        columns_ = pg_->columns();
        return;
    }
    sqlite3 *handle = SqliteHandle(db);
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &sqlite_, nullptr) != SQLITE_OK)
        ThrowSqliteError(handle, sql);
    // A constructor that throws never reaches the destructor, so the statement must be finalized
    // here.
    try {
        BindSqliteParams(sqlite_, sql, params);
        advance();
    } catch (...) {
        sqlite3_finalize(sqlite_);
        throw;
    }
    columns_ = SqliteColumns(sqlite_, !sqliteAtEnd_);
}

RowStream::~RowStream()
{
    // Finalizing a null statement does nothing, which covers a stream on PostgreSQL.
    sqlite3_finalize(sqlite_);
}

bool RowStream::atEnd() const
{
    return pg_ ? pg_->atEnd() : sqliteAtEnd_;
}

void RowStream::advance()
{
    if (pg_) {
        pg_->advance();
        return;
    }
    const int step = sqlite3_step(sqlite_);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        ThrowSqliteError(sqlite3_db_handle(sqlite_), sql_);
    sqliteAtEnd_ = step == SQLITE_DONE;
}

QVariant RowStream::value(qsizetype column) const
{
    if (pg_)
        return pg_->value(int(column));
    return SqliteColumnValue(sqlite_, int(column), NullOf(ColumnType::Text));
}

QVariantList RowStream::values() const
{
    QVariantList values;
    values.reserve(columns_.size());
    for (qsizetype column = 0; column < columns_.size(); ++column)
        values << value(column);
    return values;
}

} // namespace kalvo::db
