/*
 * Opens one SQLite or PostgreSQL database through Qt and runs statements on it by a route that
 * depends on engine and guard. Unguarded SQLite goes through the statement cache, guarded reads
 * and guarded PostgreSQL writes through the engine's own API, and the rest through QSqlQuery. The
 * raw engine handles are borrowed from Qt's driver, so everything built on them is made after the
 * open and dropped before the close. query() and execute() run under the optional statement limit,
 * while the connection's own BEGIN, COMMIT and ROLLBACK go through control(). inTransaction_ ties
 * these together: begin() sets it, commit() and rollback() clear it, and execute() and release()
 * act on it.
 */
#include "platform/db/connection.h"

#include "platform/db/db_error.h"
#include "platform/db/lock_waits.h"
#include "platform/db/pg_statement.h"
#include "platform/db/sqlite_guard.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/sqlite_statement.h"
#include "platform/db/sqlite_statement_cache.h"
#include "platform/db/statement_limit.h"
#include "platform/db/statement_observer.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

constexpr qsizetype kStatementCacheLimit = 256;

// Qt registers connections by name for the whole process, and adding one under a name in use
// replaces the earlier one, so each Connection needs a name of its own. The counter is atomic
// because connections may be opened on several threads at once.
QString NextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return u"kalvo-db-%1"_s.arg(++counter);
}

// The engine's own code decides first; Qt's error type is asked only when that code yields nothing
// more exact than Statement. SQLite's code is a number in text form, and an empty one becomes 0;
// PostgreSQL's is a five-character SQLSTATE and stays text.
ErrorKind KindOf(const QSqlError &error, Engine engine)
{
    const QString code = error.nativeErrorCode();
    if (engine == Engine::SQLite) {
        if (const ErrorKind kind = SqliteErrorKind(code.toInt(), error.databaseText()); kind != ErrorKind::Statement)
            return kind;
    } else if (const ErrorKind kind = PostgresErrorKind(code); kind != ErrorKind::Statement) {
        return kind;
    }
    if (error.type() == QSqlError::ConnectionError)
        return ErrorKind::Connection;
    return ErrorKind::Statement;
}

// The order of the tests matters, as the first match wins. BIGINT contains INT and is Integer,
// VARCHAR(20) is Text, a column declared without a type is Blob, and DECIMAL(10,2) matches nothing
// and ends as Float. SQLite's REAL and NUMERIC affinities both come out as Float here.
ColumnType SqliteAffinity(const QString &declared)
{
    const QString type = declared.toUpper();
    if (type.contains(u"INT"))
        return ColumnType::Integer;
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"))
        return ColumnType::Text;
    if (type.isEmpty() || type.contains(u"BLOB"))
        return ColumnType::Blob;
    return ColumnType::Float;
}

} // namespace

// SQLITE_BUSY, SQLITE_LOCKED; SQLITE_AUTH; SQLITE_CONSTRAINT (and its
// extended codes; a guard trigger's refusal among them); SQLITE_NOTADB;
// SQLITE_INTERRUPT (a statement limit); the file or its folder that cannot be
// written: SQLITE_FULL, SQLITE_IOERR, SQLITE_READONLY, SQLITE_PERM,
// SQLITE_CANTOPEN (no right to the file, or to make its -wal beside it).
ErrorKind SqliteErrorKind(int code, const QString &message)
{
    // An extended code carries its primary code in the low byte: 2067, a unique violation, is 8 *
    // 256 + 19, and 19 is SQLITE_CONSTRAINT.
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return ErrorKind::Busy;
    if (primary == SQLITE_INTERRUPT)
        return ErrorKind::Stopped;
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
        primary == SQLITE_CANTOPEN)
        return ErrorKind::Storage;
    // This must stay ahead of the constraint test: a guard trigger's refusal arrives as a
    // constraint failure too, and only its message tells it apart.
    if (primary == SQLITE_AUTH || message.contains(kServerOnlyRefusal))
        return ErrorKind::Forbidden;
    if (primary == SQLITE_CONSTRAINT)
        return ErrorKind::Constraint;
    if (primary == SQLITE_NOTADB)
        return ErrorKind::Connection;
    return ErrorKind::Statement;
}

QString EngineName(Engine engine)
{
    return engine == Engine::SQLite ? u"SQLite"_s : u"PostgreSQL"_s;
}

