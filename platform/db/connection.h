#pragma once
// A connection to one database (an account set, a settings database), used
// by one thread. Statements take bound parameters; a statement text run
// again reuses its prepared form (on SQLite through SQLite's C API,
// sqlite_statement_cache.h), not on a guarded connection, whose texts
// come from clients (guard.h; on PostgreSQL those run through libpq's
// extended protocol, pg_statement.h, and their reads on SQLite through
// SQLite's C API, sqlite_statement.h; each of those statements may have a
// time limit, statement_limit.h). Failures throw DbError.

#include "platform/db/column.h"
#include "platform/db/engine.h"
#include "platform/db/lock_waits.h"
#include "platform/db/result_bound.h"
#include "platform/db/row_set.h"
#include "platform/db/row_sink.h"
#include "platform/db/row_visitor.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
typedef struct pg_conn PGconn;

namespace kalvo::db {

class DbError;
class SqliteGuard;
class SqliteLockWaiter;
class SqliteStatementCache;
struct LockWaits;
class StatementLimit;
class StatementStop;

enum class TransactionMode {
    Write,        // SQLite: BEGIN IMMEDIATE (the write lock first); PostgreSQL: read committed
    Serializable, // SQLite: as Write; PostgreSQL: serializable
    Read,         // a consistent read
};

class Connection
{
public:
    // Opens the database; throws DbError (Missing when an SQLite file that must exist does not).
    explicit Connection(const ConnectionSettings &settings);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Engine engine() const { return settings_.engine; }
    const ConnectionSettings &settings() const { return settings_; }

    RowSet query(const QString &sql, const QVariantList &params = {});
    // The rows go to `rows` as they come: on a guarded connection in parts
    // while the statement steps, on any other at its end.
    void query(const QString &sql, const QVariantList &params, RowSink &rows);
    // Each row to `visit` in turn: on an SQLite connection that is not
    // guarded straight from the statement, on any other from query()'s rows.
    void queryEach(const QString &sql, const QVariantList &params, const RowVisitor &visit);
    // The first row's values; nullopt without rows.
    std::optional<QVariantList> queryRow(const QString &sql, const QVariantList &params = {});
    // The first row's first value; nullopt without rows.
    std::optional<QVariant> queryValue(const QString &sql, const QVariantList &params = {});
    // Runs a statement; answers the rows it affected.
    qint64 execute(const QString &sql, const QVariantList &params = {});
    // Runs a write that the server built over a table that a client names (a
    // provider's apply), the table spelt as ownTable() does: on SQLite it may
    // read the table's rows that the operator does not see, to find the row it
    // writes; the guard's write rules hold as for any write.
    qint64 executeBuilt(const QString &sql, const QVariantList &params);
    // The table itself, past a temporary view of the same name (sqlite_guard.h).
    QString ownTable(const QString &table) const;
    // Runs a statement without preparing it (DDL, pragmas, several statements are not allowed).
    void executeDirect(const QString &sql);

    // From now on each statement that query() or execute() runs ends with
    // ErrorKind::Stopped once it has run for `limit`, and any once `stop` is
    // raised. For guarded connections, whose statements come from clients.
    void limitStatements(std::chrono::milliseconds limit, std::shared_ptr<const StatementStop> stop);
    // From now on a write (a statement that execute() runs, any statement of
    // a writing transaction) also ends with ErrorKind::Stopped once `yield`
    // answers true (statement_limit.h); none: never. Under a statement limit only.
    void yieldWhen(std::function<bool()> yield);
    // Who waits for the locks that this connection holds, and whether it
    // waits itself (lock_waits.h); on PostgreSQL as `watcher`, another
    // connection to the same database, reads them.
    LockWaits lockWaits(Connection &watcher);

    // From now on the rows that query() and execute() answer stop at
    // `bounds.rows` bytes of their own size, and no text or blob is larger
    // than `bounds.value` (result_bound.h). For guarded connections.
    void boundResults(const ResultBounds &bounds);

    void begin(TransactionMode mode = TransactionMode::Write);
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    // SQLite: whether the file was opened for reading only (the file or its
    // folder may not be written); PostgreSQL: false.
    bool readOnly();
    // Whether the connection has lost its server (PostgreSQL: ended, restarted,
    // unreachable); it stays lost, and every statement on it fails.
    bool lost() const;

    // The columns of a table in their order, with their types; cached until forgetSchema().
    const QList<Column> &columnsOf(const QString &table);
    bool hasTable(const QString &table);
    // The tables of the database (PostgreSQL: of the public schema, not the guard's own).
    QStringList tables();
    // Drops what the connection remembers of tables and statements (after DDL).
    void forgetSchema();
    // The column lists read so far; another connection to the same database
    // may adopt them (shared until one of them reads another table's).
    const QHash<QString, QList<Column>> &knownColumns() const { return columns_; }
    void adoptColumns(const QHash<QString, QList<Column>> &columns) { columns_.insert(columns); }

    QSqlDatabase &handle() { return db_; }

private:
    // A statement prepared once, with the columns of its result once it has run.
    struct Prepared {
        std::shared_ptr<QSqlQuery> query;
        QList<Column> columns;
        bool columnsKnown = false;
    };
    Prepared &prepared(const QString &sql);
    Prepared &run(const QString &sql, const QVariantList &params);
    // Whether reads run through the engine's own API (guarded connections), not Qt's driver.
    bool readsThroughApi() const;
    // A read through Qt's driver, its statement prepared once.
    RowSet queryPrepared(const QString &sql, const QVariantList &params);
    // Runs `work` (one statement; a write when `write`) under the statement limit, if any.
    template <typename Work>
    auto limited(bool write, const Work &work);
    void openSqlite();
    void openPostgres();
    // Closes the database and forgets it; the destructor's work.
    void release();
    // Runs the connection's own BEGIN, COMMIT or ROLLBACK; throws DbError.
    void control(const QString &sql);
    [[noreturn]] void fail(const class QSqlError &error, const QString &sql) const;

    ConnectionSettings settings_;
    QString name_;
    QSqlDatabase db_;
    std::unique_ptr<SqliteGuard> sqliteGuard_;
    std::unique_ptr<SqliteLockWaiter> lockWaiter_;           // SQLite
    std::unique_ptr<SqliteStatementCache> sqliteStatements_; // SQLite, not guarded
    PGconn *pg_ = nullptr;
    bool pgGuarded_ = false; // a guarded connection runs its statements through libpq itself
    std::unique_ptr<StatementLimit> limit_;
    ResultBounds resultBounds_; // none
    bool inTransaction_ = false;
    QHash<QString, Prepared> statements_;
    Prepared unshared_; // the last statement of a guarded connection
    QHash<QString, QList<Column>> columns_;
};

// Whether `error` is the failure of a statement that waited kLockWait for a
// lock on PostgreSQL, rather than a lost serialization race or a deadlock,
// which may succeed when run again.
bool WaitedOutLock(const DbError &error);

// Whether the database server of `settings` answers at all (PostgreSQL;
// SQLite has none and answers true): a connection that fails while it does
// is refused for its settings, not for an outage.
bool ServerAnswers(const ConnectionSettings &settings);

// Begins on construction; rolls back on destruction unless committed.
class Transaction
{
public:
    explicit Transaction(Connection &connection, TransactionMode mode = TransactionMode::Write)
        : connection_(connection)
    {
        connection_.begin(mode);
    }
    ~Transaction()
    {
        if (connection_.inTransaction()) {
            try {
                connection_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() { connection_.commit(); }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Connection &connection_;
};

} // namespace kalvo::db
