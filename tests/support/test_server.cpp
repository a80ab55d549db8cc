#include "tests/support/test_server.h"

#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/database_admin.h"
#include "platform/db/dialect.h"
#include "platform/remote/tls_identity.h"
#include "server/accountset/account_sets.h"
#include "server/accountset/set_ownership.h"
#include "server/server_admin.h"
#include "server/settings/server_settings.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <atomic>

using namespace Qt::StringLiterals;

namespace kalvo::test {
namespace {

// The folders and files of the server's first start: the data folder with
// the default account set on SQLite, 超级用户's password and the TLS
// identity, and the folders beside it.
void StartServerIn(const QString &dataFolder)
{
    db::EnsureDataFolders(dataFolder);
    server::ServerApp app(dataFolder);
    app.startUp();
    server::SetOperatorPassword(app.settings(), {}, u"超级用户"_s, kTestPassword);
    remote::LoadOrCreateTlsIdentity(dataFolder);
}

// Copies what the folder `from` holds into the folder `to`, with the
// folders' and files' permissions.
void CopyEntries(const QString &from, const QString &to)
{
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir()) {
            QDir().mkdir(target);
            QFile::setPermissions(target, entry.permissions());
            CopyEntries(entry.filePath(), target);
        } else if (!QFile::copy(entry.filePath(), target)) {
            throw std::runtime_error("cannot copy " + entry.filePath().toStdString());
        }
    }
}

// This build of the test program: a key of its path, and its time. What a
// test program makes once for all its tests is kept under the key and the
// time, and goes when another build of it comes.
struct ProgramBuild {
    QString key;
    QString time;
};

ProgramBuild ThisBuild()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return {u"%1_%2"_s.arg(program.fileName()).arg(qHash(program.absoluteFilePath(), 0), 0, 16),
            QString::number(program.lastModified().toMSecsSinceEpoch())};
}

// Holds the lock of `what` of this build's key, among test programs running at once.
class MakingLock
{
public:
    explicit MakingLock(const QString &what)
        : lock_(QDir::tempPath() + u"/kalvo-test-%1-%2.lock"_s.arg(ThisBuild().key, what))
    {
        lock_.setStaleLockTime(0);
        lock_.lock();
    }

private:
    QLockFile lock_;
};

// The first start on SQLite, made once per build of the test program and
// copied for each test: making the account set takes about a second,
// copying it a few milliseconds.
QString FirstStartOnSqlite()
{
    const ProgramBuild build = ThisBuild();
    const QString root = QDir::tempPath() + u"/kalvo-test-first-starts/"_s;
    const QString made = root + build.key + u'-' + build.time;
    QDir().mkpath(root);
    MakingLock lock(u"first-start"_s);
    if (QFileInfo::exists(made))
        return made;
    for (const QString &earlier : QDir(root).entryList({build.key + u"-*"_s}, QDir::Dirs))
        QDir(root + earlier).removeRecursively();
    const QString making = made + u".making"_s;
    QDir(making).removeRecursively();
    StartServerIn(making + u"/data"_s);
    if (!QDir().rename(making, made))
        throw std::runtime_error("cannot name the first start " + made.toStdString());
    return made;
}

db::ConnectionSettings OnPostgres(const QString &database)
{
    db::ConnectionSettings settings = *PostgresServer();
    settings.database = database;
    return settings;
}

// The tests' PostgreSQL server, as a server's settings name it.
server::DatabaseServer PostgresDatabaseServer()
{
    const db::ConnectionSettings pg = *PostgresServer();
    return {db::Engine::PostgreSQL, pg.host, pg.port, pg.user, pg.password};
}

// A new account set on PostgreSQL, made once per build of the test program
// as a database never opened by a server (so that the first server to open
// a copy puts its own guard in place) and copied by PostgreSQL for each test.
QString NewSetOnPostgres()
{
    const ProgramBuild build = ThisBuild();
    const QString prefix = u"kalvo_new_%1_"_s.arg(qHash(build.key, 0), 0, 16);
    const QString made = prefix + build.time;
    MakingLock lock(u"new-set"_s);
    db::Connection maintenance(OnPostgres(u"postgres"_s));
    const db::RowSet databases =
        maintenance.query(u"SELECT datname FROM pg_database WHERE datname LIKE ?"_s, {prefix + u'%'});
    bool there = false;
    for (const db::Row &database : databases) {
        there = there || database.text(0) == made;
        if (database.text(0) != made)
            db::DropDatabase(OnPostgres(database.text(0)));
    }
    if (!there) {
        QTemporaryDir folder;
        const QString data = folder.filePath(u"data"_s);
        db::EnsureDataFolders(data);
        server::ServerSettings settings(data);
        settings.saveDatabaseServer(PostgresDatabaseServer());
        server::AccountSets sets(settings);
        if (const QString refusal = sets.create(made, made, kTestPassword); !refusal.isEmpty())
            throw std::runtime_error("cannot make the new set: " + refusal.toStdString());
    }
    return made;
}

// Turns a copied first start to PostgreSQL: its default set on SQLite goes,
// and a copy of the new set, of a code of its own, is the enabled set.
void MoveToPostgres(server::ServerSettings &settings)
{
    db::DropDatabase(settings.accountSetConnection(server::kDefaultSetCode));
    settings.removeAccountSet(server::kDefaultSetName);
    settings.saveDatabaseServer(PostgresDatabaseServer());
    static std::atomic<int> counter{0};
    const QString code = u"kalvo_set_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++counter);
    db::DropDatabase(settings.accountSetConnection(code));
    db::Connection(OnPostgres(u"postgres"_s))
        .executeDirect(u"CREATE DATABASE %1 TEMPLATE %2"_s.arg(db::QuoteIdentifier(code),
                                                               db::QuoteIdentifier(NewSetOnPostgres())));
    server::MarkAsOurs(settings, settings.accountSetConnection(code)); // a copy made from a template has no mark
    settings.addAccountSet({u"测试帐套"_s, code, false});
    settings.enableAccountSet(u"测试帐套"_s);
}

} // namespace

// Both engines start from a copy of the first start on SQLite (its settings
// database, filled from the layout rows, and its TLS identity), which takes
// milliseconds where making them takes about a second.
TestServer::TestServer(db::Engine engine) : dataFolder_(folder_.filePath(u"data"_s))
{
    CopyEntries(FirstStartOnSqlite(), folder_.path());
    db::EnsureDataFolders(dataFolder_);
    app_ = std::make_unique<server::ServerApp>(dataFolder_);
    if (engine == db::Engine::PostgreSQL)
        MoveToPostgres(app_->settings());
    app_->startUp(); // the copy holds 超级用户's password already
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
    client->connectTo(u"127.0.0.1"_s, port());
    return client;
}

std::unique_ptr<remote::Client> TestServer::logIn(const QString &user, const QString &password,
                                                  const QString &date) const
{
    auto client = connect();
    const QString reply = client->call(u"login"_s, {user, password});
    if (reply != reply::kTrue)
        throw remote::RemoteError(remote::ErrorKind::Refused, reply);
    client->call(u"setparam"_s, {WritePipeList({user, date})});
    return client;
}

} // namespace kalvo::test
