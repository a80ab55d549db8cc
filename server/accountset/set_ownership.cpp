#include "server/accountset/set_ownership.h"

#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "server/settings/server_command.h"
#include "server/settings/server_settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcOwnership, "kalvo.ownership")

QString AnotherInstallation(const QString &code)
{
    return u"帐套“%1”的数据库不是本服务器的安装建立的，本服务器不使用它；确认要接管它，请运行 %2 --adopt-set %1。"_s
        .arg(code, ServerCommand());
}
const QString kServedElsewhere = u"帐套“%1”正由另一个服务器使用，本服务器不能同时使用它。"_s;
const QString kServedHere = u"帐套“%1”正由这个数据文件夹的服务器使用：先停止服务器（systemctl stop kalvo-server）。"_s;
// How long a start or a command waits for the lock of a killed server's connection to go.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr unsigned long kLockRetryMs = 100;

QString IdFile(const ServerSettings &settings)
{
    return QDir(settings.dataFolder()).filePath(u"installation-id"_s);
}

QString Mark(const QString &installation)
{
    return u"kalvo installation "_s + installation;
}

bool IsPostgres(const db::ConnectionSettings &database)
{
    return database.engine == db::Engine::PostgreSQL;
}

// The sets listed in the folder whose databases carry no id become `installation`'s.
void MarkUnmarkedSets(ServerSettings &settings, const QString &installation)
{
    for (const AccountSetRow &row : settings.accountSets()) {
        const db::ConnectionSettings database = settings.accountSetConnection(row.code);
        if (IsPostgres(database) && db::DatabaseExists(database) && db::DatabaseComment(database).isEmpty())
            db::CommentDatabase(database, Mark(installation));
    }
}

// The data folder on this machine, as the holders of its processes' locks are named.
QString FolderName(const ServerSettings &settings)
{
    const QString place = QSysInfo::machineHostName() + u'\n' + QDir(settings.dataFolder()).canonicalPath();
    return u"kalvo "_s +
           QString::fromLatin1(QCryptographicHash::hash(place.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)) +
           u' ';
}

// This process, as the holders of its locks are named (application_name, at most 63 bytes).
QString ProcessName(const ServerSettings &settings)
{
    return FolderName(settings) + QString::number(QCoreApplication::applicationPid());
}

// A connection of this process to the maintenance database, to hold locks of serving sets.
std::unique_ptr<db::Connection> LockHolder(const ServerSettings &settings, const db::ConnectionSettings &database)
{
    db::ConnectionSettings maintenance = database;
    maintenance.database = u"postgres"_s;
    auto holder = std::make_unique<db::Connection>(maintenance);
    holder->executeDirect(u"SET application_name = "_s + db::QuoteLiteral(ProcessName(settings)));
    return holder;
}

// Whether the connection now holds the lock of serving `database`.
bool TakeServingLock(db::Connection &holder, const QString &database)
{
    return holder.query(u"SELECT pg_try_advisory_lock(hashtext('kalvo: served set'), hashtext(?))"_s, {database})
        .first()
        .value(0)
        .toBool();
}

// Who holds the lock of serving a set: nobody, the connection that asks, another
// connection of this process, another process of this data folder, or anyone else.
enum class Holder { Nobody, Us, ThisProcess, ThisFolder, Another };

// Who holds the lock of serving `database`, seen from `holder`, which does not.
Holder ServingLockHolder(db::Connection &holder, const ServerSettings &settings, const QString &database)
{
    const db::RowSet rows =
        holder.query(u"SELECT a.application_name FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                     "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "
                     "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                     "AND l.classid = hashtext('kalvo: served set')::oid AND l.objid = hashtext(?)::oid"_s,
                     {database});
    if (rows.isEmpty())
        return Holder::Nobody;
    const QString name = rows.first().text(0);
    if (name == ProcessName(settings))
        return Holder::ThisProcess;
    return name.startsWith(FolderName(settings)) ? Holder::ThisFolder : Holder::Another;
}

// Takes the lock of serving `database` on `holder`, waiting up to `wait` while
// a process that `waitFor` names holds it (a server just killed holds it
// until its connection ends); answers who holds it then.
template <typename WaitFor>
Holder TakeWithin(db::Connection &holder, const ServerSettings &settings, const QString &database,
                  std::chrono::milliseconds wait, const WaitFor &waitFor)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (TakeServingLock(holder, database))
            return Holder::Us;
        const Holder other = ServingLockHolder(holder, settings, database);
        if (std::chrono::steady_clock::now() >= deadline)
            return other == Holder::Nobody ? Holder::Another : other; // let go and taken again meanwhile
        if (other != Holder::Nobody && !waitFor(other))
            return other;
        QThread::msleep(kLockRetryMs);
    }
}

