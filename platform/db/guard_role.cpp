#include "platform/db/guard_role.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/guard.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDriver>
#include <libpq-fe.h>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

Q_LOGGING_CATEGORY(lcGuardRole, "kalvo.db.guard")

constexpr qsizetype kLongestName = 63; // PostgreSQL's identifiers
const QString kRoleSuffix = u"_guard"_s;
// Every connection role's name starts so; `kalvo_in_method()` knows them by it.
const QString kConnectionRolePrefix = u"kalvo_c_"_s;
// The operator of each connection role, written by the server only: no
// guarded role may use the schema.
const QString kSessionSchema = u"kalvo_guard"_s;
const QString kSessionTable = u"kalvo_guard.session"_s;

// What this process knows of the roles: the connection roles it made and
// has not dropped, those whose drop failed (the database server was gone),
// and the databases whose guard role it has made sure of.
struct Roles {
    QMutex lock;
    QSet<QString> live;
    QSet<QString> undropped;
    QSet<QString> ensured;
};

Roles &KnownRoles()
{
    static Roles roles;
    return roles;
}

QString DatabaseKey(const ConnectionSettings &settings)
{
    return u"%1:%2/%3"_s.arg(settings.host).arg(settings.port).arg(settings.database);
}

QString RandomHex(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(random.toHex());
}

PGconn *PostgresHandle(Connection &connection)
{
    const QVariant handle = connection.handle().driver()->handle();
    return *static_cast<PGconn *const *>(handle.constData());
}

// The password as the server keeps it (a SCRAM verifier), so that no
// statement, and so no server log, carries it readable.
QString StoredPassword(Connection &owner, const QString &role, const QString &password)
{
    char *verifier = PQencryptPasswordConn(PostgresHandle(owner), password.toUtf8().constData(),
                                           role.toUtf8().constData(), "scram-sha-256");
    if (!verifier)
        throw DbError(ErrorKind::Statement, u"cannot make a password for %1: %2"_s.arg(
                                                role, QString::fromUtf8(PQerrorMessage(PostgresHandle(owner)))));
    const QString text = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    return text;
}

QString ColumnList(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << QuoteIdentifier(column.toLower());
    return quoted.join(u", "_s);
}

// One privilege the guard role holds on a table: on the whole table when no columns are named.
struct TablePrivilege {
    QString privilege;
    QStringList columns;
};

// The privileges of the guard role on one table (its name in lower case).
QList<TablePrivilege> TablePrivileges(Connection &owner, const QString &table, const GuardPolicy &policy)
{
    QList<TablePrivilege> privileges;
    const QStringList hidden = policy.hiddenColumns.value(table);
    if (hidden.isEmpty()) {
        privileges.append({u"SELECT"_s, {}});
    } else {
        QStringList readable;
        for (const Column &column : owner.columnsOf(table))
            if (!hidden.contains(column.name.toLower()))
                readable << column.name.toLower();
        privileges.append({u"SELECT"_s, readable});
    }
    const TableWrites writes = policy.writes.value(table);
    if (writes.insert)
        privileges.append({u"INSERT"_s, {}});
    if (writes.remove)
        privileges.append({u"DELETE"_s, {}});
    if (!writes.updatable.isEmpty())
        privileges.append({u"UPDATE"_s, writes.updatable});
    return privileges;
}

// The account-set tables, in lower case and in order.
QStringList GuardedTables(Connection &owner)
{
    QStringList tables;
    for (const QString &table : owner.tables())
        tables << table.toLower();
    tables.sort();
    return tables;
}

// An answer about the session's operator from his row of the session table;
// `plain` when the session has none (a plain connection's).
QString SessionFunction(const QString &name, const QString &arguments, const QString &type, const QString &answer,
                        const QString &plain)
{
    return u"CREATE OR REPLACE FUNCTION public.%1(%2) RETURNS %3 LANGUAGE sql STABLE SECURITY DEFINER %4 "
           "AS $$SELECT COALESCE((SELECT %5 FROM %6 s WHERE s.role = session_user::text), %7)$$"_s.arg(
               name, arguments, type, kGuardSearchPath, answer, kSessionTable, plain);
}

