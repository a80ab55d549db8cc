#pragma once
// The running server: its data folder (one server per folder), its settings,
// its account sets, and the listener that gives every client connection a
// session of its own.

#include "server/accountset/account_sets.h"
#include "server/accountset/set_ownership.h"
#include "server/settings/server_settings.h"

#include "platform/db/folder_lock.h"
#include "platform/remote/connection_limits.h"
#include "platform/remote/session_handler.h"

#include <QString>
#include <QTimer>
#include <memory>

namespace kalvo::remote {
class Server;
}

namespace kalvo::server {

class ServerApp
{
public:
    explicit ServerApp(const QString &dataFolder);
    ~ServerApp();

    // The steps of a start; each answers an empty text, or why it failed (for the log).
    // Refuses a second server on the same data folder (a killed one holds it no longer).
    QString lockDataFolder();
    // Start-up: the settings database, the enabled account set (the default one
    // when none), and a test connection; the message is also shown when the
    // enabled set cannot be opened, or (PostgreSQL) is another installation's
    // or served by another server.
    QString startUp();
    // A session for each new connection, on the enabled account set.
    remote::SessionFactory sessionFactory();
    // Starts serving clients on `port` (throws when the TLS identity cannot
    // be had), and sees to the locks of the served sets every few seconds.
    QString listen(quint16 port);
    // The bounds of the clients' connections: on PostgreSQL within the client
    // connections its server takes (read now, and logged).
    remote::ConnectionLimits connectionLimits() const;
    quint16 port() const;
    // The clients connected now.
    int connectionCount() const;

    ServerSettings &settings() { return *settings_; }
    AccountSets &accountSets() { return *accountSets_; }

private:
    // Takes the enabled set for this server (set_ownership.h): empty, or the refusal, also shown.
    QString claimEnabledSet(const QString &code);

    QString dataFolder_;
    db::FolderLock lock_;
    std::unique_ptr<ServerSettings> settings_;
    std::unique_ptr<AccountSets> accountSets_;
    std::unique_ptr<ServedSets> servedSets_;
    std::unique_ptr<remote::Server> listener_;
    QTimer servedCheck_; // ServedSets::checkHeld()
};

} // namespace kalvo::server
