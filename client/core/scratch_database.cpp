/*
 * Opens the local SQLite database and builds it first when its file does not exist. Building takes
 * table names from `health`, creates those tables from the account set's schema in a temporary
 * file and renames that into place. An existing file is opened as it is, without comparing its
 * tables with `health` again.
 */
#include "client/core/scratch_database.h"

#include "client/core/memory_table.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QStringList RecordTables(db::Connection &health)
{
    QStringList tables;
    for (const db::Row &row :
         health.query(u"SELECT DISTINCT etname FROM writeset WHERE setname IN ('主表名', '细表名') ORDER BY etname"_s))
        tables << row.text(0);
    return tables;
}

void CreateCopies(db::Connection &scratch, const QStringList &tables)
{
    const db::SchemaDef &schema = db::AccountSetSchema();
    db::Transaction transaction(scratch);
    // A name that the schema does not hold is passed over, so the layouts may name more tables
    // than get created.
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
    // The process id gives each client starting at the same time a temporary file of its own.
    settings.database = path + u".new-%1"_s.arg(QCoreApplication::applicationPid());
    settings.createIfMissing = true;
    QFile::remove(settings.database);
    {
        // The inner block closes this connection before the rename, since Windows does not rename
        // a file that SQLite still holds open.
        db::Connection building(settings);
        CreateCopies(building, RecordTables(health));
        building.executeDirect(u"PRAGMA journal_mode=DELETE"_s);
    }
    // QFile::rename does not overwrite. When another client has placed its file meanwhile, the
    // rename fails, this copy is removed and the other's file is used; only a path that is still
    // missing is an error.
    const bool placed = QFile::rename(settings.database, path);
    QFile::remove(settings.database);
    if (!placed && !QFileInfo::exists(path))
        throw db::DbError(db::ErrorKind::Connection, u"无法建立本地数据库 %1。"_s.arg(path));
}

} // namespace

QString ScratchDatabasePath(const QString &dataFolder)
{
    return dataFolder + u"/truth.db"_s;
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
    scratch->executeDirect(u"PRAGMA synchronous=OFF"_s);
    RegisterMemoryTables(*scratch);
    return scratch;
}

} // namespace kalvo::client