// When a constructor throws, the destructor does not run, so each failure after addDatabase() has
// to take the connection out of Qt's registry here.
Connection::Connection(const ConnectionSettings &settings) : settings_(settings), name_(NextConnectionName())
{
    if (settings_.engine == Engine::SQLite) {
        const QFileInfo file(settings_.database);
        // Checked before opening, because SQLite would otherwise create the missing file. A path
        // that names a folder counts as missing too.
        if (!settings_.createIfMissing && !file.isFile())
            throw DbError(ErrorKind::Missing, u"database file not found: %1"_s.arg(settings_.database));
        if (!settings_.createIfMissing && file.size() == 0) // SQLite would make it a database
            throw DbError(ErrorKind::Missing, u"database file is empty: %1"_s.arg(settings_.database));
        db_ = QSqlDatabase::addDatabase(u"QSQLITE"_s, name_);
        db_.setDatabaseName(settings_.database);
    } else {
        db_ = QSqlDatabase::addDatabase(u"QPSQL"_s, name_);
        db_.setDatabaseName(settings_.database);
        db_.setHostName(settings_.host);
        db_.setPort(settings_.port);
        db_.setUserName(settings_.user);
        db_.setPassword(settings_.password);
        // In seconds; without it libpq may wait for an unreachable host for as long as the
        // system's network stack does.
        db_.setConnectOptions(u"connect_timeout=10"_s);
    }
    if (!db_.open()) {
        // The error is copied before db_ is emptied. db_ has to let go of the connection before
        // removeDatabase(), which expects that nobody uses it any more.
        const QSqlError error = db_.lastError();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        const ErrorKind kind = KindOf(error, settings_.engine);
        // No statement of a caller has run yet, so the catch-all kind Statement is told as
        // Connection; a more exact kind, such as Storage for a file that cannot be opened, is
        // kept.
        throw DbError(kind == ErrorKind::Statement ? ErrorKind::Connection : kind, error.text());
    }
    try {
        if (settings_.engine == Engine::SQLite)
            openSqlite();
        else
            openPostgres();
    } catch (...) { // a full disk fails here: let nothing of the connection stay open
        release();
        throw;
    }
}

void Connection::openPostgres()
{
    const QVariant handle = db_.driver()->handle();
    // The cast below is unchecked, so the type name is compared first; both spellings name the
    // same libpq type.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        throw DbError(ErrorKind::Connection, u"the PostgreSQL driver gives no handle"_s);
    pg_ = *static_cast<PGconn *const *>(handle.constData());
    pgGuarded_ = settings_.guard != nullptr;
    executeDirect(u"SET client_min_messages TO warning"_s);
    // A bare number means milliseconds to PostgreSQL. A statement that waits longer for a lock
    // fails with the state that WaitedOutLock() looks for.
    executeDirect(u"SET lock_timeout = %1"_s.arg(kLockWait.count()));
}

void Connection::openSqlite()
{
    const QVariant handle = db_.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(ErrorKind::Connection, u"the SQLite driver gives no handle"_s);
    sqlite3 *sqlite = *static_cast<sqlite3 *const *>(handle.constData());
    lockWaiter_ = std::make_unique<SqliteLockWaiter>(sqlite, settings_.database);
    // WAL lets readers go on while one connection writes; with synchronous=FULL the log is synced
    // at each commit, so a committed transaction survives a power cut.
    executeDirect(u"PRAGMA journal_mode=WAL"_s);
    executeDirect(u"PRAGMA synchronous=FULL"_s);
    // SQLite's LIKE ignores the case of ASCII letters by default and PostgreSQL's does not; this
    // makes a pattern match alike on both.
    executeDirect(u"PRAGMA case_sensitive_like=ON"_s);
    executeDirect(u"PRAGMA foreign_keys=OFF"_s);
    // The rows that INSERT OR REPLACE removes pass the delete guards too.
    if (settings_.guard)
        executeDirect(u"PRAGMA recursive_triggers=ON"_s);
    sqliteGuard_ = std::make_unique<SqliteGuard>(sqlite, settings_.guard, settings_.guardOperator);
    // Whether this pointer is set later picks the route: query(), queryEach(), execute() and
    // control() use the cache when it exists, and readsThroughApi() relies on its absence for
    // guarded SQLite.
    if (!settings_.guard)
        sqliteStatements_ = std::make_unique<SqliteStatementCache>(sqlite, kStatementCacheLimit);
}

