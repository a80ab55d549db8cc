/*
 * Carries out one client's requests on the database of its account set. Requests enter through
 * call, open, execute and apply; each runs inside serving(), which first checks that the server
 * still holds the set and afterwards drops connections that were lost or that a session not logged
 * in may not keep. db() and providerDb() open their connections on demand, so a request after such
 * a drop opens them again. Both work from the state that switchAccountSet and logIn leave behind,
 * and a set comes before a login, because switching sets clears the login.
 */
#include "server/session/tglasses.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/guard_role.h"
#include "platform/db/result_bound.h"
#include "platform/db/settings_row.h"
#include "platform/db/statement_limit.h"
#include "platform/remote/protocol.h"
#include "platform/remote/remote_error.h"
#include "server/accountset/account_set_check.h"
#include "server/accountset/account_set_guard.h"
#include "server/accountset/account_set_usage.h"
#include "server/accountset/quantity_mend.h"
#include "server/accountset/set_ownership.h"
#include "server/session/guard_operator.h"
#include "server/session/iglasses.h"
#include "server/session/provider_write_turns.h"
#include "server/session/providers.h"
#include "server/settings/server_settings.h"

#include <QDir>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSemaphore>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcSession, "kalvo.session")

// A failure to open a set that its settings do not explain: its database
// server does not answer, its disk is full, it is locked.
bool IsOutage(const db::DbError &error, const db::ConnectionSettings &settings)
{
    switch (error.kind()) {
    case db::ErrorKind::Storage:
    case db::ErrorKind::Busy: return true;
    // When the server answers, the failed connection is put down to the settings and is no outage.
    case db::ErrorKind::Connection: return !db::ServerAnswers(settings);
    default: return false;
    }
}

// How long a session not logged in waits for a database connection of its own.
constexpr int kPreLoginWaitMs = 10000;

// Takes one of the database connections that sessions not logged in share
// (kPreLoginConnections); refuses the call when none frees in time.
QSemaphoreReleaser TakePreLoginConnection()
{
    // One semaphore for the whole process: with all 8 permits taken, a ninth session waits up to
    // 10 seconds and is then refused as Busy.
    static QSemaphore free(kPreLoginConnections);
    if (!free.tryAcquire(1, kPreLoginWaitMs))
        throw remote::RemoteError(remote::ErrorKind::Busy, reply::kServerBusy);
    // The releaser returns the permit when it is destroyed, so whoever it is moved to decides how
    // long the permit is held.
    return QSemaphoreReleaser(free);
}

} // namespace

Tglasses::Tglasses(ServerSettings &settings, ServedSets &served, const IglassesTable &methods,
                   const remote::PeerInfo &peer)
    : settings_(settings),
      served_(served),
      methods_(methods),
      sessionId_(peer.connectionId),
      stop_(std::make_shared<db::StatementStop>()),
      peerAddress_(peer.address),
      admitLogin_(peer.admitLogin)
{}

// The members go after this body in reverse order of declaration: providerDb_ before the db_ it
// needs, and the pre-login slot last of the three.
Tglasses::~Tglasses()
{
    AccountSetUsage::Close(sessionId_);
    QDir(snapshotFolder()).removeRecursively();
}

QString Tglasses::snapshotFolder() const
{
    return db::SnapshotFolder(settings_.dataFolder()) + u'/' + QString::number(sessionId_);
}

// Runs outside serving(), so the connection it opens stays open until the first request ends
// without a login.
bool Tglasses::openEnabledAccountSet()
{
    const auto enabled = settings_.enabledAccountSet();
    if (enabled && switchAccountSet(enabled->code, enabled->name))
        return true;
    qCWarning(lcSession).noquote() << "connection" << sessionId_ << kCannotOpenSet;
    return false;
}