// The session table and the operator's functions (guard.h).
QStringList OperatorStatements()
{
    const QString plain = u"public.%1()"_s.arg(kInMethodFunction);
    return {
        u"CREATE SCHEMA IF NOT EXISTS %1"_s.arg(kSessionSchema),
        u"REVOKE ALL ON SCHEMA %1 FROM PUBLIC"_s.arg(kSessionSchema),
        u"CREATE TABLE IF NOT EXISTS %1 (role text PRIMARY KEY, operator bigint NOT NULL, "
        "every_right boolean NOT NULL, rights text[] NOT NULL)"_s.arg(kSessionTable),
        // An older guard kept the operator's scope here; its triggers read it from `userinfo` now.
        u"ALTER TABLE %1 DROP COLUMN IF EXISTS store, DROP COLUMN IF EXISTS sell"_s.arg(kSessionTable),
        u"DROP FUNCTION IF EXISTS public.kalvo_in_store(text), public.kalvo_sells(text)"_s,
        SessionFunction(kHoldsFunction, u"name text"_s, u"boolean"_s, u"s.every_right OR name = ANY (s.rights)"_s,
                        plain),
        SessionFunction(kOperatorFunction, {}, u"bigint"_s, u"s.operator"_s, u"0"_s),
        u"CREATE OR REPLACE FUNCTION public.kalvo_may_read(name text) RETURNS boolean LANGUAGE plpgsql STABLE %2 "
        "AS $$BEGIN IF public.%1(name) THEN RETURN true; END IF; "
        "RAISE EXCEPTION 'permission denied: %', name USING ERRCODE = '42501'; END$$"_s.arg(kHoldsFunction,
                                                                                            kGuardSearchPath),
        u"DROP FUNCTION IF EXISTS public.%1(integer)"_s.arg(kRowTooLargeFunction), // an older server's
        u"CREATE OR REPLACE FUNCTION public.%1(size bigint, bound bigint) RETURNS boolean LANGUAGE plpgsql %2 "
        "AS $$BEGIN RAISE EXCEPTION '%1' USING ERRCODE = '54000', DETAIL = size::text || ' ' || bound::text; "
        "END$$"_s.arg(kRowTooLargeFunction, kGuardSearchPath),
    };
}

// The row security of a table kept for a right: its reads as the guard
// says, its writes left to the grants and the guard triggers.
QStringList ReadGuardStatements(const QString &table, const ReadGuard &guard)
{
    const QString name = QuoteIdentifier(table);
    const QString right = QuoteLiteral(guard.right);
    QStringList shown;
    if (!guard.ownerColumn.isEmpty())
        shown << u"%1 = public.%2()"_s.arg(QuoteIdentifier(guard.ownerColumn), kOperatorFunction);
    if (!guard.sharedRows.isEmpty())
        shown << u'(' + guard.sharedRows + u')';
    const QString readable = guard.showsSome()
                                 ? (shown << u"public.%1(%2)"_s.arg(kHoldsFunction, right)).join(u" OR "_s)
                                 : u"public.kalvo_may_read(%1)"_s.arg(right);
    QStringList statements = {u"ALTER TABLE %1 ENABLE ROW LEVEL SECURITY"_s.arg(name)};
    const QList<std::pair<QString, QString>> policies = {{u"select"_s, u"FOR SELECT USING (%1)"_s.arg(readable)},
                                                         {u"insert"_s, u"FOR INSERT WITH CHECK (true)"_s},
                                                         {u"update"_s, u"FOR UPDATE USING (true)"_s},
                                                         {u"delete"_s, u"FOR DELETE USING (true)"_s}};
    for (const auto &[command, rule] : policies) {
        const QString policy = u"kalvo_"_s + command;
        statements << u"DROP POLICY IF EXISTS %1 ON %2"_s.arg(policy, name)
                   << u"CREATE POLICY %1 ON %2 %3"_s.arg(policy, name, rule);
    }
    return statements;
}

// The connection roles of the guard role that no backend uses and this
// process did not make: left by a server that ended without dropping them.
QStringList UnusedConnectionRoles(Connection &owner, const QString &guardRole)
{
    QStringList roles;
    for (const Row &row :
         owner.query(u"SELECT m.rolname FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid "
                     "JOIN pg_roles m ON m.oid = a.member WHERE g.rolname = ? AND starts_with(m.rolname, ?) "
                     "AND NOT EXISTS (SELECT 1 FROM pg_stat_activity s WHERE s.usename = m.rolname)"_s,
                     {guardRole, kConnectionRolePrefix}))
        if (!KnownRoles().live.contains(row.text(0)))
            roles << row.text(0);
    return roles;
}

void DropRole(Connection &owner, const QString &role)
{
    owner.executeDirect(u"DROP ROLE IF EXISTS %1"_s.arg(QuoteIdentifier(role)));
}

