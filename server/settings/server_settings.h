#pragma once
// The server's own settings rows in its settings database "health":
//   "数据库连接设置"  the engine of the account sets and how to reach it
//   "帐套设置"      one row per account set: name, code, "√" on the enabled one;
//                  the names are the users' own, so a row is found by its exact name
//   "短信网关设置"  how the SMS gateway is reached (server/sms/sms_gateway_rows.h)
//   "数据集设置"    "语句时间限制（秒）": how long a client's provider statement may run
// Every use opens "health" in the calling thread under SettingsLock, so the
// window and every connection thread may use one ServerSettings.

#include "platform/db/engine.h"
#include "platform/sms/sms_gateway.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kalvo::db {
class Connection;
}
namespace kalvo::secrets {
class SecretBox;
}

namespace kalvo::server {

// How the account sets are reached. The password is kept sealed in "health".
struct DatabaseServer {
    db::Engine engine = db::Engine::SQLite;
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString role;
    QString password;
};

struct AccountSetRow {
    QString name; // shown to users
    QString code; // the database: code + ".gdb" in the data folder, or a PostgreSQL database of that name
    bool enabled = false;
};

class ServerSettings
{
public:
    explicit ServerSettings(const QString &dataFolder);
    ~ServerSettings();

    const QString &dataFolder() const { return dataFolder_; }

    DatabaseServer databaseServer() const;
    void saveDatabaseServer(const DatabaseServer &server);
    // Saves `server` once a connection with it works; otherwise answers the
    // engine's reason and saves nothing.
    QString useDatabaseServer(const DatabaseServer &server);

    QList<AccountSetRow> accountSets() const;
    std::optional<AccountSetRow> enabledAccountSet() const;
    // The set of that name, else the set of that code (without regard to case).
    std::optional<AccountSetRow> findAccountSet(const QString &nameOrCode) const;
    void addAccountSet(const AccountSetRow &row);
    // Moves the tick to the set of that name.
    void enableAccountSet(const QString &name);
    void removeAccountSet(const QString &name);

    // How long a statement that a client sends through the dataset providers
    // may run before the server stops it: the saved limit, else 30 s.
    std::chrono::milliseconds statementLimit() const;
    // Saves a limit; refuses (answers why) one that is not a positive number of seconds.
    QString saveStatementLimit(const QString &seconds);

    // How to open the database of an account set of that code, on the saved
    // database server or on `server`.
    db::ConnectionSettings accountSetConnection(const QString &code) const;
    db::ConnectionSettings accountSetConnection(const QString &code, const DatabaseServer &server) const;

    // Runs `work` on "health" under SettingsLock, in one transaction when `write`.
    void withSettings(const std::function<void(db::Connection &)> &work, bool write = false) const;
    // Seals and opens the secrets kept at rest, with the key file "server.secret".
    const secrets::SecretBox &secrets() const { return *secrets_; }

    // What the sessions send short messages through: the HTTP gateway, unless
    // another is chosen before serving (`--sms-fake`, tests).
    const sms::SmsGatewayMaker &smsGatewayMaker() const { return smsGatewayMaker_; }
    void setSmsGatewayMaker(sms::SmsGatewayMaker maker) { smsGatewayMaker_ = std::move(maker); }

private:
    QString dataFolder_;
    std::unique_ptr<secrets::SecretBox> secrets_;
    sms::SmsGatewayMaker smsGatewayMaker_;
};

// Why `seconds` cannot be a statement limit (it is no positive number of
// seconds up to a day); empty when it can.
QString StatementLimitRefusal(const QString &seconds);

} // namespace kalvo::server
