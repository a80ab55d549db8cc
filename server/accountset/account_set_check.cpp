#include "server/accountset/account_set_check.h"

#include "platform/db/connection.h"
#include "platform/db/schema.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// A set found fit: the identity of its database then, and the column lists read.
struct FitSet {
    QString identity;
    QHash<QString, QList<db::Column>> columns;
};

QMutex gMutex;
QHash<QString, FitSet> gFitSets; // by set code

// Which database `db` has open, so that a set made again under its code is told apart.
QString DatabaseIdentity(db::Connection &db)
{
    const db::ConnectionSettings &settings = db.settings();
    if (db.engine() == db::Engine::SQLite) {
        // An inode freed by a removed file may be handed to the next one: its birth time tells them apart.
        struct stat file {};
        if (::stat(QFile::encodeName(settings.database).constData(), &file) != 0)
            return {};
        const QDateTime born = QFileInfo(settings.database).birthTime();
        return u"%1:%2@%3"_s.arg(file.st_dev).arg(file.st_ino).arg(born.isValid() ? born.toMSecsSinceEpoch() : 0);
    }
    const db::RowSet rows = db.query(u"SELECT oid FROM pg_database WHERE datname = current_database()"_s);
    return u"%1:%2/%3"_s.arg(settings.host).arg(settings.port).arg(rows.isEmpty() ? 0 : rows.first().integer(0));
}

} // namespace

QStringList CheckAccountSet(db::Connection &db, const QString &code)
{
    const QString identity = DatabaseIdentity(db);
    {
        const QMutexLocker lock(&gMutex);
        const auto it = gFitSets.constFind(code);
        if (!identity.isEmpty() && it != gFitSets.constEnd() && it->identity == identity) {
            db.adoptColumns(it->columns);
            return {};
        }
    }
    const QStringList missing = db::MissingSchemaParts(db, db::AccountSetSchema());
    if (!missing.isEmpty())
        return missing;
    const QMutexLocker lock(&gMutex);
    gFitSets.insert(code, {identity, db.knownColumns()});
    return {};
}

} // namespace kalvo::server
