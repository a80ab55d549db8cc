#pragma once
// The rows of one query read one at a time, for results too large to hold
// whole (an exchange package's tables): SQLite steps its statement,
// PostgreSQL sends the rows one by one. The values are those query() gives.

#include "platform/db/row_set.h"

#include <QVariantList>
#include <memory>

struct sqlite3_stmt;

namespace kalvo::db {

class Connection;
class PgRowReader;

class RowStream
{
public:
    // Runs `sql` with `params` on `db` and stands on the first row, if any; throws DbError.
    RowStream(Connection &db, const QString &sql, const QVariantList &params);
    ~RowStream();
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    const QList<Column> &columns() const { return columns_; }
    bool atEnd() const;
    // Moves to the next row; throws DbError.
    void advance();
    QVariant value(qsizetype column) const;
    QVariantList values() const;
    // On SQLite, the statement standing on the current row; else null.
    sqlite3_stmt *sqliteRow() const { return atEnd() ? nullptr : sqlite_; }

private:
    QString sql_;
    sqlite3_stmt *sqlite_ = nullptr;
    bool sqliteAtEnd_ = true;
    std::unique_ptr<PgRowReader> pg_;
    QList<Column> columns_;
};

} // namespace kalvo::db
