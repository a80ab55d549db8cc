#pragma once
// A connection to one database (an account set, a settings database), used
// by one thread. Statements take bound parameters; a statement text run
// again reuses its prepared form (not on a guarded connection, whose texts
// come from clients: guard.h; on PostgreSQL those run through libpq's
// extended protocol, pg_statement.h, and their reads on SQLite through
// SQLite's C API, sqlite_statement.h). Failures throw DbError.

#include "platform/db/column.h"
#include "platform/db/engine.h"
#include "platform/db/row_set.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariantList>
#include <memory>

class QSqlQuery;
typedef struct pg_conn PGconn;

namespace kalvo::db {

class SqliteGuard;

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
    // Runs a statement; answers the rows it affected.
    qint64 execute(const QString &sql, const QVariantList &params = {});
    // Runs a statement without preparing it (DDL, pragmas, several statements are not allowed).
    void executeDirect(const QString &sql);

    void begin(TransactionMode mode = TransactionMode::Write);
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // The columns of a table in their order, with their types; cached until forgetSchema().
    const QList<Column> &columnsOf(const QString &table);
    bool hasTable(const QString &table);
    QStringList tables();
    // Drops what the connection remembers of tables and statements (after DDL).
    void forgetSchema();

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
    void openSqlite();
    void openPostgres();
    // Runs the connection's own BEGIN, COMMIT or ROLLBACK.
    bool control(const QString &sql, class QSqlError *error);
    [[noreturn]] void fail(const class QSqlError &error, const QString &sql) const;

    ConnectionSettings settings_;
    QString name_;
    QSqlDatabase db_;
    std::unique_ptr<SqliteGuard> sqliteGuard_;
    PGconn *pgGuarded_ = nullptr; // a guarded connection runs its statements through libpq itself
    bool inTransaction_ = false;
    QHash<QString, Prepared> statements_;
    Prepared unshared_; // the last statement of a guarded connection
    QHash<QString, QList<Column>> columns_;
};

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
