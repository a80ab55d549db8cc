#include "server/accountset/set_ownership.h"

#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "server/settings/server_settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <QUuid>
#include <chrono>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kAnotherInstallation =
    u"帐套“%1”的数据库不是本服务器的安装建立的，本服务器不使用它；确认要接管它，请运行 server --adopt-set %1。"_s;
const QString kServedElsewhere = u"帐套“%1”正由另一个服务器使用，本服务器不能同时使用它。"_s;
// How long a start waits for the lock of a killed server's connection to go.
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

// Whether the connection now holds the lock of serving `database`.
bool TakeServingLock(db::Connection &holder, const QString &database)
{
    return holder.query(u"SELECT pg_try_advisory_lock(hashtext('kalvo: served set'), hashtext(?))"_s, {database})
        .first()
        .value(0)
        .toBool();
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

ServedSets::ServedSets(ServerSettings &settings) : settings_(settings) {}

ServedSets::~ServedSets() = default;

QString ServedSets::claim(const QString &code)
{
    QMutexLocker locker(&lock_);
    const db::ConnectionSettings database = settings_.accountSetConnection(code);
    if (held_.contains(code) || !IsPostgres(database) || !db::DatabaseExists(database))
        return {}; // a missing database is told where the set is opened
    if (db::DatabaseComment(database) != Mark(InstallationId(settings_)))
        return kAnotherInstallation.arg(code);
    db::ConnectionSettings maintenance = database;
    maintenance.database = u"postgres"_s;
    auto holder = std::make_shared<db::Connection>(maintenance);
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (!TakeServingLock(*holder, database.database)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return kServedElsewhere.arg(code);
        QThread::msleep(kLockRetryMs);
    }
    held_.insert(code, holder);
    return {};
}

} // namespace kalvo::server
