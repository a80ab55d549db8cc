// The backup of an account set against copying it and compressing the copy
// with zstd, in the same run: the books of the reports benchmark (a year of
// 40,000 five-line documents of every stock kind, 20,000 goods in four
// stores). Ours: as `kalvo-cli backup` makes it, through the server in this
// process: the server's consistent copy (backupset), packed into an archive
// beside the copy. Baseline: SQLite's online backup of the set in this
// process, then `zstd -1` of the copy; on PostgreSQL (when KALVO_TEST_PG
// names a server) `pg_dump` of the set piped into `zstd -1`. Prints "ratio
// backup" and, with PostgreSQL, "ratio backup_pg".

#include "bench/reports/report_books.h"
#include "bench/support/bench_server.h"
#include "bench/support/bench_timing.h"
#include "client/backup/snapshot_reply.h"
#include "platform/archive/replacing_backup.h"
#include "platform/db/connection.h"
#include "platform/process/memory_tuning.h"
#include "server/snapshot/account_set_snapshot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

const bench::ReportBookSize kBooks{.goods = 20000, .documents = 40000, .signIns = 30000};

// `kalvo-cli backup <archive>`'s work.
void BackUp(remote::Client &client, const QString &archive)
{
    const client::SetSnapshot snapshot = client::ReadSnapshotReply(client.call(u"backupset"_s));
    if (snapshot.path.isEmpty())
        throw std::runtime_error("backupset answered: " + snapshot.message.toStdString());
    archive::TBackupFile backup;
    backup.SetStoreNamesOnly(true);
    backup.OnError = [](int, const QString &) {};
    if (!archive::BackupReplacing(backup, {snapshot.path}, archive))
        throw std::runtime_error("the backup failed: " +
                                 archive::ArchiveFailureText(backup.LastFailure()).toStdString());
}

void RunToEnd(QProcess &process, const char *what)
{
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(std::string(what) + " failed: " + process.readAllStandardError().toStdString());
}

// pg_dump's plain output piped into `zstd -1`.
void DumpIntoZstd(const db::ConnectionSettings &set, const QString &output)
{
    QProcess dump, zstd;
    dump.setProcessEnvironment(server::PostgresEnvironment(set));
    dump.setStandardOutputProcess(&zstd);
    zstd.start(u"zstd"_s, {u"-1"_s, u"-q"_s, u"-f"_s, u"-o"_s, output});
    dump.start(u"pg_dump"_s, {u"--no-password"_s});
    RunToEnd(dump, "pg_dump");
    RunToEnd(zstd, "zstd");
}

void CopyWithSqlite(const QString &database, const QString &copy)
{
    QFile::remove(copy);
    sqlite3 *source = nullptr, *target = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open(copy.toUtf8().constData(), &target);
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    const int stepped = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    sqlite3_close(target);
    sqlite3_close(source);
    if (stepped != SQLITE_DONE)
        throw std::runtime_error("SQLite's backup failed");
}

// Writes the baseline's compressed copy of the set into the file it is given.
using Baseline = std::function<void(const db::ConnectionSettings &set, const QString &output)>;

void CopyIntoZstd(const db::ConnectionSettings &set, const QString &output)
{
    const QString copy = output + u".gdb"_s;
    CopyWithSqlite(set.database, copy);
    QProcess zstd;
    zstd.start(u"zstd"_s, {u"-1"_s, u"-q"_s, u"-f"_s, copy, u"-o"_s, output});
    RunToEnd(zstd, "zstd");
}

// Prints "ratio <name>": ours against `baseline` on a server of `engine` with the books.
void Measure(db::Engine engine, const char *name, const Baseline &baseline)
{
    bench::BenchServer server(engine);
    bench::AddReportBooks(server.accountSet(), kBooks);
    const QString archive = server.dataFolder() + u"/set.bck"_s;
    const QString compressed = server.dataFolder() + u"/set.zst"_s;
    const double ratio =
        bench::Ratio([&] { BackUp(server.client(), archive); }, [&] { baseline(server.accountSet(), compressed); }, 5);
    std::printf("ratio %s %.3f\n", name, ratio);
    std::fflush(stdout);
    std::fprintf(stderr, "%s: archive %lld bytes, zstd %lld bytes\n", name, QFileInfo(archive).size(),
                 QFileInfo(compressed).size());
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    Measure(db::Engine::SQLite, "backup", CopyIntoZstd);
    if (bench::NamedPostgres())
        Measure(db::Engine::PostgreSQL, "backup_pg", DumpIntoZstd);
    return 0;
}
