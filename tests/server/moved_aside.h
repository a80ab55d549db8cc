#pragma once
// Where the databases of account sets went when a creation or a deletion
// moved them aside: "<code>_<time>.gdb" in the backup folder on SQLite,
// databases "<code>_<time>" on PostgreSQL.

#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "server/settings/server_settings.h"

#include <QDir>

namespace kalvo::test {

// The databases on the settings' PostgreSQL server whose names start with `prefix`.
inline QList<db::ConnectionSettings> PostgresDatabasesStartingWith(const server::ServerSettings &settings,
                                                                   const QString &prefix)
{
    QList<db::ConnectionSettings> found;
    db::Connection maintenance(settings.accountSetConnection(QStringLiteral("postgres")));
    for (const db::Row &row : maintenance.query(
             QStringLiteral("SELECT datname FROM pg_database WHERE left(datname, ?) = ?"), {prefix.size(), prefix}))
        found << settings.accountSetConnection(row.text(0));
    return found;
}

// The databases of the set `code` moved aside.
inline QList<db::ConnectionSettings> MovedAside(const server::ServerSettings &settings, const QString &code)
{
    if (settings.databaseServer().engine == db::Engine::PostgreSQL)
        return PostgresDatabasesStartingWith(settings, code + u'_');
    QList<db::ConnectionSettings> moved;
    const QDir backup(db::AutoBackupFolder(settings.dataFolder()));
    for (const QString &file : backup.entryList({code + QStringLiteral("_*.gdb")}, QDir::Files))
        moved << db::ConnectionSettings{db::Engine::SQLite, backup.filePath(file)};
    return moved;
}

} // namespace kalvo::test
