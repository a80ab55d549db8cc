#include "platform/db/settings_database.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/shipped_rows.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace kalvo::db {
namespace {

void FillSettingsDatabase(Connection &connection)
{
    {
        Transaction transaction(connection);
        CreateSchema(connection, SettingsSchema());
        transaction.commit();
    }
    DeliverShippedRows(connection, ShippedRows(), {});
}

// Builds "health" aside and renames it into place, so a failure never leaves a
// half-filled database; when another program was quicker, its file stays.
void BuildSettingsDatabase(const QString &path)
{
    ConnectionSettings settings;
    settings.database = path + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    settings.createIfMissing = true;
    QFile::remove(settings.database);
    {
        Connection building(settings);
        FillSettingsDatabase(building);
        building.executeDirect(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    const bool placed = QFile::rename(settings.database, path);
    QFile::remove(settings.database);
    if (!placed && !QFileInfo::exists(path))
        throw DbError(ErrorKind::Connection, QStringLiteral("cannot create %1").arg(path));
}

// Delivers the shipped rows to `health` once per process: the programs open
// "health" for every settings read, and the rows cannot change while they run.
void DeliverOnce(Connection &health, const QString &path)
{
    static QMutex lock;
    static QSet<QString> delivered;
    QMutexLocker locker(&lock);
    if (delivered.contains(path))
        return;
    DeliverShippedRows(health, ShippedRows(), KeysDeliveredBeforeLedger());
    delivered.insert(path);
}

} // namespace

QString SettingsDatabasePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/health.db");
}

QStringList LayoutTables()
{
    return {QStringLiteral("writeset"), QStringLiteral("readset"), QStringLiteral("printset"),
            QStringLiteral("databaseset")};
}

std::unique_ptr<Connection> OpenSettingsDatabase(const QString &dataFolder)
{
    const QString path = SettingsDatabasePath(dataFolder);
    if (!QFileInfo::exists(path))
        BuildSettingsDatabase(path);
    ConnectionSettings settings;
    settings.database = path;
    auto health = std::make_unique<Connection>(settings);
    DeliverOnce(*health, QFileInfo(path).absoluteFilePath());
    return health;
}

} // namespace kalvo::db
