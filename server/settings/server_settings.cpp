/*
 * Reads and writes the server's rows in the table systemset, where mkey names a group, name a row
 * in it, and f_value and f_param hold its data. Access goes through withSettings, which locks,
 * opens the settings database anew and closes it again; no row is cached, so a saved change is
 * seen by the next read. The getters turn rows into structs and fall back to defaults, and
 * accountSetConnection combines the saved database server with a set's code into what a session
 * needs to open that set.
 */
#include "server/settings/server_settings.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "platform/db/settings_database.h"
#include "platform/db/settings_row.h"
#include "platform/secrets/secret_box.h"
#include "platform/sms/http_sms_gateway.h"
#include "server/settings/server_command.h"
#include "server/settings/settings_lock.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// These texts are stored in the rows themselves: if one is changed here, the rows already saved
// under it are no longer found.
const QString kConnectionKey = u"数据库连接设置"_s;
const QString kAccountSetKey = u"帐套设置"_s;
const QString kEnabledMark = u"√"_s;

const QString kEngineRow = u"数据库类型"_s;
const QString kHostRow = u"数据库服务器的IP地址"_s;
const QString kPortRow = u"数据库服务器端口"_s;
const QString kRoleRow = u"系统管理员名称"_s;
const QString kPasswordRow = u"系统管理员密码"_s;

const QString kProviderKey = u"数据集设置"_s;
const QString kStatementLimitRow = u"语句时间限制（秒）"_s;
constexpr std::chrono::milliseconds kDefaultStatementLimit = std::chrono::seconds(30);

// A limit in seconds (fractions allowed); nullopt when it is not a positive number.
std::optional<std::chrono::milliseconds> StatementLimitOf(const QString &seconds)
{
    bool ok = false;
    const double value = seconds.trimmed().toDouble(&ok);
    if (!ok || !(value > 0) || value > 86400)
        return std::nullopt;
    // "2.5" gives 2500 ms. "0.0001" would round to 0 ms and is raised to 1, so a positive limit
    // never turns into zero.
    return std::chrono::milliseconds(qMax<qint64>(1, qRound64(value * 1000)));
}

// How to reach `database` on `server` (an SQLite file needs only its path).
db::ConnectionSettings ConnectionTo(const DatabaseServer &server, const QString &database)
{
    db::ConnectionSettings settings;
    settings.engine = server.engine;
    settings.database = database;
    // For SQLite the host, port, role and password are left out even when the server's rows hold
    // them.
    if (server.engine == db::Engine::PostgreSQL) {
        settings.host = server.host;
        settings.port = server.port;
        settings.user = server.role;
        settings.password = server.password;
    }
    return settings;
}

// Opens "health"; a damaged one is refused with how to start afresh, one on a
// disk that is full or may not be written with what to check.
std::unique_ptr<db::Connection> OpenSettings(const QString &dataFolder)
{
    try {
        return db::OpenSettingsDatabase(dataFolder);
    } catch (const db::DamagedSettings &damaged) {
        throw db::DbError(
            db::ErrorKind::Missing,
            u"服务器的设置数据库 %1 已损坏（%2），不能使用。要重新开始：停止服务器，把它改名保存"
            "（mv %1 %1.damaged），再启动服务器，服务器会建立默认设置；新的设置只列出默认帐套 common，"
            "数据库连接须重新设定（%3 --database …）。"_s.arg(damaged.path(), damaged.reason(), ServerCommand()));
    } catch (const db::DbError &e) {
        // Only a storage failure gets the advice below; every other kind goes on to the caller
        // unchanged.
        if (e.kind() != db::ErrorKind::Storage)
            throw;
        throw db::DbError(db::ErrorKind::Storage,
                          u"服务器的设置数据库 %1 无法写入（%2）：磁盘已满，或服务器的用户不能写这个文件或文件夹 %3。"
                          "文件本身没有损坏，请不要改名或删除它；腾出磁盘空间或改正权限后再启动服务器。"_s.arg(
                              db::SettingsDatabasePath(dataFolder), e.message(), dataFolder));
    }
}

AccountSetRow ToAccountSet(const db::Row &row)
{
    // Only the exact mark counts as enabled; an empty or different f_param does not.
    return {row.text(u"name"), row.text(u"f_value"), row.text(u"f_param") == kEnabledMark};
}

} // namespace

ServerSettings::ServerSettings(const QString &dataFolder)
    : dataFolder_(dataFolder),
      secrets_(std::make_unique<secrets::SecretBox>(dataFolder + u"/server.secret"_s)),
      smsGatewayMaker_(sms::HttpSmsGatewayMaker())
{}

// Defined here, where SecretBox is a complete type, because the unique_ptr in the header sees only
// its declaration.
ServerSettings::~ServerSettings() = default;

void ServerSettings::withSettings(const std::function<void(db::Connection &)> &work, bool write) const
{
    // The mutex is not recursive: `work` must use the connection it is given and not call a method
    // that comes back to withSettings, or the thread waits for itself. Declared before the
    // connection, the lock is released only after that has closed.
    QMutexLocker locker(&SettingsLock());
    auto connection = OpenSettings(dataFolder_);
    if (!write) {
        work(*connection);
        return;
    }
    db::Transaction transaction(*connection);
    work(*connection);
    // Reached only when `work` returns; an exception from it skips the commit.
    transaction.commit();
}

