#include "platform/db/database_admin.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/guard_role.h"

#include <QFile>
#include <QFileInfo>

namespace kalvo::db {
namespace {

ConnectionSettings MaintenanceSettings(const ConnectionSettings &settings)
{
    ConnectionSettings maintenance = settings;
    maintenance.database = QStringLiteral("postgres");
    return maintenance;
}

} // namespace

bool DatabaseExists(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::SQLite)
        return QFileInfo(settings.database).isFile();
    Connection c(MaintenanceSettings(settings));
    return !c.query(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {settings.database}).isEmpty();
}

void TryServer(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::PostgreSQL)
        Connection c(MaintenanceSettings(settings));
}

void CreateEmptyDatabase(const ConnectionSettings &settings)
{
    if (DatabaseExists(settings))
        throw DbError(ErrorKind::Constraint, QStringLiteral("database exists already: %1").arg(settings.database));
    if (settings.engine == Engine::SQLite) {
        ConnectionSettings create = settings;
        create.createIfMissing = true;
        Connection c(create);
        return;
    }
    Connection c(MaintenanceSettings(settings));
    c.executeDirect(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                        .arg(QuoteIdentifier(settings.database)));
}

void RenameDatabase(const ConnectionSettings &settings, const QString &newName)
{
    Connection c(MaintenanceSettings(settings));
    c.executeDirect(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                        .arg(QuoteIdentifier(settings.database), QuoteIdentifier(newName)));
}

void DropDatabase(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::SQLite) {
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(settings.database + QLatin1String(suffix));
        return;
    }
    Connection c(MaintenanceSettings(settings));
    c.executeDirect(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QuoteIdentifier(settings.database)));
    DropGuardRole(c, settings.database);
}

std::optional<ConnectionSettings> PostgresServerNamedBy(const QString &spec)
{
    if (spec.isEmpty())
        return std::nullopt;
    ConnectionSettings settings;
    settings.engine = Engine::PostgreSQL;
    for (const QString &item : spec.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype at = item.indexOf(u'=');
        const QString key = item.left(at), value = item.mid(at + 1);
        if (key == QLatin1String("host"))
            settings.host = value;
        else if (key == QLatin1String("port"))
            settings.port = value.toInt();
        else if (key == QLatin1String("user"))
            settings.user = value;
        else if (key == QLatin1String("password"))
            settings.password = value;
    }
    return settings;
}

} // namespace kalvo::db
