/*
 * Keeps one server connection and two local databases and hands them to the rest of the client.
 * Calls by name go through call, which may rebuild a lost connection once before login; open,
 * execute and apply go straight to the server object and let its errors through. callOnce watches
 * the replies to login and setzt, so that loggedIn_ and chosenSet_ describe the session that
 * reconnect has to restore. Dbsetdata and Dbywdata throw until openLocalDatabases has run.
 */
#include "client/core/tdata.h"

#include "client/core/scratch_database.h"
#include "client/core/server_unreachable.h"
#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/settings_database.h"
#include "platform/remote/client.h"
#include "platform/remote/remote_error.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

db::Connection &Opened(const std::unique_ptr<db::Connection> &connection, const char *name)
{
    if (!connection)
        throw db::DbError(db::ErrorKind::Connection, u"本地数据库 %1 没有打开。"_s.arg(QLatin1String(name)));
    return *connection;
}

} // namespace

Tdata::Tdata(QString dataFolder, remote::TrustStore trust)
    : dataFolder_(std::move(dataFolder)), server_(std::make_unique<remote::Client>(std::move(trust)))
{}

Tdata::~Tdata() = default;

void Tdata::openLocalDatabases()
{
    if (!db::EnsureDataFolders(dataFolder_))
        throw db::DbError(db::ErrorKind::Connection, u"无法建立数据文件夹 %1。"_s.arg(dataFolder_));
    settings_ = db::OpenSettingsDatabase(dataFolder_);
    // Opening the scratch database takes the settings connection, so the settings must be opened
    // first.
    scratch_ = OpenScratchDatabase(dataFolder_, *settings_);
}

db::Connection &Tdata::Dbsetdata()
{
    return Opened(settings_, "health");
}

db::Connection &Tdata::Dbywdata()
{
    return Opened(scratch_, "truth");
}

void Tdata::connectToServer(const QString &server, quint16 port)
{
    serverName_ = server;
    port_ = port;
    // A new connection has neither login nor account set. Both are reset before the attempt, so
    // they hold nothing stale when it fails.
    loggedIn_ = false;
    chosenSet_.clear();
    try {
        server_->connectTo(server, port);
    } catch (const remote::RemoteError &e) {
        if (e.certificateChange())
            throw;
        throw ServerUnreachable(e.message());
    }
}

void Tdata::disconnectFromServer()
{
    server_->close();
}

bool Tdata::connectedToServer() const
{
    return server_->isConnected();
}

QString Tdata::call(const QString &method, const QStringList &args)
{
    try {
        return callOnce(method, args);
    } catch (const remote::RemoteError &e) {
        // reconnect restores the account set but not a login, so after a login the error goes to
        // the caller. An empty server name means there is nothing to connect to again.
        if (loggedIn_ || e.kind() != remote::ErrorKind::Lost || serverName_.isEmpty())
            throw;
    }
    reconnect();
    return callOnce(method, args);
}

QString Tdata::callOnce(const QString &method, const QStringList &args)
{
    const QString reply = server_->call(method, args);
    if (reply != reply::kTrue)
        return reply;
    if (method == u"login") {
        loggedIn_ = true;
    } else if (method == u"setzt") {
        chosenSet_ = args.value(0);
        loggedIn_ = false; // another set has operators of its own
    }
    return reply;
}

void Tdata::reconnect()
{
    // connectToServer clears chosenSet_, so the set is copied first. callOnce then chooses it
    // again without the retry of call, so a second loss ends in an error, not in another
    // reconnect.
    const QString set = chosenSet_;
    server_->close();
    connectToServer(serverName_, port_);
    if (!set.isEmpty())
        callOnce(u"setzt"_s, {set});
}

db::RowSet Tdata::open(int provider, const QString &sql)
{
    return server_->open(provider, sql);
}

qint64 Tdata::execute(int provider, const QString &sql)
{
    return server_->execute(provider, sql);
}

remote::ApplyResult Tdata::apply(int provider, const remote::ApplyRequest &request)
{
    return server_->apply(provider, request);
}

} // namespace kalvo::client