// Drops a connection role with all it owns in the owner's database: a
// provider statement can make large objects (lo_from_bytea), which would
// otherwise keep the role. DROP OWNED needs the role's privileges, so the
// owner takes its membership first (a role with CREATEROLE may).
void DropConnectionRole(Connection &owner, const QString &role)
{
    if (owner.query(u"SELECT 1 FROM pg_roles WHERE rolname = ?"_s, {role}).isEmpty())
        return;
    const QString who = QuoteIdentifier(role);
    owner.executeDirect(u"GRANT %1 TO CURRENT_USER"_s.arg(who));
    owner.executeDirect(u"DROP OWNED BY %1"_s.arg(who));
    DropRole(owner, role);
}

// Drops the leftover connection role `role`; one that cannot go is logged
// and left for the next sweep, so that it never stops a start or a login.
void DropLeftoverRole(Connection &owner, const QString &role)
{
    try {
        DropConnectionRole(owner, role);
    } catch (const DbError &e) {
        qCWarning(lcGuardRole).noquote() << "the connection role" << role << "stays for now:" << e.message();
    }
}

// Deletes the session rows of connection roles that are gone (their server was killed).
void ForgetDroppedSessions(Connection &owner)
{
    if (!owner.query(u"SELECT to_regclass(?) IS NOT NULL"_s, {kSessionTable}).first().value(0).toBool())
        return;
    owner.execute(
        u"DELETE FROM %1 s WHERE NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = s.role)"_s.arg(kSessionTable));
}

// Drops the connection roles whose connection ended while the database
// server was gone; what fails now the sweep of the next start finds.
void DropUndroppedRoles(Connection &owner)
{
    for (const QString &role : QSet<QString>(KnownRoles().undropped)) {
        DropLeftoverRole(owner, role);
        KnownRoles().undropped.remove(role);
    }
}

} // namespace

QString GuardRoleName(const QString &database)
{
    if (database.size() + kRoleSuffix.size() <= kLongestName)
        return database + kRoleSuffix;
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    return database.left(kLongestName - kRoleSuffix.size() - hash.size() - 1) + u'_' + hash + kRoleSuffix;
}

void EnsureGuardRole(Connection &owner)
{
    if (owner.engine() != Engine::PostgreSQL)
        return;
    QMutexLocker locker(&KnownRoles().lock);
    DropUndroppedRoles(owner);
    const QString key = DatabaseKey(owner.settings());
    if (KnownRoles().ensured.contains(key))
        return;
    const QString role = GuardRoleName(owner.settings().database);
    const QString who = QuoteIdentifier(role);
    const RowSet found = owner.query(u"SELECT rolcanlogin FROM pg_roles WHERE rolname = ?"_s, {role});
    if (found.isEmpty())
        owner.executeDirect(u"CREATE ROLE %1 NOLOGIN"_s.arg(who));
    else if (found.first().value(0).toBool())
        owner.executeDirect(u"ALTER ROLE %1 NOLOGIN PASSWORD NULL"_s.arg(who));
    for (const QString &unused : UnusedConnectionRoles(owner, role))
        DropLeftoverRole(owner, unused);
    ForgetDroppedSessions(owner);
    KnownRoles().ensured.insert(key);
}

QStringList GuardGrantStatements(Connection &owner, const GuardPolicy &policy)
{
    if (owner.engine() != Engine::PostgreSQL)
        return {};
    const QString database = QuoteIdentifier(owner.settings().database);
    const QString who = QuoteIdentifier(GuardRoleName(owner.settings().database));
    QStringList statements = {
        u"REVOKE ALL ON DATABASE %1 FROM PUBLIC"_s.arg(database),
        u"GRANT CONNECT ON DATABASE %1 TO %2"_s.arg(database, who),
        u"REVOKE CREATE ON SCHEMA public FROM PUBLIC"_s,
        u"REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1"_s.arg(who),
    };
    const QStringList tables = GuardedTables(owner);
    for (const QString &table : tables)
        for (const TablePrivilege &grant : TablePrivileges(owner, table, policy))
            statements << u"GRANT %1%2 ON %3 TO %4"_s.arg(
                grant.privilege, grant.columns.isEmpty() ? QString() : u" ("_s + ColumnList(grant.columns) + u')',
                QuoteIdentifier(table), who);
    statements << u"CREATE OR REPLACE FUNCTION public.%1() RETURNS boolean LANGUAGE sql STABLE %2 "
                  "AS $$SELECT NOT starts_with(session_user::text, %3)$$"_s.arg(kInMethodFunction, kGuardSearchPath,
                                                                                QuoteLiteral(kConnectionRolePrefix));
    statements += OperatorStatements();
    for (const QString &table : tables)
        if (policy.readGuards.contains(table))
            statements += ReadGuardStatements(table, policy.readGuards.value(table));
    return statements;
}

