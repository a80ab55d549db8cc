#include "server/exchange/account_set_restore.h"

#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/schema.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/statistics.h"
#include "platform/process/child_process.h"
#include "platform/process/file_access.h"
#include "server/accountset/account_set_guard.h"
#include "server/accountset/account_sets.h"
#include "server/session/tglasses.h"
#include "server/snapshot/account_set_snapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <filesystem>
#include <sqlite3.h>

namespace kalvo::server {
namespace {

using namespace Qt::StringLiterals;

[[noreturn]] void FailRestore(const QString &reason)
{
    throw RestoreError(reason.toStdString());
}

// The tables of the account-set schema with the columns each must have.
QHash<QString, QStringList> RequiredColumns()
{
    QHash<QString, QStringList> required;
    for (const db::TableDef &table : db::AccountSetSchema().tables) {
        QStringList &columns = required[table.name.toLower()];
        for (const db::ColumnDef &column : table.columns)
            columns << column.name.toLower();
    }
    return required;
}

// The copy to restore from, opened read-only with its schema untrusted.
class SqliteCopy
{
public:
    explicit SqliteCopy(const QString &path) : path_(path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fail();
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    }
    ~SqliteCopy() { sqlite3_close_v2(db_); }
    SqliteCopy(const SqliteCopy &) = delete;
    SqliteCopy &operator=(const SqliteCopy &) = delete;

    sqlite3 *handle() const { return db_; }

    // The first column of every row of `sql`, `value` bound to its one parameter if given.
    QStringList texts(const char *sql, const QString &value = {})
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail();
        const QByteArray bound = value.toUtf8();
        if (!value.isEmpty())
            sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
        QStringList result;
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            result << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE)
            fail();
        return result;
    }

    [[noreturn]] void fail() const
    {
        FailRestore(path_ + u": "_s + (db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : u"cannot be opened"_s));
    }

private:
    QString path_;
    sqlite3 *db_ = nullptr;
};

bool IsSqliteFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Refuses a copy that is not a whole, sound account set apart from the set's own file.
void CheckSqliteCopy(SqliteCopy &copy, const QString &path, const QString &ownFile)
{
    std::error_code error;
    if (std::filesystem::equivalent(QFile::encodeName(path).toStdString(), QFile::encodeName(ownFile).toStdString(),
                                    error))
        FailRestore(path + u" is the set's own file"_s);
    if (copy.texts("PRAGMA integrity_check") != QStringList{u"ok"_s})
        FailRestore(path + u" fails the integrity check"_s);
    const QHash<QString, QStringList> required = RequiredColumns();
    for (auto table = required.cbegin(); table != required.cend(); ++table) {
        const QStringList present = copy.texts("SELECT lower(name) FROM pragma_table_info(?)", table.key());
        for (const QString &column : *table) {
            if (!present.contains(column))
                FailRestore(path + u" lacks "_s + table.key() + u'.' + column);
        }
    }
}

void RestoreSqlite(db::Connection &db, const QString &path)
{
    if (!QFileInfo(path).isFile() || !IsSqliteFile(path))
        FailRestore(path + u" 不是SQLite文件"_s);
    SqliteCopy copy(path);
    CheckSqliteCopy(copy, path, db.settings().database);
    sqlite3 *target = db::SqliteHandle(db);
    // One step copies every page in one write transaction of the target.
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", copy.handle(), "main");
    if (!backup)
        FailRestore(QString::fromUtf8(sqlite3_errmsg(target)));
    const int step = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE)
        FailRestore(u"the copy stopped: "_s + QString::fromUtf8(sqlite3_errstr(step)));
}

// Runs pg_restore with `args` in the environment that reaches `database`;
// answers its standard output, or refuses with its error output. Killed
// with the server, it writes on no further.
QByteArray RunPgRestore(const db::ConnectionSettings &database, const QStringList &args)
{
    const QString program = QStandardPaths::findExecutable(u"pg_restore"_s);
    if (program.isEmpty())
        FailRestore(u"pg_restore is not installed (Debian's postgresql-client)"_s);
    QProcess restore;
    restore.setProcessEnvironment(PostgresEnvironment(database));
    process::EndWithStartingThread(restore);
    restore.start(program, QStringList{u"--no-password"_s} + args);
    if (!restore.waitForFinished(-1) || restore.exitStatus() != QProcess::NormalExit || restore.exitCode() != 0) {
        const QByteArray reason = restore.readAllStandardError().trimmed();
        FailRestore(u"pg_restore failed: "_s + (reason.isEmpty() ? restore.errorString() : QString::fromUtf8(reason)));
    }
    return restore.readAllStandardOutput();
}

// The tables a custom-format dump's table of contents names.
QSet<QString> DumpedTables(const QByteArray &listing)
{
    static const QRegularExpression entry(u"^\\d+; \\d+ \\d+ TABLE public (\\S+) "_s,
                                          QRegularExpression::MultilineOption);
    QSet<QString> tables;
    for (auto match = entry.globalMatch(QString::fromUtf8(listing)); match.hasNext();)
        tables.insert(match.next().captured(1).toLower());
    return tables;
}

// Restores the dump into a new database and, once it is whole, puts that in
// the set's place in one step; a restore killed before leaves the set as it
// was, one killed after leaves the copy. What a killed one left beside the
// set goes with the next restore, or when the set is deleted.
void RestorePostgres(Tglasses &session, const QString &path)
{
    if (!QFileInfo(path).isFile())
        FailRestore(path + u" is not a file"_s);
    const db::ConnectionSettings set = session.db().settings();
    const QSet<QString> dumped = DumpedTables(RunPgRestore(set, {u"--list"_s, path}));
    for (const QString &table : RequiredColumns().keys()) {
        if (!dumped.contains(table))
            FailRestore(path + u" holds no table "_s + table);
    }
    const db::ConnectionSettings restoring = BesideSet(set, kRestoring);
    const db::ConnectionSettings replaced = BesideSet(set, kReplaced);
    DropRestoreLeftovers(set);
    db::CreateEmptyDatabase(restoring);
    try {
        RunPgRestore(restoring, {u"--single-transaction"_s, u"--no-owner"_s, u"--no-privileges"_s, u"--exit-on-error"_s,
                                 u"--dbname="_s + restoring.database, path});
        db::CommentDatabase(restoring, db::DatabaseComment(set)); // the installation that serves the set
        session.closeDatabase(); // the set's name moves to the copy: nobody may have it open
        db::SwapDatabases(set, restoring.database, replaced.database);
    } catch (...) {
        db::DropDatabase(restoring);
        throw;
    }
    db::DropDatabase(replaced);
}

} // namespace

void RestoreAccountSet(Tglasses &session, const QString &path)
{
    if (path.isEmpty())
        FailRestore(u"没有指定文件"_s);
    if (const QString refusal = process::ReadRefusal(path); !refusal.isEmpty())
        FailRestore(refusal);
    if (session.db().engine() == db::Engine::SQLite)
        RestoreSqlite(session.db(), path);
    else
        RestorePostgres(session, path);
    session.db().forgetSchema();
    EnsureAccountSetGuard(session.db());
    db::GatherStatistics(session.db()); // pg_restore leaves them out, an older copy may have none
}

} // namespace kalvo::server
