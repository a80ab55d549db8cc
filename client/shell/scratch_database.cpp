/*
 * Opens the local SQLite file truth.db, building it first when the data folder has none. The names
 * of its tables come from writeset rows read over the health connection, their columns from the
 * account set schema. A file already there is opened as it is, so later changes to writeset or the
 * schema do not reach it.
 */
#include "client/shell/scratch_database.h"

#include "client/shell/rows_table.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace kalvo::client {
namespace {

QStringList RecordTables(db::Connection &health)
{
    QStringList tables;
    for (const db::Row &row : health.query(QStringLiteral(
             "SELECT DISTINCT etname FROM writeset WHERE setname IN ('主表名', '细表名') ORDER BY etname")))
        tables << row.text(0);
    return tables;
}

void CreateCopies(db::Connection &scratch, const QStringList &tables)
{
    const db::SchemaDef &schema = db::AccountSetSchema();
    db::Transaction transaction(scratch);
    // A name the schema does not know is skipped without an error.
    for (const QString &name : tables)
        if (const db::TableDef *table = schema.table(name))
            scratch.executeDirect(db::CreateTableStatement(*table, db::Engine::SQLite));
    transaction.commit();
}

// Builds the file aside and renames it into place, so that a failure never
// leaves a half-made database behind.
void BuildScratchDatabase(const QString &path, db::Connection &health)
{
    db::ConnectionSettings settings;
    // The process id in the name keeps two clients that build at the same time out of each other's
    // file.
    settings.database = path + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    settings.createIfMissing = true;
    // A leftover of an earlier process with the same id would otherwise be opened and built upon.
    QFile::remove(settings.database);
    {
        db::Connection building(settings);
        CreateCopies(building, RecordTables(health));
        // With a rollback journal the committed data is all in the one file that is renamed, with
        // no -wal file beside it. The scope then closes the connection, since Windows does not
        // rename a file held open.
        building.executeDirect(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // QFile::rename does not overwrite. If another client placed its file first, this copy is
    // removed and the other one is used; it is an error only when no file is there at all.
    const bool placed = QFile::rename(settings.database, path);
    QFile::remove(settings.database);
    if (!placed && !QFileInfo::exists(path))
        throw db::DbError(db::ErrorKind::Connection, QStringLiteral("无法建立本地数据库 %1。").arg(path));
}

} // namespace

QString ScratchDatabasePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/truth.db");
}

std::unique_ptr<db::Connection> OpenScratchDatabase(const QString &dataFolder, db::Connection &health)
{
    const QString path = ScratchDatabasePath(dataFolder);
    if (!QFileInfo::exists(path))
        BuildScratchDatabase(path, health);
    db::ConnectionSettings settings;
    settings.database = path;
    auto scratch = std::make_unique<db::Connection>(settings);
    // Nothing here must outlive a crash of the machine: its writes are not synced.
    scratch->executeDirect(QStringLiteral("PRAGMA synchronous=OFF"));
    // SQLite keeps virtual table modules per connection, not in the file, so this is needed at
    // each opening.
    RegisterRowsTables(*scratch);
    return scratch;
}

} // namespace kalvo::client