Connection::~Connection()
{
    release();
}

// Order matters. Prepared queries go first; the ROLLBACK comes while the guard and the statement
// cache still exist, as control() uses them; these are then dropped before close() frees the raw
// handle they were built on. It also runs from the constructor's catch, where some of the members
// may still be null.
void Connection::release()
{
    statements_.clear();
    unshared_ = {};
    if (db_.isValid()) {
        if (inTransaction_) {
            try {
                control(u"ROLLBACK"_s);
            } catch (const DbError &) { // closing ends the transaction anyway
            }
        }
        sqliteStatements_.reset();
        sqliteGuard_.reset();
        lockWaiter_.reset();
        db_.close();
    }
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

bool Connection::readOnly()
{
    // sqlite3_db_readonly() answers 1 for read-only, 0 for writable and -1 for an unknown database
    // name, hence the comparison with 1.
    return settings_.engine == Engine::SQLite && sqlite3_db_readonly(SqliteHandle(*this), "main") == 1;
}

// Null for PostgreSQL. The handle's type is not checked again, since openSqlite() refused any
// other. The pointer belongs to Qt's driver and is valid only while the connection is open.
sqlite3 *SqliteHandle(Connection &db)
{
    if (db.engine() != Engine::SQLite)
        return nullptr;
    const QVariant handle = db.handle().driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Call it right after the failure, before anything else uses the handle, as the next SQLite call
// may overwrite both message and code.
void ThrowSqliteError(sqlite3 *handle, const QString &sql)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    throw DbError(SqliteErrorKind(sqlite3_extended_errcode(handle), message), u"%1 [%2]"_s.arg(message, sql.left(300)));
}

void Connection::fail(const QSqlError &error, const QString &sql) const
{
    QString message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (!sql.isEmpty())
        message += u" [%1]"_s.arg(sql.left(300));
    // A lost server outranks whatever the error itself says. Only PostgreSQL errors carry a state,
    // so WaitedOutLock() is false for SQLite ones raised here.
    throw DbError(lost() ? ErrorKind::Connection : KindOf(error, settings_.engine), message,
                  settings_.engine == Engine::PostgreSQL ? error.nativeErrorCode() : QString());
}

bool WaitedOutLock(const DbError &error)
{
    return error.state() == u"55P03";
}

// PQstatus() reads what libpq already knows and sends nothing, so a dropped server shows only
// after some traffic on the connection has failed. pg_ stays null on SQLite, which is therefore
// never lost.
bool Connection::lost() const
{
    return pg_ && PQstatus(pg_) != CONNECTION_OK;
}

// `running` lives exactly as long as the work. Only a Stopped error is reworded, to put the
// limit's reason before the message; others pass unchanged. Without a limit the work runs
// directly.
template <typename Work>
auto Connection::limited(bool write, const Work &work)
{
    if (!limit_)
        return work();
    const StatementLimit::Running running(*limit_, write ? StatementLimit::Kind::Write : StatementLimit::Kind::Read);
    try {
        return work();
    } catch (const DbError &e) {
        if (e.kind() != ErrorKind::Stopped)
            throw;
        throw DbError(ErrorKind::Stopped, u"%1: %2"_s.arg(limit_->why(), e.message()));
    }
}

void Connection::limitStatements(std::chrono::milliseconds limit, std::shared_ptr<const StatementStop> stop)
{
    limit_ = std::make_unique<StatementLimit>(limit, std::move(stop));
    // SQLite is given a bare pointer to limit_. It stays valid until the handle is closed, because
    // the destructor's release() runs before the members are destroyed. PostgreSQL gets the limit
    // with each PgRun() call instead.
    if (settings_.engine == Engine::SQLite)
        LimitSqliteStatements(SqliteHandle(*this), limit_.get());
}

void Connection::yieldWhen(std::function<bool()> yield)
{
    if (!limit_)
        throw DbError(ErrorKind::Statement, u"a connection without a statement limit cannot yield"_s);
    limit_->yieldWhen(std::move(yield));
}

LockWaits Connection::lockWaits(Connection &watcher)
{
    // PQbackendPID() is known locally, so nothing is sent over this connection, which may be busy
    // with a statement; the question itself goes over `watcher`.
    return lockWaiter_ ? lockWaiter_->waits() : PgLockWaits(watcher, PQbackendPID(pg_));
}

void Connection::boundResults(const ResultBounds &bounds)
{
    resultBounds_ = bounds;
    // On SQLite the value bound is set once on the handle, whereas the row bound is handed over
    // with each guarded read; PgRun() gets both each time.
    if (settings_.engine == Engine::SQLite)
        BoundSqliteValues(SqliteHandle(*this), bounds.value);
}

// The reference is short-lived: a guarded connection overwrites unshared_ on the next call, and on
// others a later insert or clear of statements_ may invalidate it. Finish with one statement
// before preparing another.
Connection::Prepared &Connection::prepared(const QString &sql)
{
    if (settings_.guard) {
        unshared_ = {std::make_shared<QSqlQuery>(db_), {}, false};
        unshared_.query->setForwardOnly(true);
        if (!unshared_.query->prepare(sql))
            fail(unshared_.query->lastError(), sql);
        return unshared_;
    }
    auto it = statements_.find(sql);
    if (it != statements_.end())
        return *it;
    // The whole cache is dropped rather than its oldest entry: with 256 texts held, the 257th
    // distinct one empties it and becomes the only entry.
    if (statements_.size() >= kStatementCacheLimit)
        statements_.clear();
    auto query = std::make_shared<QSqlQuery>(db_);
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        fail(query->lastError(), sql);
    // Stored only after prepare() has succeeded, so a text that failed is prepared afresh next
    // time.
    return *statements_.insert(sql, Prepared{query, {}, false});
}

Connection::Prepared &Connection::run(const QString &sql, const QVariantList &params)
{
    Prepared &statement = prepared(sql);
    ReportStatement(settings_, sql, params);
    QSqlQuery &query = *statement.query;
    for (qsizetype i = 0; i < params.size(); ++i)
        query.bindValue(int(i), params[i]);
    if (!query.exec()) {
        // finish() resets the query's last error, so it is copied first. Finishing keeps a cached
        // statement from staying active after a failure; after success that is the caller's task.
        const QSqlError error = query.lastError();
        query.finish();
        fail(error, sql);
    }
    return statement;
}

RowSet Connection::query(const QString &sql, const QVariantList &params)
{
    // The two query() overloads call each other without looping: this one hands over only when
    // readsThroughApi() holds, the other only when it does not.
    if (readsThroughApi()) {
        RowCollector rows;
        query(sql, params, rows);
        return rows.takeRows();
    }
    return limited(false, [&] {
        if (sqliteStatements_) {
            ReportStatement(settings_, sql, params);
            return sqliteStatements_->query(sql, params);
        }
        return queryPrepared(sql, params);
    });
}

void Connection::query(const QString &sql, const QVariantList &params, RowSink &rows)
{
    if (!readsThroughApi()) {
        SendRows(query(sql, params), rows);
        return;
    }
    limited(false, [&] {
        if (pgGuarded_)
            PgRun(pg_, sql, params, rows, nullptr, limit_.get(), resultBounds_);
        else
            SqliteRun(SqliteHandle(*this), sql, params, rows, resultBounds_.rows);
    });
}

void Connection::queryEach(const QString &sql, const QVariantList &params, const RowVisitor &visit)
{
    if (!sqliteStatements_) {
        const RowSet rows = query(sql, params);
        for (qsizetype i = 0; i < rows.size(); ++i)
            visit(rows.columns(), rows.values(i));
        return;
    }
    limited(false, [&] {
        ReportStatement(settings_, sql, params);
        sqliteStatements_->queryEach(sql, params, visit);
    });
}

// Keeps the first row but still visits the rest, so UPDATE ... RETURNING runs to its end; a SELECT
// that may match many rows is better given a LIMIT.
std::optional<QVariantList> Connection::queryRow(const QString &sql, const QVariantList &params)
{
    std::optional<QVariantList> first;
    queryEach(sql, params, [&first](const QList<Column> &, QVariantList values) {
        if (!first)
            first = std::move(values);
    });
    return first;
}

std::optional<QVariant> Connection::queryValue(const QString &sql, const QVariantList &params)
{
    const std::optional<QVariantList> row = queryRow(sql, params);
    // nullopt means no row at all, while a row whose first value is NULL gives an optional that
    // holds a null QVariant.
    return row ? std::optional<QVariant>(row->value(0)) : std::nullopt;
}

// True for both engines when guarded. As unguarded SQLite reads through its cache, queryPrepared()
// is left with unguarded PostgreSQL.
bool Connection::readsThroughApi() const
{
    return pgGuarded_ || (!sqliteStatements_ && settings_.guard && settings_.engine == Engine::SQLite);
}

RowSet Connection::queryPrepared(const QString &sql, const QVariantList &params)
{
    Prepared &statement = run(sql, params);
    QSqlQuery &q = *statement.query;
    if (!statement.columnsKnown) {
        const QSqlRecord record = q.record();
        statement.columns.clear();
        for (int i = 0; i < record.count(); ++i)
            statement.columns.append({record.fieldName(i), ColumnTypeOf(record.field(i).metaType())});
    }
    RowSet rows(statement.columns);
    const int count = int(statement.columns.size());
    while (q.next()) {
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values.append(q.value(i));
        rows.append(std::move(values));
    }
    // SQLite types an expression by the values of its first row: keep the
    // columns only once a run has returned rows.
    statement.columnsKnown = !rows.isEmpty();
    // next() answers false both at the end and on an error, so the error is looked at after the
    // loop, and before finish() clears it. Rows read before a failure are discarded.
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        fail(error, sql);
    return rows;
}

qint64 Connection::execute(const QString &sql, const QVariantList &params)
{
    // Declared outside limited() so that it spans the whole run. Inside a transaction no waiter is
    // passed, since begin() already did so for the BEGIN that takes the write lock.
    const SqliteLockWaiter::Write write(inTransaction_ ? nullptr : lockWaiter_.get(), settings_.guard != nullptr);
    return limited(true, [&] {
        qint64 affected = 0;
        if (pgGuarded_) {
            PgRun(pg_, sql, params, &affected, limit_.get(), resultBounds_);
            return affected;
        }
        if (sqliteStatements_) {
            ReportStatement(settings_, sql, params);
            return sqliteStatements_->execute(sql, params);
        }
        QSqlQuery &q = *run(sql, params).query;
        affected = q.numRowsAffected();
        q.finish();
        return affected;
    });
}

qint64 Connection::executeBuilt(const QString &sql, const QVariantList &params)
{
    // The permit lasts until this function returns, so it covers this one write and no later
    // statement.
    const SqliteGuard::Permit built = SqliteGuard::BuiltWrite(sqliteGuard_.get());
    return execute(sql, params);
}

QString Connection::ownTable(const QString &table) const
{
    // SQLite looks in the temp schema first for a bare name, so `orders` could mean a temporary
    // view, while `main.orders` cannot.
    return settings_.engine == Engine::SQLite ? u"main."_s + table : table;
}

// Bypasses the statement limit, the lock waiter and the statement report that execute() goes
// through.
void Connection::executeDirect(const QString &sql)
{
    QSqlQuery q(db_);
    if (!q.exec(sql))
        fail(q.lastError(), sql);
}

void Connection::begin(TransactionMode mode)
{
    if (inTransaction_)
        throw DbError(ErrorKind::Statement, u"a transaction is already open"_s);
    QString sql;
    // IMMEDIATE takes the write lock at once, so a writing transaction does not read first and
    // then fail to upgrade its lock. SQLite transactions are serializable anyway, so Serializable
    // needs nothing more; on PostgreSQL, REPEATABLE READ gives a whole Read transaction one
    // snapshot.
    if (settings_.engine == Engine::SQLite)
        sql = mode == TransactionMode::Read ? u"BEGIN DEFERRED"_s : u"BEGIN IMMEDIATE"_s;
    else if (mode == TransactionMode::Serializable)
        sql = u"BEGIN ISOLATION LEVEL SERIALIZABLE"_s;
    else if (mode == TransactionMode::Read)
        sql = u"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"_s;
    else
        sql = u"BEGIN"_s;
    {
        // The inner block ends the wait's scope as soon as BEGIN is through, not with the
        // transaction.
        const SqliteLockWaiter::Write write(mode == TransactionMode::Read ? nullptr : lockWaiter_.get(),
                                            settings_.guard != nullptr);
        control(sql);
    }
    // Set only after BEGIN has succeeded, so a failed one leaves nothing to roll back.
    inTransaction_ = true;
    if (limit_ && mode != TransactionMode::Read) // a read holds no lock that writers wait for
        limit_->beginTransaction();
}

void Connection::commit()
{
    if (!inTransaction_)
        throw DbError(ErrorKind::Statement, u"no transaction is open"_s);
    try {
        control(u"COMMIT"_s);
    } catch (const DbError &) {
        // A failed COMMIT may leave the transaction open, as when SQLite is busy. rollback() also
        // clears the flag and ends the limit's transaction, so begin() can be called again; the
        // bare throw below passes on the commit's own error.
        try {
            rollback();
        } catch (const DbError &) {
            // SQLite has rolled back itself (a full disk, an I/O error): the commit's failure is the one to tell
        }
        throw;
    }
    inTransaction_ = false;
    if (limit_)
        limit_->endTransaction();
}

void Connection::rollback()
{
    if (!inTransaction_)
        return;
    // Cleared before ROLLBACK is sent: even if that throws, the connection counts as outside a
    // transaction, and a second rollback() does nothing.
    inTransaction_ = false;
    if (limit_)
        limit_->endTransaction();
    // Queries still open on rows of the transaction are ended before it is undone beneath them.
    for (auto &statement : statements_)
        statement.query->finish();
    if (unshared_.query)
        unshared_.query->finish();
    control(u"ROLLBACK"_s);
}

// Used instead of execute(), so it runs outside limited(). The permit lets the guard tell the
// connection's own transaction statements from a client's and lasts for this call.
void Connection::control(const QString &sql)
{
    const SqliteGuard::Permit own = SqliteGuard::OwnControl(sqliteGuard_.get());
    ReportStatement(settings_, sql);
    if (sqliteStatements_) {
        sqliteStatements_->execute(sql, {});
        return;
    }
    QSqlQuery q(db_);
    if (!q.exec(sql))
        fail(q.lastError(), sql);
}

// The reference points into columns_, so copy the list if it must outlive another columnsOf(),
// adoptColumns() or forgetSchema(). The key is lower case, so `Orders` and `orders` share an
// entry. An empty list means no such table; it throws and is not cached, so a table created later
// is found.
const QList<Column> &Connection::columnsOf(const QString &table)
{
    const QString key = table.toLower();
    auto it = columns_.constFind(key);
    if (it != columns_.constEnd())
        return *it;
    QList<Column> columns;
    if (settings_.engine == Engine::SQLite) {
        // By SQLite's own affinity rules, which know declared types such as BIGINT.
        for (const Row &row : query(u"SELECT name, type FROM pragma_table_info(?)"_s, {table}))
            columns.append({row.text(0), SqliteAffinity(row.text(1))});
    } else {
        const QSqlRecord record = db_.record(key);
        for (int i = 0; i < record.count(); ++i)
            columns.append({record.fieldName(i), ColumnTypeOf(record.field(i).metaType())});
    }
    if (columns.isEmpty())
        throw DbError(ErrorKind::Statement, u"table not found: %1"_s.arg(table));
    return *columns_.insert(key, columns);
}

bool Connection::hasTable(const QString &table)
{
    for (const QString &name : tables())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList Connection::tables()
{
    QStringList tables = db_.tables(QSql::Tables);
    tables.removeIf([](const QString &table) { return table.contains(u'.'); }); // PostgreSQL: other schemas'
    return tables;
}

// Call it after DDL, since prepared statements and column lists describe the old tables.
// References from columnsOf() are invalid afterwards.
void Connection::forgetSchema()
{
    if (sqliteStatements_)
        sqliteStatements_->clear();
    statements_.clear();
    unshared_ = {};
    columns_.clear();
}

// The ping needs no valid user or password, so a server that would refuse the login still answers.
// One that is starting up and rejects connections counts as not answering.
bool ServerAnswers(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::SQLite)
        return true;
    // Named variables, because the arrays below keep only pointers into them and these must stay
    // valid through the call.
    const QByteArray host = settings.host.toUtf8(), port = QByteArray::number(settings.port);
    const char *keywords[] = {"host", "port", "connect_timeout", nullptr};
    const char *values[] = {host.constData(), port.constData(), "10", nullptr};
    return PQpingParams(keywords, values, 0) == PQPING_OK;
}

} // namespace kalvo::db