// Whether `connection` still answers.
bool Answers(db::Connection &connection)
{
    try {
        connection.executeDirect(u"SELECT 1"_s);
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace

QString InstallationId(ServerSettings &settings)
{
    QFile existing(IdFile(settings));
    if (existing.open(QIODevice::ReadOnly))
        return QString::fromLatin1(existing.readAll().trimmed());
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    MarkUnmarkedSets(settings, id); // before the id is kept, so that a failure is tried again
    QSaveFile file(IdFile(settings));
    if (!file.open(QIODevice::WriteOnly) || file.write(id.toLatin1() + '\n') < 0 || !file.commit())
        throw db::DbError(db::ErrorKind::Storage, u"cannot write "_s + IdFile(settings));
    return id;
}

void MarkAsOurs(ServerSettings &settings, const db::ConnectionSettings &database)
{
    if (IsPostgres(database))
        db::CommentDatabase(database, Mark(InstallationId(settings)));
}

SetHold::SetHold(ServerSettings &settings, const db::ConnectionSettings &database, const QString &code,
                 SetChange change)
{
    if (!IsPostgres(database) || !db::DatabaseExists(database))
        return; // a missing database is told where it is opened
    const QString mark = db::DatabaseComment(database);
    const bool anyMark = change == SetChange::Adoption || (change == SetChange::Leftover && mark.isEmpty());
    if (!anyMark && mark != Mark(InstallationId(settings))) {
        refusal_ = AnotherInstallation(code);
        return;
    }
    holder_ = LockHolder(settings, database);
    const Holder other = TakeWithin(*holder_, settings, database.database, kLockWait,
                                    [](Holder holder) { return holder == Holder::Another; });
    if (other != Holder::Us)
        holder_.reset();
    if (other == Holder::Another)
        refusal_ = kServedElsewhere.arg(code);
    else if (other == Holder::ThisFolder && (change == SetChange::Database || change == SetChange::Leftover))
        refusal_ = kServedHere.arg(code);
}

SetHold::~SetHold() = default;

QString ChangeSetRows(ServerSettings &settings, const QString &code,
                      const std::function<QString(db::Connection &)> &change)
{
    const db::ConnectionSettings database = settings.accountSetConnection(code);
    const SetHold hold(settings, database, code, SetChange::Rows);
    if (!hold.refusal().isEmpty())
        return hold.refusal();
    db::Connection db(database);
    return change(db);
}

ServedSets::ServedSets(ServerSettings &settings) : settings_(settings) {}

ServedSets::~ServedSets() = default;

QString ServedSets::claim(const QString &code)
{
    QMutexLocker locker(&lock_);
    if (held_.contains(code))
        return keep(code) ? QString() : kServedElsewhere.arg(code);
    const db::ConnectionSettings database = settings_.accountSetConnection(code);
    if (!IsPostgres(database) || !db::DatabaseExists(database))
        return {}; // a missing database is told where the set is opened
    if (db::DatabaseComment(database) != Mark(InstallationId(settings_)))
        return AnotherInstallation(code);
    std::shared_ptr<db::Connection> holder = LockHolder(settings_, database);
    const auto wait = givenUp(code) ? std::chrono::milliseconds() : kLockWait; // another server keeps a set given up
    if (TakeWithin(*holder, settings_, database.database, wait, [](Holder) { return true; }) != Holder::Us)
        return kServedElsewhere.arg(code);
    held_.insert(code, holder);
    QMutexLocker given(&givenUpLock_);
    givenUp_.remove(code);
    return {};
}

bool ServedSets::givenUp(const QString &code) const
{
    QMutexLocker locker(&givenUpLock_);
    return givenUp_.contains(code);
}

void ServedSets::checkHeld()
{
    QMutexLocker locker(&lock_);
    for (const QString &code : held_.keys()) {
        try {
            keep(code);
        } catch (const db::DbError &) {
            // the database server does not answer yet: tried again at the next check
        }
    }
}

bool ServedSets::keep(const QString &code)
{
    std::shared_ptr<db::Connection> &holder = held_[code];
    if (holder && Answers(*holder))
        return true;
    if (holder)
        qCWarning(lcOwnership).noquote() << "the connection that held the lock of serving the account set" << code
                                         << "was lost: the lock is taken again once the database server answers";
    holder.reset();
    const db::ConnectionSettings database = settings_.accountSetConnection(code);
    std::shared_ptr<db::Connection> again = LockHolder(settings_, database);
    // The lost connection's backend may not have ended yet, and a command of this folder may hold the lock a moment.
    const Holder other = TakeWithin(*again, settings_, database.database, kLockWait,
                                    [](Holder holder) { return holder != Holder::Another; });
    if (other == Holder::Us) {
        held_.insert(code, again);
        qCInfo(lcOwnership).noquote() << "the lock of serving the account set" << code << "is held again";
        return true;
    }
    if (other != Holder::Another)
        return true; // still this folder's: taken at the next check
    held_.remove(code);
    QMutexLocker given(&givenUpLock_);
    givenUp_.insert(code);
    qCWarning(lcOwnership).noquote() << "the account set" << code
                                     << "is given up: its lock went with a lost connection and another server holds "
                                        "it now:"
                                     << kServedElsewhere.arg(code);
    return false;
}

} // namespace kalvo::server
