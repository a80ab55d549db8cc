#include "server/accountset/account_sets.h"

#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "platform/db/data_folder.h"
#include "platform/db/schema.h"
#include "platform/secrets/passwords.h"
#include "server/accountset/account_set_template.h"
#include "server/accountset/account_set_usage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kalvo::server {
namespace {

const QString kExists = QStringLiteral("已经存在相同的帐套。");
const QString kCreateFailed = QStringLiteral("帐套创建失败，可能已存在相同名称的数据库，请换个数据库名称再试一次。");
const QString kBadCode = QStringLiteral("数据库名称只能使用英文字母、数字和下划线，最多63个字符。");
const QString kEnabledNotDeleted = QStringLiteral("当前启用的帐套不能被删除。");
const QString kInUse = QStringLiteral("此帐套正在被使用，不能被删除。");
const QString kNoSuchSet = QStringLiteral("没有这个帐套。");
const QString kNotMoved = QStringLiteral("帐套的数据库不能移到备份文件夹，帐套没有删除：");
constexpr qint64 kSuperUserId = 1;

// Writes what the write-ahead log holds into the file and leaves the file alone
// in the folder, so that moving it moves all of the set.
void CloseSqliteFile(const db::ConnectionSettings &database)
{
    db::Connection c(database);
    c.executeDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    c.executeDirect(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

QString Stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

} // namespace

std::optional<QString> NormalizedSetCode(const QString &code)
{
    static const QRegularExpression allowed(QStringLiteral("^[a-z0-9_]{1,63}$"));
    const QString folded = code.toLower();
    if (!allowed.match(folded).hasMatch())
        return std::nullopt;
    for (const char *reserved : {"postgres", "template0", "template1"})
        if (folded == QLatin1String(reserved))
            return std::nullopt;
    return folded;
}

QString AccountSets::create(const QString &name, const QString &code, const QString &superUserPassword)
{
    const auto normalized = NormalizedSetCode(code);
    if (!normalized)
        return kBadCode;
    if (const QString refusal = secrets::NewPasswordRefusal(superUserPassword); !refusal.isEmpty())
        return refusal;
    for (const AccountSetRow &row : settings_.accountSets())
        if (row.name == name || row.code.compare(*normalized, Qt::CaseInsensitive) == 0)
            return kExists;
    try {
        createDatabase(*normalized);
        setSuperUserPassword(*normalized, superUserPassword);
        settings_.addAccountSet({name, *normalized, false});
    } catch (const std::exception &) {
        return kCreateFailed;
    }
    return {};
}

QString AccountSets::enable(const QString &nameOrCode)
{
    const auto row = settings_.findAccountSet(nameOrCode);
    if (!row)
        return kNoSuchSet;
    settings_.enableAccountSet(row->name);
    return {};
}

QString AccountSets::remove(const QString &nameOrCode, QString *movedTo)
{
    const auto row = settings_.findAccountSet(nameOrCode);
    if (!row)
        return kNoSuchSet;
    if (row->enabled)
        return kEnabledNotDeleted;
    if (AccountSetUsage::Users(row->code) > 0)
        return kInUse;
    QString target;
    try {
        target = moveAside(row->code);
    } catch (const std::exception &e) {
        return kNotMoved + QString::fromUtf8(e.what());
    }
    settings_.removeAccountSet(row->name);
    if (movedTo)
        *movedTo = target;
    return {};
}

QString AccountSets::moveAside(const QString &code)
{
    const db::ConnectionSettings database = settings_.accountSetConnection(code);
    if (database.engine == db::Engine::PostgreSQL) {
        const QString suffix = u'_' + Stamp();
        const QString target = code.left(63 - suffix.size()) + suffix;
        db::RenameDatabase(database, target);
        return target;
    }
    const QString target = QDir(db::AutoBackupFolder(settings_.dataFolder())).filePath(code + u'_' + Stamp() + ".gdb");
    if (QFile::exists(database.database)) {
        CloseSqliteFile(database);
        if (!QFile::rename(database.database, target))
            throw db::DbError(db::ErrorKind::Statement, QStringLiteral("cannot move %1 to %2").arg(database.database, target));
    }
    return target;
}

void AccountSets::ensureEnabledSet()
{
    if (settings_.enabledAccountSet())
        return;
    const db::ConnectionSettings database = settings_.accountSetConnection(kDefaultSetCode);
    if (!db::DatabaseExists(database))
        createDatabase(kDefaultSetCode);
    settings_.addAccountSet({kDefaultSetName, kDefaultSetCode, true});
}

bool AccountSets::superUserHasPassword(const QString &code) const
{
    db::Connection c(settings_.accountSetConnection(code));
    const db::RowSet rows = c.query(QStringLiteral("SELECT f_password FROM userinfo WHERE id = ?"), {kSuperUserId});
    return !rows.isEmpty() && secrets::IsPasswordHash(rows.first().text(0));
}

void AccountSets::setSuperUserPassword(const QString &code, const QString &password)
{
    db::Connection c(settings_.accountSetConnection(code));
    c.execute(QStringLiteral("UPDATE userinfo SET f_password = ? WHERE id = ?"),
              {secrets::HashPassword(password), kSuperUserId});
}

std::optional<AccountSetRow> AccountSets::enabledSetWithoutPassword() const
{
    const auto enabled = settings_.enabledAccountSet();
    try {
        if (!enabled || superUserHasPassword(enabled->code))
            return std::nullopt;
    } catch (const db::DbError &) {
        return std::nullopt; // a set that cannot be opened is reported where it is opened
    }
    return enabled;
}

bool AccountSets::holdsAccountSet(const QString &code) const
{
    try {
        db::Connection c(settings_.accountSetConnection(code));
        return db::MissingSchemaParts(c, db::AccountSetSchema()).isEmpty();
    } catch (const db::DbError &) {
        return false;
    }
}

void AccountSets::createDatabase(const QString &code)
{
    db::ConnectionSettings database = settings_.accountSetConnection(code);
    if (database.engine == db::Engine::PostgreSQL) {
        db::CreateEmptyDatabase(database);
        try {
            db::Connection c(database);
            FillNewAccountSet(c);
        } catch (...) {
            db::DropDatabase(database);
            throw;
        }
        return;
    }
    // SQLite: built aside and renamed into place, so no half-made set ever appears.
    const QString target = database.database;
    if (QFile::exists(target))
        throw db::DbError(db::ErrorKind::Constraint, QStringLiteral("exists: %1").arg(target));
    database.database = target + QStringLiteral(".new");
    db::DropDatabase(database);
    db::CreateEmptyDatabase(database);
    {
        db::Connection c(database);
        FillNewAccountSet(c);
        c.executeDirect(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    if (!QFile::rename(database.database, target)) {
        db::DropDatabase(database);
        throw db::DbError(db::ErrorKind::Constraint, QStringLiteral("exists: %1").arg(target));
    }
}

} // namespace kalvo::server
