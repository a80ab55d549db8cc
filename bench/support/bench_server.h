#pragma once
// The application server in the benchmark's process: a fresh data folder,
// the default account set on SQLite, or with PostgreSQL a set of its own in
// the server named by KALVO_TEST_PG ("host=… port=… user=… password=…"), and
// a client logged in as 超级用户 through the real protocol (and more on demand).

#include "platform/db/connection.h"
#include "platform/remote/client.h"
#include "platform/remote/server_thread.h"
#include "platform/remote/tls_identity.h"
#include "server/server_app.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace kalvo::bench {

// The PostgreSQL server named by KALVO_TEST_PG, when it names one.
std::optional<db::ConnectionSettings> NamedPostgres();

// A client connected to the benchmark's server on `port` of this machine,
// trusting only `certificateFile`, logged in as BenchServer::logIn does.
std::unique_ptr<remote::Client> LogInTo(quint16 port, const QString &certificateFile);

class BenchServer
{
public:
    explicit BenchServer(db::Engine engine);
    ~BenchServer();

    // The server's data folder.
    QString dataFolder() const { return folder_.filePath(QStringLiteral("data")); }
    // The account set's database, as the server reaches it.
    db::ConnectionSettings accountSet() const;
    remote::Client &client() { return *client_; }
    // A further client, connected and logged in as 超级用户 with the
    // benchmark's date; to be used on the thread that calls this.
    std::unique_ptr<remote::Client> logIn() const;
    // What a client in another process needs to log in (LogInTo).
    quint16 port() const { return thread_->port(); }
    QString certificateFile() const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<server::ServerApp> app_;
    std::unique_ptr<remote::TlsIdentity> identity_;
    std::unique_ptr<remote::ServerThread> thread_;
    std::unique_ptr<remote::Client> client_;
    QString code_;
};

} // namespace kalvo::bench
