/*
 * Starts a whole server inside the benchmark's process and logs a client in to it over the
 * loopback address. Construction goes from the data folder to the application, the account set,
 * the operator's password, the TLS identity, the server thread and lastly the client, and the
 * later steps use what the earlier ones made. Destruction takes the client and the thread down
 * before the application, and drops a PostgreSQL set at the end.
 */
#include "bench/support/bench_server.h"

#include "common/wire_lists.h"
#include "platform/db/data_folder.h"
#include "platform/db/database_admin.h"
#include "server/server_admin.h"

#include <QCoreApplication>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kalvo::bench {
namespace {

const QString kSuperUser = u"超级用户"_s;
const QString kPassword = u"bench-password"_s;

} // namespace

std::optional<db::ConnectionSettings> NamedPostgres()
{
    return db::PostgresServerNamedBy(qEnvironmentVariable("KALVO_TEST_PG"));
}

BenchServer::BenchServer(db::Engine engine)
{
    const QString data = folder_.filePath(u"data"_s);
    db::EnsureDataFolders(data);
    app_ = std::make_unique<server::ServerApp>(data);
    // The figures are of speed: no read is stopped, also not a fresh PostgreSQL
    // set's first one, planned before the set has statistics.
    app_->settings().saveStatementLimit(u"3600"_s);
    if (engine == db::Engine::PostgreSQL) {
        // Dereferenced unchecked: build a server for PostgreSQL only when NamedPostgres() gives a
        // value, as MeasureOnEachEngine does.
        const db::ConnectionSettings pg = *NamedPostgres();
        app_->settings().saveDatabaseServer({db::Engine::PostgreSQL, pg.host, pg.port, pg.user, pg.password});
        // The process id keeps benchmarks running at the same time apart: process 4321 uses
        // kalvo_bench_4321.
        code_ = u"kalvo_bench_%1"_s.arg(QCoreApplication::applicationPid());
        // Process ids recur, so an earlier run may have left a database of this name, which would
        // be in the way of create().
        db::DropDatabase(app_->settings().accountSetConnection(code_));
        app_->accountSets().create(u"测试帐套"_s, code_, kPassword);
        app_->accountSets().enable(u"测试帐套"_s);
    }
    if (const QString refusal = app_->startUp(); !refusal.isEmpty())
        throw std::runtime_error("the server did not start: " + refusal.toStdString());
    // On SQLite this is the first time code_ is set; accountSet() depends on it from here on.
    code_ = app_->settings().enabledAccountSet()->code;
    // Has to precede logIn(), which sends this same password.
    server::SetOperatorPassword(app_->settings(), {}, kSuperUser, kPassword);
    identity_ = std::make_unique<remote::TlsIdentity>(remote::LoadOrCreateTlsIdentity(data));
    thread_ = std::make_unique<remote::ServerThread>(*identity_, app_->sessionFactory());
    client_ = logIn();
}

namespace {

std::unique_ptr<remote::Client> LogInWith(quint16 port, remote::TrustStore trust)
{
    auto client = std::make_unique<remote::Client>(std::move(trust));
    client->connectTo(u"127.0.0.1"_s, port);
    if (client->call(u"login"_s, {kSuperUser, kPassword}) != u"true")
        throw std::runtime_error("the login failed");
    client->call(u"setparam"_s, {WritePipeList({kSuperUser, u"2026-12-14"_s})});
    return client;
}

} // namespace

std::unique_ptr<remote::Client> LogInTo(quint16 port, const QString &certificateFile)
{
    return LogInWith(port, remote::TrustStore::OnlyCertificateFile(certificateFile));
}

std::unique_ptr<remote::Client> BenchServer::logIn() const
{
    return LogInWith(thread_->port(), remote::TrustStore::Only(identity_->certificate));
}

QString BenchServer::certificateFile() const
{
    return dataFolder() + u"/server.crt"_s;
}

BenchServer::~BenchServer()
{
    client_.reset();
    thread_.reset();
    // Read while app_ still exists, since accountSet() asks its settings; the copy is what the
    // drop below uses.
    const db::ConnectionSettings set = accountSet();
    app_.reset();
    if (set.engine != db::Engine::PostgreSQL)
        return;
    // An exception leaving a destructor would end the process, so a failed drop is swallowed.
    try {
        db::DropDatabase(set);
    } catch (const std::exception &) {
        // A database still busy stays; its name is not used again by this process.
    }
}

db::ConnectionSettings BenchServer::accountSet() const
{
    return app_->settings().accountSetConnection(code_);
}

} // namespace kalvo::bench
