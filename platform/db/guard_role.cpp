#include "platform/db/guard_role.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/guard.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

namespace kalvo::db {
namespace {

constexpr qsizetype kLongestName = 63; // PostgreSQL's identifiers
const QString kRoleSuffix = QStringLiteral("_guard");

// The passwords this process gave the guard roles, by server and role.
struct Passwords {
    QMutex lock;
    QHash<QString, QString> byRole;
};

Passwords &KnownPasswords()
{
    static Passwords passwords;
    return passwords;
}

QString PasswordKey(const ConnectionSettings &settings, const QString &role)
{
    return QStringLiteral("%1:%2/%3").arg(settings.host).arg(settings.port).arg(role);
}

QString NewPassword()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex()); // hex: safe inside a literal
}

bool RoleExists(Connection &owner, const QString &role)
{
    return !owner.query(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}).isEmpty();
}

QString ColumnList(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << QuoteIdentifier(column.toLower());
    return quoted.join(QStringLiteral(", "));
}

// The columns of `table` less `left`.
QStringList ColumnsBut(Connection &owner, const QString &table, const QStringList &left)
{
    QStringList columns;
    for (const Column &column : owner.columnsOf(table))
        if (!left.contains(column.name.toLower()))
            columns << column.name;
    return columns;
}

void GrantTable(Connection &owner, const QString &table, const GuardPolicy &policy, const QString &role)
{
    const QString name = QuoteIdentifier(table.toLower());
    const QString who = QuoteIdentifier(role);
    const QStringList hidden = policy.hiddenColumns.value(table);
    if (hidden.isEmpty())
        owner.executeDirect(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(name, who));
    else
        owner.executeDirect(QStringLiteral("GRANT SELECT (%1) ON %2 TO %3")
                                .arg(ColumnList(ColumnsBut(owner, table, hidden)), name, who));
    if (policy.serverOnlyTables.contains(table))
        return;
    owner.executeDirect(QStringLiteral("GRANT INSERT, DELETE ON %1 TO %2").arg(name, who));
    const QStringList updatable = ColumnsBut(owner, table, policy.serverOnlyColumns.value(table));
    if (!updatable.isEmpty())
        owner.executeDirect(QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3").arg(ColumnList(updatable), name, who));
}

} // namespace

QString GuardRoleName(const QString &database)
{
    if (database.size() + kRoleSuffix.size() <= kLongestName)
        return database + kRoleSuffix;
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    return database.left(kLongestName - kRoleSuffix.size() - hash.size() - 1) + u'_' + hash + kRoleSuffix;
}

void EnsureGuardRoleLogin(Connection &owner, bool renew)
{
    if (owner.engine() != Engine::PostgreSQL)
        return;
    const QString role = GuardRoleName(owner.settings().database);
    QMutexLocker locker(&KnownPasswords().lock);
    const QString key = PasswordKey(owner.settings(), role);
    if (!renew && KnownPasswords().byRole.contains(key) && RoleExists(owner, role))
        return;
    const QString password = NewPassword();
    const QString statement = RoleExists(owner, role) ? QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD '%2'")
                                                      : QStringLiteral("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD '%2'");
    owner.executeDirect(statement.arg(QuoteIdentifier(role), password));
    KnownPasswords().byRole.insert(key, password);
}

void GrantGuardedAccess(Connection &owner, const GuardPolicy &policy)
{
    if (owner.engine() != Engine::PostgreSQL)
        return;
    const QString database = QuoteIdentifier(owner.settings().database);
    const QString role = GuardRoleName(owner.settings().database);
    const QString who = QuoteIdentifier(role);
    owner.executeDirect(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(database));
    owner.executeDirect(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(database, who));
    owner.executeDirect(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"));
    owner.executeDirect(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1").arg(who));
    for (const QString &table : owner.tables())
        GrantTable(owner, table.toLower(), policy, role);
    owner.executeDirect(QStringLiteral("CREATE OR REPLACE FUNCTION public.%1() RETURNS boolean LANGUAGE sql STABLE "
                                       "AS $$SELECT session_user <> '%2'$$")
                            .arg(kInMethodFunction, role));
}

ConnectionSettings GuardedSettings(const ConnectionSettings &owner, std::shared_ptr<const GuardPolicy> policy)
{
    ConnectionSettings guarded = owner;
    guarded.guard = std::move(policy);
    guarded.createIfMissing = false;
    if (owner.engine != Engine::PostgreSQL)
        return guarded;
    guarded.user = GuardRoleName(owner.database);
    QMutexLocker locker(&KnownPasswords().lock);
    guarded.password = KnownPasswords().byRole.value(PasswordKey(owner, guarded.user));
    return guarded;
}

void DropGuardRole(Connection &maintenance, const QString &database)
{
    const QString role = GuardRoleName(database);
    maintenance.executeDirect(QStringLiteral("DROP ROLE IF EXISTS %1").arg(QuoteIdentifier(role)));
    QMutexLocker locker(&KnownPasswords().lock);
    KnownPasswords().byRole.remove(PasswordKey(maintenance.settings(), role));
}

} // namespace kalvo::db
