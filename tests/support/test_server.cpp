#include "tests/support/test_server.h"

#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/db/data_folder.h"
#include "platform/db/database_admin.h"
#include "platform/remote/tls_identity.h"
#include "server/server_admin.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <atomic>

namespace kalvo::test {

TestServer::TestServer(db::Engine engine) : dataFolder_(folder_.filePath(QStringLiteral("data")))
{
    db::EnsureDataFolders(dataFolder_);
    app_ = std::make_unique<server::ServerApp>(dataFolder_);
    if (engine == db::Engine::PostgreSQL) {
        const db::ConnectionSettings pg = *PostgresServer();
        server::DatabaseServer database{db::Engine::PostgreSQL, pg.host, pg.port, pg.user, pg.password};
        app_->settings().saveDatabaseServer(database);
        static std::atomic<int> counter{0};
        const QString code = QStringLiteral("kalvo_set_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        db::DropDatabase(app_->settings().accountSetConnection(code));
        app_->accountSets().create(QStringLiteral("测试帐套"), code, kTestPassword);
        app_->accountSets().enable(QStringLiteral("测试帐套"));
    }
    app_->startUp();
    server::SetOperatorPassword(app_->settings(), {}, QStringLiteral("超级用户"), kTestPassword);
    identity_ = std::make_unique<remote::TlsIdentity>(remote::LoadOrCreateTlsIdentity(dataFolder_));
    thread_ = std::make_unique<remote::ServerThread>(*identity_, app_->sessionFactory());
}

TestServer::~TestServer()
{
    thread_.reset();
    for (const server::AccountSetRow &set : app_->settings().accountSets()) {
        try {
            db::DropDatabase(app_->settings().accountSetConnection(set.code));
        } catch (const std::exception &) {
            // A database still busy (autovacuum) stays; its name is never used again.
        }
    }
}

std::unique_ptr<remote::Client> TestServer::connect() const
{
    auto client = std::make_unique<remote::Client>(remote::TrustStore::Only(identity_->certificate));
    client->connectTo(QStringLiteral("127.0.0.1"), port());
    return client;
}

std::unique_ptr<remote::Client> TestServer::logIn(const QString &user, const QString &password, const QString &date) const
{
    auto client = connect();
    const QString reply = client->call(QStringLiteral("login"), {user, password});
    if (reply != reply::kTrue)
        throw remote::RemoteError(remote::ErrorKind::Refused, reply);
    client->call(QStringLiteral("setparam"), {WritePipeList({user, date})});
    return client;
}

} // namespace kalvo::test
