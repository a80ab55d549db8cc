#pragma once
// The session of one client connection: its account set and database
// connection, its login, and the Iglasses methods and dataset providers it
// serves. Created, used and destroyed on the connection's own thread.

#include "platform/remote/session_handler.h"

#include <QSemaphore>
#include <QString>
#include <memory>
#include <optional>

namespace kalvo {
struct MethodAccess;
}

namespace kalvo::db {
class Connection;
struct GuardOperator;
class GuardedConnection;
class StatementStop;
} // namespace kalvo::db

namespace kalvo::server {

class IglassesTable;
class ServedSets;
class ServerSettings;

// The `userinfo` id of the super user (超级用户): he holds every right, whatever his name, and is never deleted.
inline constexpr qint64 kSuperUserId = 1;

// The database connections that sessions not logged in hold at most, all
// together: such a session opens one only for a call that needs it (the
// login reads userinfo) and closes it when the call ends, so strangers take
// no more of the database's connections than this.
inline constexpr int kPreLoginConnections = 8;

// What a client is told when its session cannot open the enabled account set; the client then ends.
inline const QString kCannotOpenSet = QStringLiteral("帐套设置不正确，系统将自动关闭，请重新进入系统。");

class Tglasses : public remote::SessionHandler
{
public:
    // The session of the connection `peer`, which also counts its logins; it
    // opens only sets that `served` lets this server serve.
    Tglasses(ServerSettings &settings, ServedSets &served, const IglassesTable &methods, const remote::PeerInfo &peer);
    ~Tglasses() override;

    // Opens the enabled account set; false (and the reason logged) when it cannot be opened.
    bool openEnabledAccountSet();

    QString call(const QString &method, const QStringList &args) override;
    void open(int provider, const QString &sql, db::RowSink &rows) override;
    qint64 execute(int provider, const QString &sql) override;
    remote::ApplyResult apply(int provider, const remote::ApplyRequest &request) override;
    bool authenticated() const override { return loggedIn_; }
    // From the transport's thread: the client has gone; its provider statements stop.
    void interrupt() override;

    // Session state read by the methods.
    ServerSettings &settings() { return settings_; }
    quint64 sessionId() const { return sessionId_; }
    // The logged-in operator: his `userinfo` id decides his rights, his name is what documents record.
    qint64 operatorId() const { return operatorId_; }
    const QString &operatorName() const { return operatorName_; }
    bool isSuperUser() const { return loggedIn_ && operatorId_ == kSuperUserId; }
    const QString &workDate() const { return workDate_; }
    const QString &accountSetCode() const { return accountSetCode_; }
    const QString &accountSetName() const { return accountSetName_; }
    bool loggedIn() const { return loggedIn_; }

    // The account-set database of this connection, opened again on use after
    // closeDatabase(): the plain connection of the server's methods, and the
    // guarded one that runs the clients' provider statements.
    db::Connection &db();
    db::Connection &providerDb();
    void closeDatabase();

    // Switches to another account set; false (nothing changed) when its
    // settings are wrong. When its database server cannot be reached or its
    // disk is full, nothing changes either and RemoteError (ServerError) says so.
    bool switchAccountSet(const QString &code, const QString &name);
    // Logs the operator in, unless the server's bounds of logged-in
    // connections forbid it: then the session is not logged in, and the
    // refusal to show is answered.
    QString logIn(qint64 operatorId, const QString &operatorName);
    void setWorkDate(const QString &date) { workDate_ = date; }
    const QHostAddress &peerAddress() const { return peerAddress_; }
    // The folder of this session's copy of its account set for a backup
    // ("../snapshot/<session number>"); removed when the session ends.
    QString snapshotFolder() const;

    // Whether the logged-in operator holds the right `name`: the super user holds
    // every right without a query; otherwise a `userright` row of his id with
    // `ifhave` "true".
    bool HasRight(const QString &name);

private:
    void requireLogin() const;
    // Empty when the caller may call a method of `access`, else the answer
    // that refuses him; a method for operators needs the login.
    QString refusalOf(const MethodAccess &access);
    // Runs a request; a database connection that it finds lost is dropped
    // after it, to be opened again on the next use (once the set's lock is
    // held again), and a session not logged in keeps none after it. On a set
    // that this server gave up, the session ends instead.
    template <typename Work>
    auto serving(const Work &work);
    bool databaseLost() const;
    // Ends the session on a set that this server serves no more (set_ownership.h), saying why in the log.
    [[noreturn]] void stopServing(const QString &why);

    ServerSettings &settings_;
    ServedSets &served_;
    const IglassesTable &methods_;
    quint64 sessionId_;
    std::optional<QSemaphoreReleaser> preLoginSlot_; // held while db_ is open before the login
    std::unique_ptr<db::Connection> db_;
    std::unique_ptr<db::GuardedConnection> providerDb_;      // declared after db_: it needs db_ to the end
    std::shared_ptr<db::StatementStop> stop_;                // raised when the client has gone
    std::shared_ptr<const db::GuardOperator> guardOperator_; // the logged-in operator, as the provider guard knows him
    qint64 operatorId_ = 0;
    QString operatorName_;
    QString workDate_;
    QString accountSetCode_;
    QString accountSetName_;
    bool loggedIn_ = false;
    QHostAddress peerAddress_;
    remote::LoginAdmission admitLogin_;
};

} // namespace kalvo::server