bool Tglasses::switchAccountSet(const QString &code, const QString &name)
{
    const db::ConnectionSettings settings = settings_.accountSetConnection(code);
    if (!loggedIn_)
        closeDatabase(); // one shared connection at a time: two could wait for each other
    // Declared outside the try, so a connection given up on failure closes before its permit is
    // returned.
    QSemaphoreReleaser slot = TakePreLoginConnection(); // the session is not logged in afterwards
    try {
        // Claimed before the connection is opened, so the checks and repairs below never run on a
        // set that this server may not serve. An empty answer means the claim holds.
        if (const QString refusal = served_.claim(code); !refusal.isEmpty()) {
            qCWarning(lcSession).noquote() << "connection" << sessionId_ << refusal;
            return false;
        }
        // Kept in a local until everything has passed: a logged-in session goes on with its old
        // db_ if a step below fails.
        auto connection = std::make_unique<db::Connection>(settings);
        const QStringList missing = CheckAccountSet(*connection, code);
        if (!missing.isEmpty()) {
            qCWarning(lcSession).noquote() << "account set" << code << "lacks" << missing.join(u',');
            return false;
        }
        EnsureAccountSetGuard(*connection);
        if (const int mended = MendQuantities(*connection); mended > 0)
            qCInfo(lcSession).noquote() << "account set" << code << "had" << mended
                                        << "stock or lending rows with a quantity off its decimals: mended";
        // This also drops providerDb_, which was built on the old db_. The permit for the new
        // connection is still in the local slot, so it is not released here.
        closeDatabase();
        db_ = std::move(connection);
    } catch (const db::DbError &e) {
        qCWarning(lcSession).noquote() << "account set" << code << "cannot be opened:" << e.message();
        // An outage is thrown so that the client hears of it; any other DbError only answers
        // false, with the reason in the log.
        if (IsOutage(e, settings))
            throw remote::RemoteError(remote::ErrorKind::ServerError, db::FailureText(e.kind()));
        return false;
    }
    // From here the permit lives as long as db_, until closeDatabase() or an admitted login
    // returns it.
    preLoginSlot_ = std::move(slot);
    accountSetCode_ = code;
    accountSetName_ = name;
    // When the switch happens within call(), the guard in serving() sees this flag down and closes
    // the new connection as the call ends; the next use of db() opens it again by accountSetCode_.
    loggedIn_ = false; // operators belong to an account set
    operatorId_ = 0;
    operatorName_.clear();
    AccountSetUsage::Open(sessionId_, code);
    return true;
}

db::Connection &Tglasses::db()
{
    if (!db_) {
        // The permit stays local until the connection stands, so an exception below returns it. A
        // logged-in session takes none.
        std::optional<QSemaphoreReleaser> slot;
        if (!loggedIn_)
            slot.emplace(TakePreLoginConnection());
        const db::ConnectionSettings database = settings_.accountSetConnection(accountSetCode_);
        if (database.engine == db::Engine::PostgreSQL) { // its lock may have gone with a restart meanwhile
            // stopServing() throws, so no connection is opened on a set whose claim is refused.
            if (const QString refusal = served_.claim(accountSetCode_); !refusal.isEmpty())
                stopServing(refusal);
        }
        db_ = std::make_unique<db::Connection>(database);
        preLoginSlot_ = std::move(slot);
    }
    return *db_;
}

db::Connection &Tglasses::providerDb()
{
    if (!providerDb_) {
        // Built on db(), which therefore opens first if it was closed, and bound to the operator
        // loaded at login. The statement limit is read at this point, so a newly saved limit takes
        // effect when this connection is next opened.
        providerDb_ = OpenProviderConnection(db(), guardOperator_);
        providerDb_->connection().limitStatements(settings_.statementLimit(), stop_);
        providerDb_->connection().boundResults({.rows = remote::kMaxFrameSize, .value = remote::kMaxValueSize});
    }
    return providerDb_->connection();
}

void Tglasses::interrupt()
{
    // Touches only stop_, which is set once in the constructor; the other members belong to the
    // connection's own thread and have no lock.
    stop_->raise();
}

// Every request passes through here. The result is built before the guard closes anything, and the
// guard also runs when the work throws.
template <typename Work>
auto Tglasses::serving(const Work &work)
{
    if (served_.givenUp(accountSetCode_))
        stopServing(u"this server gave its account set up"_s);
    const auto close = qScopeGuard([this] {
        // Tested after the work, not before: a call that logs the operator in keeps its
        // connection, and one that switches sets loses it.
        if (databaseLost() || !loggedIn_)
            closeDatabase();
    });
    return work();
}

void Tglasses::stopServing(const QString &why)
{
    qCWarning(lcSession).noquote() << "connection" << sessionId_ << "ends:" << why;
    // Closed here because serving() and db() can call this before a guard would do it, and the
    // throw leaves no later chance in this request.
    closeDatabase();
    throw remote::RemoteError(remote::ErrorKind::Lost, kCannotOpenSet);
}

bool Tglasses::databaseLost() const
{
    // Losing either connection counts as losing both, since the provider connection cannot outlive
    // db_.
    return (db_ && db_->lost()) || (providerDb_ && providerDb_->connection().lost());
}

