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
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

void FillSettingsDatabase(Connection &connection)
{
    {
        Transaction transaction(connection);
        CreateSchema(connection, SettingsSchema());
        transaction.commit();
    }
    DeliverShippedRows(connection, ShippedRows(), {}, ShippedRevisions());
}

// Builds "health" aside and renames it into place, so a failure never leaves a
// half-filled database; when another program was quicker, its file stays.
void BuildSettingsDatabase(const QString &path)
{
    ConnectionSettings settings;
    settings.database = path + u".new-%1"_s.arg(QCoreApplication::applicationPid());
    settings.createIfMissing = true;
    QFile::remove(settings.database);
    {
        Connection building(settings);
        FillSettingsDatabase(building);
        building.executeDirect(u"PRAGMA journal_mode=DELETE"_s);
    }
    const bool placed = QFile::rename(settings.database, path);
    QFile::remove(settings.database);
    if (!placed && !QFileInfo::exists(path))
        throw DbError(ErrorKind::Connection, u"cannot create %1"_s.arg(path));
}

// "缺少表 …" for the first table of the settings schema that is not among
// `tables`; empty when none is missing.
QString LackedTable(const QStringList &tables)
{
    for (const TableDef &table : SettingsSchema().tables)
        if (!tables.contains(table.name, Qt::CaseInsensitive))
            return u"缺少表 %1"_s.arg(table.name);
    return {};
}

// Checks `health` and delivers the shipped rows to it once per process: the
// programs open "health" for every settings read, and neither can change
// while they run.
void CheckAndDeliverOnce(Connection &health, const QString &path)
{
    static QMutex lock;
    static QSet<QString> delivered;
    QMutexLocker locker(&lock);
    if (delivered.contains(path))
        return;
    if (const QString lacked = LackedTable(health.tables()); !lacked.isEmpty())
        throw DamagedSettings(path, lacked);
    DeliverShippedRows(health, ShippedRows(), KeysDeliveredBeforeLedger(), ShippedRevisions());
    delivered.insert(path);
}

const QByteArray kSqliteHeader("SQLite format 3\0", 16);

// What is wrong with the start of the file at `path`, before SQLite touches
// it (opening an empty file would make it a database); empty when nothing is
// or the file cannot be read.
QString HeaderDamage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(kSqliteHeader.size());
    if (header.isEmpty())
        return u"文件是空的"_s;
    return header == kSqliteHeader ? QString() : u"它不是 SQLite 数据库"_s;
}

// The first column of the rows of `sql` on `db`; nullopt when it fails.
std::optional<QStringList> Texts(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    QStringList texts;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        texts << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return step == SQLITE_DONE ? std::optional(texts) : std::nullopt;
}

// What is wrong inside the database at `path` (opened read-only): its check,
// or a table of the settings schema that it lacks; empty when nothing is.
QString ContentDamage(const QString &path)
{
    sqlite3 *db = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::optional<QStringList> check = opened == SQLITE_OK ? Texts(db, "PRAGMA quick_check") : std::nullopt;
    const std::optional<QStringList> tables = Texts(db, "SELECT lower(name) FROM sqlite_master WHERE type = 'table'");
    sqlite3_close_v2(db);
    if (!check || !tables)
        return u"SQLite 无法读取它"_s;
    if (*check != QStringList{u"ok"_s})
        return u"SQLite 的检查未通过：%1"_s.arg(check->join(u"；"_s));
    return LackedTable(*tables);
}

// The files SQLite keeps beside the database at `path` while it is open.
QStringList SideFiles(const QString &path)
{
    return {path + u"-wal"_s, path + u"-shm"_s};
}

// Removes the side files of `path` that were not there before it was opened:
// a refused start leaves the files as it found them.
void RemoveNewSideFiles(const QString &path, const QStringList &before)
{
    for (const QString &file : SideFiles(path))
        if (!before.contains(file))
            QFile::remove(file);
}

} // namespace

DamagedSettings::DamagedSettings(const QString &path, const QString &reason)
    : DbError(ErrorKind::Missing, u"设置数据库 %1 已损坏：%2。"_s.arg(path, reason)), path_(path), reason_(reason)
{}

QString SettingsDatabasePath(const QString &dataFolder)
{
    return dataFolder + u"/health.db"_s;
}

QStringList LayoutTables()
{
    return {u"writeset"_s, u"readset"_s, u"printset"_s, u"databaseset"_s};
}

std::unique_ptr<Connection> OpenSettingsDatabase(const QString &dataFolder)
{
    const QString path = SettingsDatabasePath(dataFolder);
    if (!QFileInfo::exists(path))
        BuildSettingsDatabase(path);
    if (const QString damage = HeaderDamage(path); !damage.isEmpty())
        throw DamagedSettings(path, damage);
    ConnectionSettings settings;
    settings.database = path;
    QStringList sideFiles = SideFiles(path);
    sideFiles.removeIf([](const QString &file) { return !QFileInfo::exists(file); });
    try {
        auto health = std::make_unique<Connection>(settings);
        CheckAndDeliverOnce(*health, QFileInfo(path).absoluteFilePath());
        return health;
    } catch (const DamagedSettings &) {
        RemoveNewSideFiles(path, sideFiles);
        throw;
    } catch (const DbError &e) {
        if (e.kind() == ErrorKind::Storage)
            throw; // a full disk, or a file or folder that may not be written: the file itself is sound
        const QString damage = ContentDamage(path);
        if (damage.isEmpty())
            throw;
        RemoveNewSideFiles(path, sideFiles);
        throw DamagedSettings(path, damage);
    }
}

} // namespace kalvo::db