bool GuardedAccessInPlace(Connection &owner, const GuardPolicy &policy)
{
    if (owner.engine() != Engine::PostgreSQL)
        return true;
    const QString role = GuardRoleName(owner.settings().database);
    QStringList held = {u"has_database_privilege(?::name, current_database(), 'CONNECT')"_s,
                        u"to_regclass(?::text) IS NOT NULL"_s};
    QVariantList values = {role, kSessionTable};
    for (const QString &table : GuardedTables(owner))
        for (const TablePrivilege &grant : TablePrivileges(owner, table, policy)) {
            if (grant.columns.isEmpty()) {
                held << u"has_table_privilege(?::name, ?::text, ?::text)"_s;
                values << role << QuoteIdentifier(table) << grant.privilege;
            }
            for (const QString &column : grant.columns) {
                held << u"has_column_privilege(?::name, ?::text, ?::text, ?::text)"_s;
                values << role << QuoteIdentifier(table) << column << grant.privilege;
            }
        }
    return owner.query(u"SELECT "_s + held.join(u" AND "_s), values).first().value(0).toBool();
}

void GrantGuardedAccess(Connection &owner, const GuardPolicy &policy)
{
    for (const QString &statement : GuardGrantStatements(owner, policy))
        owner.executeDirect(statement);
}

GuardedConnection::GuardedConnection(Connection &owner, std::shared_ptr<const GuardPolicy> policy,
                                     std::shared_ptr<const GuardOperator> guardOperator)
    : owner_(owner)
{
    ConnectionSettings settings = owner.settings();
    settings.guard = std::move(policy);
    settings.guardOperator = guardOperator ? std::move(guardOperator) : std::make_shared<const GuardOperator>();
    settings.createIfMissing = false;
    try {
        if (owner.engine() == Engine::PostgreSQL)
            logInAsOwnRole(settings);
        connection_ = std::make_unique<Connection>(settings);
    } catch (...) {
        dropRole();
        throw;
    }
}

void GuardedConnection::logInAsOwnRole(ConnectionSettings &settings)
{
    role_ = kConnectionRolePrefix + RandomHex(16);
    {
        QMutexLocker locker(&KnownRoles().lock);
        KnownRoles().live.insert(role_);
    }
    const QString password = RandomHex(24);
    owner_.executeDirect(u"CREATE ROLE %1 LOGIN INHERIT PASSWORD %2 IN ROLE %3"_s.arg(
        QuoteIdentifier(role_), QuoteLiteral(StoredPassword(owner_, role_, password)),
        QuoteIdentifier(GuardRoleName(settings.database))));
    const GuardOperator &who = *settings.guardOperator;
    owner_.execute(u"INSERT INTO %1 (role, operator, every_right, rights) "
                   "VALUES (?, ?, ?, COALESCE(string_to_array(?, E'\\n'), '{}'))"_s.arg(kSessionTable),
                   {role_, who.id, who.everyRight, QStringList(who.rights.cbegin(), who.rights.cend()).join(u'\n')});
    settings.user = role_;
    settings.password = password;
}

GuardedConnection::~GuardedConnection()
{
    connection_.reset();
    dropRole();
}

void GuardedConnection::dropRole()
{
    if (role_.isEmpty())
        return;
    bool dropped = true;
    try {
        owner_.execute(u"DELETE FROM %1 WHERE role = ?"_s.arg(kSessionTable), {role_});
        DropConnectionRole(owner_, role_);
    } catch (const DbError &e) {
        qCWarning(lcGuardRole).noquote() << "the connection role" << role_ << "stays for now:" << e.message();
        dropped = false; // the next set opening tries again
    }
    QMutexLocker locker(&KnownRoles().lock);
    KnownRoles().live.remove(role_);
    if (!dropped)
        KnownRoles().undropped.insert(role_);
    role_.clear();
}

void DropGuardRole(Connection &maintenance, const QString &database)
{
    const QString role = GuardRoleName(database);
    QMutexLocker locker(&KnownRoles().lock);
    for (const QString &unused : UnusedConnectionRoles(maintenance, role))
        DropLeftoverRole(maintenance, unused);
    DropRole(maintenance, role);
    ConnectionSettings dropped = maintenance.settings();
    dropped.database = database;
    KnownRoles().ensured.remove(DatabaseKey(dropped));
}

} // namespace kalvo::db
