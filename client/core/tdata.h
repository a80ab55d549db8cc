#pragma once
// The client's data module: the connection to the application server (TLS,
// the server's certificate checked by the trust store), and the two local
// databases of the data folder: "health" (layout tables and the client's own
// settings rows) and the scratch database (the local working copies and the
// scratch tables of reports), both created on first start.

#include "client/core/remote_data.h"
#include "platform/remote/trust_store.h"

#include <memory>

namespace kalvo::db {
class Connection;
}
namespace kalvo::remote {
class Client;
}

namespace kalvo::client {

class Tdata : public RemoteData
{
public:
    Tdata(QString dataFolder, remote::TrustStore trust);
    ~Tdata() override;
    Tdata(const Tdata &) = delete;
    Tdata &operator=(const Tdata &) = delete;

    const QString &dataFolder() const { return dataFolder_; }

    // Makes the folders beside the data folder and opens both local
    // databases, creating them when they do not exist yet.
    void openLocalDatabases();
    // "health"; throws db::DbError when it is not open.
    db::Connection &Dbsetdata();
    // The scratch database; throws db::DbError when it is not open.
    db::Connection &Dbywdata();

    // Connects to the server at `server` (an address or a host name);
    // throws ServerUnreachable when it cannot, and the trust store's
    // remote::RemoteError when the server's certificate changed.
    void connectToServer(const QString &server, quint16 port);
    void disconnectFromServer();
    bool connectedToServer() const;

    // Until the login succeeds, a call that finds the connection gone (the
    // server closes a connection that does not log in soon enough, while the
    // user is still at the login dialog) connects again, chooses the same
    // account set again, and is made once more.
    QString call(const QString &method, const QStringList &args = {}) override;
    db::RowSet open(int provider, const QString &sql) override;
    qint64 execute(int provider, const QString &sql) override;
    remote::ApplyResult apply(int provider, const remote::ApplyRequest &request) override;

private:
    QString callOnce(const QString &method, const QStringList &args);
    void reconnect();

    QString dataFolder_;
    std::unique_ptr<remote::Client> server_;
    QString serverName_;
    quint16 port_ = 0;
    QString chosenSet_;     // the account set the last setzt chose
    bool loggedIn_ = false; // the last login succeeded and no setzt ended it
    std::unique_ptr<db::Connection> settings_;
    std::unique_ptr<db::Connection> scratch_;
};

} // namespace kalvo::client