DatabaseServer ServerSettings::databaseServer() const
{
    DatabaseServer server;
    withSettings([&](db::Connection &c) {
        for (const db::Row &row : c.query(u"SELECT name, f_value FROM systemset WHERE mkey = ?"_s, {kConnectionKey})) {
            const QString name = row.text(u"name"), value = row.text(u"f_value");
            // Any engine text other than PostgreSQL's name means SQLite. An empty host, or a port
            // such as "abc" or "-1", keeps the default, and a password that the secret box cannot
            // open becomes empty.
            if (name.compare(kEngineRow, Qt::CaseInsensitive) == 0)
                server.engine =
                    value == db::EngineName(db::Engine::PostgreSQL) ? db::Engine::PostgreSQL : db::Engine::SQLite;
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
    // All five rows go into one transaction, so a failure part way does not commit the host of one
    // server with the port of another. The password is sealed before it is written.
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
        // Tried with an empty database name, since no account set is chosen yet, and before
        // withSettings, so a slow server does not keep others waiting for SettingsLock.
        db::TryServer(ConnectionTo(server, {}));
    } catch (const db::DbError &e) {
        return u"不能连接%1：%2"_s.arg(db::EngineName(server.engine), e.message());
    }
    saveDatabaseServer(server);
    return {};
}

QList<AccountSetRow> ServerSettings::accountSets() const
{
    QList<AccountSetRow> sets;
    withSettings([&](db::Connection &c) {
        for (const db::Row &row :
             c.query(u"SELECT name, f_value, f_param FROM systemset WHERE mkey = ? ORDER BY id"_s, {kAccountSetKey}))
            sets << ToAccountSet(row);
    });
    return sets;
}

std::optional<AccountSetRow> ServerSettings::enabledAccountSet() const
{
    // Rows come ordered by id, so if several carry the mark, the one with the lowest id is taken.
    for (const AccountSetRow &row : accountSets())
        if (row.enabled)
            return row;
    return std::nullopt;
}

std::optional<AccountSetRow> ServerSettings::findAccountSet(const QString &nameOrCode) const
{
    // Read once, so both passes see the same rows. A name beats a code: with a set named "A" of
    // code "b" and a set named "B" of code "a", looking for "B" finds the second by its name,
    // although the first has that code.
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
            // The id is chosen under the same lock and in the same transaction as the insert. An
            // enabled row does not take the mark from other sets; enableAccountSet does that.
            c.execute(u"INSERT INTO systemset (id, mkey, name, f_value, f_param) VALUES (?, ?, ?, ?, ?)"_s,
                      {db::NextTableId(c, u"systemset"_s), kAccountSetKey, row.name, row.code,
                       row.enabled ? kEnabledMark : QString()});
        },
        true);
}

void ServerSettings::enableAccountSet(const QString &name)
{
    withSettings(
        [&](db::Connection &c) {
            // Every mark is cleared before the new one is set, and both updates share a
            // transaction, so a failure between them keeps the old choice. A name that matches no
            // row leaves no set enabled.
            c.execute(u"UPDATE systemset SET f_param = '' WHERE mkey = ?"_s, {kAccountSetKey});
            c.execute(u"UPDATE systemset SET f_param = ? WHERE mkey = ? AND name = ?"_s,
                      {kEnabledMark, kAccountSetKey, name});
        },
        true);
}

void ServerSettings::removeAccountSet(const QString &name)
{
    withSettings(
        [&](db::Connection &c) {
            // Deletes only the settings row; the set's database stays where it is.
            c.execute(u"DELETE FROM systemset WHERE mkey = ? AND name = ?"_s, {kAccountSetKey, name});
        },
        true);
}

QString StatementLimitRefusal(const QString &seconds)
{
    // Uses the same parser as statementLimit(), so a text accepted here is also understood when it
    // is read back.
    return StatementLimitOf(seconds) ? QString()
                                     : u"语句时间限制应是大于0、不超过86400的秒数，%1 不是。"_s.arg(seconds);
}

std::chrono::milliseconds ServerSettings::statementLimit() const
{
    QString saved;
    withSettings(
        [&](db::Connection &c) { saved = db::SettingValue(c, kProviderKey, kStatementLimitRow).value_or(QString()); });
    // A missing row and a saved text that is no valid limit both give the default of 30 seconds.
    return StatementLimitOf(saved).value_or(kDefaultStatementLimit);
}

QString ServerSettings::saveStatementLimit(const QString &seconds)
{
    if (const QString refusal = StatementLimitRefusal(seconds); !refusal.isEmpty())
        return refusal;
    // The trimmed text is saved as it was typed, in seconds, and converted to milliseconds on each
    // read.
    withSettings([&](db::Connection &c) { db::PutSettingsRow(c, kProviderKey, kStatementLimitRow, seconds.trimmed()); },
                 true);
    return {};
}

db::ConnectionSettings ServerSettings::accountSetConnection(const QString &code) const
{
    // Reads the saved server under SettingsLock on each call; the overload that is given a server
    // touches no settings.
    return accountSetConnection(code, databaseServer());
}

db::ConnectionSettings ServerSettings::accountSetConnection(const QString &code, const DatabaseServer &server) const
{
    // The code "common" becomes the file "common.gdb" in the data folder for SQLite, and the
    // database "common" for PostgreSQL.
    if (server.engine == db::Engine::SQLite)
        return ConnectionTo(server, dataFolder_ + u'/' + code + u".gdb"_s);
    return ConnectionTo(server, code);
}

} // namespace kalvo::server