void Tglasses::closeDatabase()
{
    // The order matters: the guarded connection needs db_ to its end, and the permit is returned
    // only once the connection it stands for is closed.
    providerDb_.reset();
    db_.reset();
    preLoginSlot_.reset();
}

QString Tglasses::logIn(qint64 operatorId, const QString &operatorName)
{
    // Operators belong to an account set: the same id in another set is another operator.
    const QString refusal =
        admitLogin_({accountSetCode_ + u'/' + QString::number(operatorId), operatorId == kSuperUserId});
    // A refusal also ends an earlier login of this session: the id falls back to 0 and the name to
    // empty. For admission, operator 7 of the set "common" is counted as "common/7".
    loggedIn_ = refusal.isEmpty();
    operatorId_ = loggedIn_ ? operatorId : 0;
    operatorName_ = loggedIn_ ? operatorName : QString();
    if (loggedIn_)
        preLoginSlot_.reset(); // the connection is the logged-in session's now, within the server's bounds
    // The provider connection runs the statements of whoever is logged in now.
    providerDb_.reset();
    // Loaded after loggedIn_ is set, so if db() has to open a connection here it takes no
    // pre-login permit.
    guardOperator_ =
        loggedIn_ ? std::make_shared<const db::GuardOperator>(LoadGuardOperator(db(), operatorId_)) : nullptr;
    return refusal;
}

void Tglasses::requireLogin() const
{
    if (!loggedIn_)
        remote::Refuse(u"请先登录。"_s);
}

bool Tglasses::HasRight(const QString &name)
{
    if (isSuperUser())
        return true;
    const db::RowSet rows = db().query(u"SELECT userright.ifhave FROM rightinfo, userright "
                                       "WHERE userright.rightid = rightinfo.id "
                                       "AND userright.userid = ? AND rightinfo.name = ?"_s,
                                       {operatorId_, name});
    // No matching row means that the right is not held; otherwise the first row decides.
    return !rows.isEmpty() && rows.first().flag(0);
}

QString Tglasses::call(const QString &method, const QStringList &args)
{
    return serving([&] {
        // The checks go from the method's existence to its argument count to the login, so a
        // method runs only with the number of arguments its contract names.
        const DispatchedMethod *found = methods_.find(method);
        if (!found)
            remote::Refuse(u"服务器没有方法“%1”。"_s.arg(method));
        if (args.size() != found->contract->arguments.size())
            remote::Refuse(u"方法“%1”需要%2个参数。"_s.arg(method).arg(found->contract->arguments.size()));
        if (!found->contract->beforeLogin)
            requireLogin();
        try {
            return found->run(*this, args);
        } catch (const db::SettingNotANumber &wrong) { // met outside a write's transaction
            // The text becomes the method's ordinary answer, not an error of the request.
            return wrong.text();
        }
    });
}

void Tglasses::open(int provider, const QString &sql, db::RowSink &rows)
{
    // The catch stands outside serving(), so the connections have already been dealt with when the
    // error is put into the client's terms.
    try {
        serving([&] {
            requireLogin();
            ProviderOpen(providerDb(), provider, sql, rows);
        });
    } catch (const db::ResultTooLarge &e) {
        qCWarning(lcSession).noquote() << "connection" << sessionId_ << "read no further:" << e.message();
        throw remote::RemoteError(remote::ErrorKind::ServerError, remote::TooLargeText(e.size(), e.bound()));
    }
}

qint64 Tglasses::execute(int provider, const QString &sql)
{
    return serving([&] {
        requireLogin();
        // The turn is a local of this lambda, so it ends before the guard in serving() can close
        // the two connections it was given.
        const ProviderWriteTurn turn(accountSetCode_, operatorId_, *stop_, providerDb(), db());
        return ProviderExecute(providerDb(), provider, sql);
    });
}

remote::ApplyResult Tglasses::apply(int provider, const remote::ApplyRequest &request)
{
    return serving([&] {
        requireLogin();
        // Checked before a turn is taken, so a request that is too large never waits for one.
        // Exactly kMaxAppliedRows changes still pass.
        if (request.changes.size() > remote::kMaxAppliedRows)
            remote::Refuse(u"一次保存的修改太多（%1行），最多%2行，本次操作没有保存。"_s.arg(request.changes.size())
                               .arg(remote::kMaxAppliedRows));
        const ProviderWriteTurn turn(accountSetCode_, operatorId_, *stop_, providerDb(), db());
        return ProviderApply(providerDb(), db(), provider, request);
    });
}

} // namespace kalvo::server
