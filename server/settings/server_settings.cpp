#include "server/settings/server_settings.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "platform/db/settings_database.h"
#include "platform/db/settings_row.h"
#include "platform/secrets/secret_box.h"
#include "platform/sms/http_sms_gateway.h"
#include "server/settings/settings_lock.h"

namespace kalvo::server {
namespace {

const QString kConnectionKey = QStringLiteral("数据库连接设置");
const QString kAccountSetKey = QStringLiteral("帐套设置");
const QString kEnabledMark = QStringLiteral("√");

const QString kEngineRow = QStringLiteral("数据库类型");
const QString kHostRow = QStringLiteral("数据库服务器的IP地址");
const QString kPortRow = QStringLiteral("数据库服务器端口");
const QString kRoleRow = QStringLiteral("系统管理员名称");
const QString kPasswordRow = QStringLiteral("系统管理员密码");

const QString kProviderKey = QStringLiteral("数据集设置");
const QString kStatementLimitRow = QStringLiteral("语句时间限制（秒）");
constexpr std::chrono::milliseconds kDefaultStatementLimit = std::chrono::seconds(30);

// A limit in seconds (fractions allowed); nullopt when it is not a positive number.
std::optional<std::chrono::milliseconds> StatementLimitOf(const QString &seconds)
{
    bool ok = false;
    const double value = seconds.trimmed().toDouble(&ok);
    if (!ok || !(value > 0) || value > 86400)
        return std::nullopt;
    return std::chrono::milliseconds(qMax<qint64>(1, qRound64(value * 1000)));
}

// How to reach `database` on `server` (an SQLite file needs only its path).
db::ConnectionSettings ConnectionTo(const DatabaseServer &server, const QString &database)
{
    db::ConnectionSettings settings;
    settings.engine = server.engine;
    settings.database = database;
    if (server.engine == db::Engine::PostgreSQL) {
        settings.host = server.host;
        settings.port = server.port;
        settings.user = server.role;
        settings.password = server.password;
    }
    return settings;
}

// Opens "health"; a damaged one is refused with how to start afresh.
std::unique_ptr<db::Connection> OpenSettings(const QString &dataFolder)
{
    try {
        return db::OpenSettingsDatabase(dataFolder);
    } catch (const db::DamagedSettings &damaged) {
        throw db::DbError(
            db::ErrorKind::Missing,
            QStringLiteral("服务器的设置数据库 %1 已损坏（%2），不能使用。要重新开始：停止服务器，把它改名保存"
                           "（mv %1 %1.damaged），再启动服务器，服务器会建立默认设置；新的设置只列出默认帐套 common，"
                           "数据库连接须重新设定（server --database …）。")
                .arg(damaged.path(), damaged.reason()));
    }
}

AccountSetRow ToAccountSet(const db::Row &row)
{
    return {row.text(u"name"), row.text(u"f_value"), row.text(u"f_param") == kEnabledMark};
}

} // namespace

ServerSettings::ServerSettings(const QString &dataFolder)
    : dataFolder_(dataFolder),
      secrets_(std::make_unique<secrets::SecretBox>(dataFolder + QStringLiteral("/server.secret"))),
      smsGatewayMaker_(sms::HttpSmsGatewayMaker())
{
}

ServerSettings::~ServerSettings() = default;

void ServerSettings::withSettings(const std::function<void(db::Connection &)> &work, bool write) const
{
    QMutexLocker locker(&SettingsLock());
    auto connection = OpenSettings(dataFolder_);
    if (!write) {
        work(*connection);
        return;
    }
    db::Transaction transaction(*connection);
    work(*connection);
    transaction.commit();
}

DatabaseServer ServerSettings::databaseServer() const
{
    DatabaseServer server;
    withSettings([&](db::Connection &c) {
        for (const db::Row &row : c.query(QStringLiteral("SELECT name, f_value FROM systemset WHERE mkey = ?"),
                                          {kConnectionKey})) {
            const QString name = row.text(u"name"), value = row.text(u"f_value");
            if (name.compare(kEngineRow, Qt::CaseInsensitive) == 0)
                server.engine = value == db::EngineName(db::Engine::PostgreSQL) ? db::Engine::PostgreSQL
                                                                                : db::Engine::SQLite;
            else if (name.compare(kHostRow, Qt::CaseInsensitive) == 0 && !value.isEmpty())
                server.host = value;
            else if (name.compare(kPortRow, Qt::CaseInsensitive) == 0 && value.toInt() > 0)
                server.port = value.toInt();
            else if (name.compare(kRoleRow, Qt::CaseInsensitive) == 0)
                server.role = value;
            else if (name.compare(kPasswordRow, Qt::CaseInsensitive) == 0)
                server.password = secrets_->open(value).value_or(QString());
        }
    });
    return server;
}

void ServerSettings::saveDatabaseServer(const DatabaseServer &server)
{
    withSettings(
        [&](db::Connection &c) {
            db::PutSettingsRow(c, kConnectionKey, kEngineRow, db::EngineName(server.engine));
            db::PutSettingsRow(c, kConnectionKey, kHostRow, server.host);
            db::PutSettingsRow(c, kConnectionKey, kPortRow, QString::number(server.port));
            db::PutSettingsRow(c, kConnectionKey, kRoleRow, server.role);
            db::PutSettingsRow(c, kConnectionKey, kPasswordRow, secrets_->seal(server.password));
        },
        true);
}

QString ServerSettings::useDatabaseServer(const DatabaseServer &server)
{
    try {
        db::TryServer(ConnectionTo(server, {}));
    } catch (const db::DbError &e) {
        return QStringLiteral("不能连接%1：%2").arg(db::EngineName(server.engine), e.message());
    }
    saveDatabaseServer(server);
    return {};
}

QList<AccountSetRow> ServerSettings::accountSets() const
{
    QList<AccountSetRow> sets;
    withSettings([&](db::Connection &c) {
        for (const db::Row &row : c.query(
                 QStringLiteral("SELECT name, f_value, f_param FROM systemset WHERE mkey = ? ORDER BY id"), {kAccountSetKey}))
            sets << ToAccountSet(row);
    });
    return sets;
}

std::optional<AccountSetRow> ServerSettings::enabledAccountSet() const
{
    for (const AccountSetRow &row : accountSets())
        if (row.enabled)
            return row;
    return std::nullopt;
}

std::optional<AccountSetRow> ServerSettings::findAccountSet(const QString &nameOrCode) const
{
    const QList<AccountSetRow> sets = accountSets();
    for (const AccountSetRow &row : sets)
        if (row.name == nameOrCode)
            return row;
    for (const AccountSetRow &row : sets)
        if (row.code.compare(nameOrCode, Qt::CaseInsensitive) == 0)
            return row;
    return std::nullopt;
}

void ServerSettings::addAccountSet(const AccountSetRow &row)
{
    withSettings(
        [&](db::Connection &c) {
            c.execute(QStringLiteral("INSERT INTO systemset (id, mkey, name, f_value, f_param) VALUES (?, ?, ?, ?, ?)"),
                      {db::NextTableId(c, QStringLiteral("systemset")), kAccountSetKey, row.name, row.code,
                       row.enabled ? kEnabledMark : QString()});
        },
        true);
}

void ServerSettings::enableAccountSet(const QString &name)
{
    withSettings(
        [&](db::Connection &c) {
            c.execute(QStringLiteral("UPDATE systemset SET f_param = '' WHERE mkey = ?"), {kAccountSetKey});
            c.execute(QStringLiteral("UPDATE systemset SET f_param = ? WHERE mkey = ? AND name = ?"),
                      {kEnabledMark, kAccountSetKey, name});
        },
        true);
}

void ServerSettings::removeAccountSet(const QString &name)
{
    withSettings(
        [&](db::Connection &c) {
            c.execute(QStringLiteral("DELETE FROM systemset WHERE mkey = ? AND name = ?"), {kAccountSetKey, name});
        },
        true);
}

std::chrono::milliseconds ServerSettings::statementLimit() const
{
    QString saved;
    withSettings(
        [&](db::Connection &c) { saved = db::SettingValue(c, kProviderKey, kStatementLimitRow).value_or(QString()); });
    return StatementLimitOf(saved).value_or(kDefaultStatementLimit);
}

QString ServerSettings::saveStatementLimit(const QString &seconds)
{
    if (!StatementLimitOf(seconds))
        return QStringLiteral("语句时间限制应是一个大于0的秒数：%1").arg(seconds);
    withSettings([&](db::Connection &c) { db::PutSettingsRow(c, kProviderKey, kStatementLimitRow, seconds.trimmed()); },
                 true);
    return {};
}

db::ConnectionSettings ServerSettings::accountSetConnection(const QString &code) const
{
    const DatabaseServer server = databaseServer();
    if (server.engine == db::Engine::SQLite)
        return ConnectionTo(server, dataFolder_ + u'/' + code + QStringLiteral(".gdb"));
    return ConnectionTo(server, code);
}

} // namespace kalvo::server
