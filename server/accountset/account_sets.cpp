#include "server/accountset/account_sets.h"

#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "server/accountset/account_set_template.h"
#include "server/accountset/account_set_usage.h"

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

QString AccountSets::create(const QString &name, const QString &code)
{
    const auto normalized = NormalizedSetCode(code);
    if (!normalized)
        return kBadCode;
    for (const AccountSetRow &row : settings_.accountSets())
        if (row.name == name || row.code.compare(*normalized, Qt::CaseInsensitive) == 0)
            return kExists;
    try {
        createDatabase(*normalized);
        settings_.addAccountSet({name, *normalized, false});
    } catch (const std::exception &) {
        return kCreateFailed;
    }
    return {};
}

QString AccountSets::enable(const QString &name)
{
    if (!settings_.findAccountSet(name))
        return kNoSuchSet;
    settings_.enableAccountSet(name);
    return {};
}

QString AccountSets::remove(const QString &name)
{
    const auto row = settings_.findAccountSet(name);
    if (!row)
        return kNoSuchSet;
    if (row->enabled)
        return kEnabledNotDeleted;
    if (AccountSetUsage::Users(row->code) > 0)
        return kInUse;
    settings_.removeAccountSet(name);
    try {
        db::DropDatabase(settings_.accountSetConnection(row->code));
    } catch (const db::DbError &) {
        // The row is gone; a database that cannot be dropped now stays where it is.
    }
    return {};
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
