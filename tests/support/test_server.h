#pragma once
// A real server in the test process: a fresh data folder with the default
// account set on SQLite, or on PostgreSQL (named by KALVO_TEST_PG) a set of a
// code of its own, so that tests running at once never share a database;
// the password "secret" for 超级用户, and the server listening on a free
// port of 127.0.0.1 on a thread of its own. Clients talk to it through the
// real protocol.

#include "platform/db/engine.h"
#include "platform/remote/client.h"
#include "platform/remote/server_thread.h"
#include "server/server_app.h"
#include "tests/support/qstring_printer.h"

#include <QTemporaryDir>
#include <memory>

namespace kalvo::test {

inline const QString kTestPassword = QStringLiteral("secret");
// The business date the tests log in with.
inline const QString kBusinessDate = QStringLiteral("2026-12-14");

class TestServer
{
public:
    explicit TestServer(db::Engine engine = db::Engine::SQLite);
    ~TestServer();

    quint16 port() const { return thread_->port(); }
    const remote::TlsIdentity &identity() const { return *identity_; }
    server::ServerApp &app() { return *app_; }
    const QString &dataFolder() const { return dataFolder_; }
    void setLimits(const remote::ConnectionLimits &limits) { thread_->setLimits(limits); }
    int connectionCount() const { return thread_->connectionCount(); }

    // A connected client that trusts this server.
    std::unique_ptr<remote::Client> connect() const;
    // A client logged in as `user` with the business date `date` (setparam).
    std::unique_ptr<remote::Client> logIn(const QString &user = QStringLiteral("超级用户"),
                                          const QString &password = kTestPassword,
                                          const QString &date = kBusinessDate) const;

private:
    QTemporaryDir folder_;
    QString dataFolder_;
    std::unique_ptr<server::ServerApp> app_;
    std::unique_ptr<remote::TlsIdentity> identity_;
    std::unique_ptr<remote::ServerThread> thread_;
};

} // namespace kalvo::test
