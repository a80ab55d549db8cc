#include "platform/db/database_admin.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/guard_role.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

// An SQLite database is its file and, while open or after a crash, the
// write-ahead log and its index beside it.
const QString kSqliteFiles[] = {QString(), u"-wal"_s, u"-shm"_s};

ConnectionSettings MaintenanceSettings(const ConnectionSettings &settings)
{
    ConnectionSettings maintenance = settings;
    maintenance.database = u"postgres"_s;
    return maintenance;
}

// A connection to the PostgreSQL server's maintenance database that waits
// until no other connection makes, renames, drops or looks up a database:
// the statement of a process killed meanwhile runs on to its end on the
// server, and what it did must be there before the next one looks. It waits
// as long as that takes (a restore's rename waits for the sessions it ended).
std::unique_ptr<Connection> Administering(const ConnectionSettings &settings)
{
    auto c = std::make_unique<Connection>(MaintenanceSettings(settings));
    c->executeDirect(u"SET lock_timeout = 0"_s);
    c->executeDirect(u"SELECT pg_advisory_lock(hashtext('kalvo: databases made, renamed and dropped'))"_s);
    return c;
}

bool ExistsOn(Connection &administering, const QString &name)
{
    return !administering.query(u"SELECT 1 FROM pg_database WHERE datname = ?"_s, {name}).isEmpty();
}

// Ends the sessions on `database` that this role may end (those of a killed
// process too); a statement that needs the database alone then waits for them to go.
void EndSessionsOn(Connection &administering, const QString &database)
{
    administering.query(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? "
                        "AND pid <> pg_backend_pid() AND backend_type = 'client backend' "
                        "AND pg_has_role(usesysid, 'USAGE')"_s,
                        {database});
}

QString RenameStatement(const QString &name, const QString &newName)
{
    return u"ALTER DATABASE %1 RENAME TO %2"_s.arg(QuoteIdentifier(name), QuoteIdentifier(newName));
}

// Puts what the system holds of a file or of a folder's entries on the disk.
void Sync(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw DbError(ErrorKind::Statement, u"cannot write %1 to the disk"_s.arg(path));
}

void RenameSqliteFiles(const QString &path, const QString &newPath)
{
    if (DatabaseOrItsFilesExist({Engine::SQLite, newPath}))
        throw DbError(ErrorKind::Constraint, u"database exists already: %1"_s.arg(newPath));
    for (const QString &suffix : kSqliteFiles) {
        if (!QFileInfo::exists(path + suffix))
            continue;
        Sync(path + suffix);
        if (!QFile::rename(path + suffix, newPath + suffix))
            throw DbError(ErrorKind::Statement, u"cannot move %1 to %2"_s.arg(path + suffix, newPath + suffix));
    }
    Sync(QFileInfo(newPath).absolutePath());
    Sync(QFileInfo(path).absolutePath());
}

} // namespace

bool DatabaseExists(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::SQLite)
        return QFileInfo(settings.database).isFile();
    return ExistsOn(*Administering(settings), settings.database);
}

bool DatabaseOrItsFilesExist(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::PostgreSQL)
        return DatabaseExists(settings);
    for (const QString &suffix : kSqliteFiles)
        if (QFileInfo::exists(settings.database + suffix))
            return true;
    return false;
}

void TryServer(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::PostgreSQL)
        Connection c(MaintenanceSettings(settings));
}

void CreateEmptyDatabase(const ConnectionSettings &settings)
{
    const DbError exists(ErrorKind::Constraint, u"database exists already: %1"_s.arg(settings.database));
    if (settings.engine == Engine::SQLite) {
        if (DatabaseExists(settings))
            throw exists;
        ConnectionSettings create = settings;
        create.createIfMissing = true;
        Connection c(create);
        return;
    }
    const auto c = Administering(settings);
    if (ExistsOn(*c, settings.database))
        throw exists;
    c->executeDirect(
        u"CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0"_s.arg(QuoteIdentifier(settings.database)));
}

void RenameDatabase(const ConnectionSettings &settings, const QString &newName)
{
    if (settings.engine == Engine::SQLite) {
        RenameSqliteFiles(settings.database, newName);
        return;
    }
    Administering(settings)->executeDirect(RenameStatement(settings.database, newName));
}

void SwapDatabases(const ConnectionSettings &settings, const QString &replacement, const QString &aside)
{
    const auto c = Administering(settings);
    EndSessionsOn(*c, settings.database);
    EndSessionsOn(*c, replacement);
    Transaction swap(*c);
    c->executeDirect(RenameStatement(settings.database, aside));
    c->executeDirect(RenameStatement(replacement, settings.database));
    swap.commit();
}

void DropDatabase(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::SQLite) {
        for (const QString &suffix : kSqliteFiles)
            QFile::remove(settings.database + suffix);
        return;
    }
    // DROP DATABASE stops autovacuum there and waits for the ended sessions
    // to go. (WITH (FORCE) would do both, but PostgreSQL 15 refuses it to a
    // role that is no superuser while autovacuum works in the database.)
    const auto c = Administering(settings);
    EndSessionsOn(*c, settings.database);
    c->executeDirect(u"DROP DATABASE IF EXISTS %1"_s.arg(QuoteIdentifier(settings.database)));
    DropGuardRole(*c, settings.database);
}

QString DatabaseComment(const ConnectionSettings &settings)
{
    const RowSet rows = Administering(settings)->query(
        u"SELECT COALESCE(shobj_description(oid, 'pg_database'), '') FROM pg_database WHERE datname = ?"_s,
        {settings.database});
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

void CommentDatabase(const ConnectionSettings &settings, const QString &comment)
{
    Administering(settings)->executeDirect(
        u"COMMENT ON DATABASE %1 IS %2"_s.arg(QuoteIdentifier(settings.database), QuoteLiteral(comment)));
}

ConnectionCapacity ReadConnectionCapacity(const ConnectionSettings &settings)
{
    Connection c(MaintenanceSettings(settings));
    const RowSet rows = c.query(u"SELECT current_setting('max_connections')::int - "
                                "current_setting('superuser_reserved_connections')::int, "
                                "(SELECT COUNT(*) FROM pg_stat_activity WHERE backend_type = 'client backend' "
                                "AND pid <> pg_backend_pid())"_s);
    return {int(rows.first().integer(0)), int(rows.first().integer(1))};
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
        if (key == u"host")
            settings.host = value;
        else if (key == u"port")
            settings.port = value.toInt();
        else if (key == u"user")
            settings.user = value;
        else if (key == u"password")
            settings.password = value;
    }
    return settings;
}

} // namespace kalvo::db
