/*
 * Copies the database behind an open connection into one file, by SQLite's backup calls or by
 * running pg_dump as a child process; WriteSnapshot chooses by the connection's engine. Failures
 * found here become a SnapshotError with a technical reason and a sentence for the user, and both
 * ways tell a full disk apart from other causes. A failed dump is deleted here, while a failed
 * SQLite copy stays in the folder for the caller to clear.
 */
#include "server/snapshot/account_set_snapshot.h"

#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/db/sqlite_handle.h"
#include "platform/process/child_process.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kCopyFailed = u"复制帐套的数据库时出错"_s;

// What a copy that failed with `code` (an SQLite result code) is told: a disk
// that is full or cannot be written, or else `otherwise`.
QString SqliteCopyFailure(int code, const QString &otherwise)
{
    const db::ErrorKind kind = db::SqliteErrorKind(code, {});
    return kind == db::ErrorKind::Storage ? db::FailureReason(kind) : otherwise;
}

// Copies the set's pages into a new file at `path` in one step of SQLite's
// online backup: one read transaction, so a consistent copy while other
// sessions write. The copy needs no journal and no sync of its own, the
// archive made of it being synced.
void CopyPages(sqlite3 *source, const QString &path)
{
    sqlite3 *copy = nullptr;
    // Runs on the throws too. SQLite usually hands out a handle even when opening fails, and that
    // one must also be closed; closing null does nothing. The error texts are read from the handle
    // before this guard closes it.
    const auto close = qScopeGuard([&] { sqlite3_close(copy); });
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK ||
        sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SnapshotError("cannot create the copy: " + std::string(sqlite3_errmsg(copy)),
                            SqliteCopyFailure(sqlite3_errcode(copy), kCopyFailed));
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
    // SQLite leaves the reason for a null backup on the destination handle, so the message is read
    // from `copy`, not from `source`.
    if (!backup)
        throw SnapshotError("cannot start the copy: " + std::string(sqlite3_errmsg(copy)),
                            SqliteCopyFailure(sqlite3_errcode(copy), kCopyFailed));
    // -1 asks for all pages in one step, so only SQLITE_DONE is success. A busy or locked source
    // is a failure like the others and is not tried again.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Comes before the check, so the backup is released on failure too: sqlite3_close refuses a
    // handle that still has an unfinished backup.
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        throw SnapshotError("the copy failed: " + std::string(sqlite3_errstr(stepped)),
                            SqliteCopyFailure(stepped, kCopyFailed));
}

QString SqliteSnapshot(db::Connection &db, const QString &path)
{
    CopyPages(db::SqliteHandle(db), path);
    db::ConnectionSettings copySettings;
    copySettings.database = path;
    db::Connection copy(copySettings);
    // CopyPages has closed its handle, so this reads the finished file through a fresh connection.
    // A sound file answers the single row "ok"; no row at all gives an empty verdict and fails as
    // well.
    const db::RowSet check = copy.query(u"PRAGMA quick_check"_s);
    const QString verdict = check.isEmpty() ? QString() : check.first().text(0);
    if (verdict != u"ok")
        throw SnapshotError("quick_check of the copy answered: " + verdict.toStdString(), kCopyFailed);
    return path;
}

QString PostgresSnapshot(const db::ConnectionSettings &settings, const QString &path)
{
    const QString program = QStandardPaths::findExecutable(u"pg_dump"_s);
    if (program.isEmpty())
        throw SnapshotError("pg_dump is not installed (Debian's postgresql-client)",
                            u"服务器上没有安装 pg_dump（Debian 的 postgresql-client）"_s);
    QProcess dump;
    dump.setProcessEnvironment(PostgresEnvironment(settings));
    // Keeps the error stream apart, since the reason for a failure is read from it below.
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    process::EndWithStartingThread(dump);
    // The database name comes from PGDATABASE. --no-password makes pg_dump fail instead of
    // prompting, which matters because the wait below has no time limit.
    dump.start(program, {u"--format=custom"_s, u"--no-password"_s, u"--file="_s + path});
    // A program that could not start also ends here; it wrote no error text, so errorString gives
    // the reason.
    if (!dump.waitForFinished(-1) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(path);
        const QByteArray reason = dump.readAllStandardError().trimmed();
        throw SnapshotError("pg_dump failed: " +
                                (reason.isEmpty() ? dump.errorString().toStdString() : reason.toStdString()),
                            reason.contains("No space left") ? db::FailureReason(db::ErrorKind::Storage)
                                                             : u"pg_dump 没有导出帐套的数据库"_s);
    }
    return path;
}

} // namespace

QProcessEnvironment PostgresEnvironment(const db::ConnectionSettings &settings)
{
    // Starts from the server's own environment so that PATH and the like reach the tool; the
    // inserts replace variables of the same name.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PGHOST"_s, settings.host);
    environment.insert(u"PGPORT"_s, QString::number(settings.port));
    environment.insert(u"PGUSER"_s, settings.user);
    environment.insert(u"PGPASSWORD"_s, settings.password);
    environment.insert(u"PGDATABASE"_s, settings.database);
    return environment;
}

QString WriteSnapshot(db::Connection &db, const QString &code, const QString &folder)
{
    const QString base = QDir(folder).absoluteFilePath(code);
    if (db.engine() == db::Engine::SQLite)
        return SqliteSnapshot(db, base + u".gdb"_s);
    return PostgresSnapshot(db.settings(), base + u".pgdump"_s);
}

void RemoveSnapshots(const QString &folder)
{
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A link to a folder is deleted as a link, so the folder it points to keeps its contents.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace kalvo::server
