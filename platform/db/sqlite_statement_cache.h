#pragma once
// The statements of an SQLite connection whose texts come from the server's
// own code (not a guarded one's, whose texts come from clients): each text is
// prepared once, persistent, through SQLite's C API and reset after every
// use, so it holds no lock between uses; a result's columns are kept once a
// run has returned rows (SQLite types an expression by its first row's
// value). The rows and their values are those of sqlite_statement.h. At most
// `limit` texts are kept; one more drops them all.

#include "platform/db/row_set.h"
#include "platform/db/row_visitor.h"

#include <QHash>
#include <QVariantList>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace kalvo::db {

class SqliteStatementCache
{
public:
    SqliteStatementCache(sqlite3 *handle, qsizetype limit) : handle_(handle), limit_(limit) {}
    ~SqliteStatementCache() { clear(); }
    SqliteStatementCache(const SqliteStatementCache &) = delete;
    SqliteStatementCache &operator=(const SqliteStatementCache &) = delete;

    // Runs the one statement `sql` with `params`; throws DbError.
    RowSet query(const QString &sql, const QVariantList &params);
    // Runs it and hands each row to `visit` as it steps, without a RowSet between.
    void queryEach(const QString &sql, const QVariantList &params, const RowVisitor &visit);
    // Runs it and answers the rows it changed.
    qint64 execute(const QString &sql, const QVariantList &params);
    // Finalizes every statement (after DDL, before the handle closes).
    void clear();

private:
    struct Entry {
        sqlite3_stmt *statement = nullptr;
        std::optional<RowSet> shape; // the result's columns without rows, once known
    };
    // The statement of `sql`, prepared on its first use, with `params` bound.
    Entry &bound(const QString &sql, const QVariantList &params);

    sqlite3 *handle_;
    qsizetype limit_;
    QHash<QString, Entry> statements_;
};

} // namespace kalvo::db
