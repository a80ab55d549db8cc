// A branch's export to its head office against SQLite copying the same rows
// itself, in the same run on the same account set, at 200,000 and at
// 1,000,000 document lines (five-line documents). Ours: `fdtozb` with every
// partner and the new documents through the server in this process, into the
// out folder. Baseline: the partners, the documents and their lines copied
// into three new files attached to the set, each by CREATE TABLE … AS SELECT,
// in one transaction. First the server's peak memory during its first export,
// above its memory before it (Linux's peak resident size, reset first). With
// PostgreSQL (KALVO_TEST_PG) ours also on a set of the same books there,
// against the same SQLite copy. Prints "ratio exchange_export_<lines> <value>",
// "rate exchange_export_<lines>_peak_memory <value> MB" and both with "_pg".

#include "bench/posting/bench_books.h"
#include "bench/support/bench_server.h"
#include "bench/support/bench_timing.h"
#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/process/memory_tuning.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 500;
constexpr int kLinesPerDocument = 5;

void Execute(sqlite3 *db, const QByteArray &sql)
{
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void EmptyFolder(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

// The three files made by SQLite from the set, in one transaction.
void CopyInSqlite(sqlite3 *set, const QString &folder)
{
    EmptyFolder(folder);
    const QDir out(folder);
    const QByteArrayList tables{"customer", "maincheck", "detailcheck"};
    for (const QByteArray &table : tables)
        Execute(set, "ATTACH '" + QFile::encodeName(out.filePath(QString::fromLatin1(table) + u".db"_s)) + "' AS out_" +
                         table);
    Execute(set, "BEGIN");
    Execute(set, "CREATE TABLE out_customer.customer AS SELECT * FROM main.customer WHERE 1 = 1 ORDER BY id");
    Execute(set, "CREATE TABLE out_maincheck.maincheck AS SELECT * FROM main.maincheck WHERE id >= 0 ORDER BY id");
    Execute(set, "CREATE TABLE out_detailcheck.detailcheck AS SELECT * FROM main.detailcheck WHERE 1 = 1 ORDER BY id");
    Execute(set, "COMMIT");
    for (const QByteArray &table : tables)
        Execute(set, "DETACH out_" + table);
}

// A line "Name: N kB" of /proc/self/status, in bytes.
qint64 StatusBytes(const QByteArray &name)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("/proc/self/status cannot be read");
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    throw std::runtime_error("/proc/self/status has no " + name.toStdString());
}

// The peak resident size that `work` adds to the process's size before it,
// the memory that earlier work freed given back to the system first.
qint64 PeakBytesAbove(const std::function<void()> &work)
{
    malloc_trim(0);
    QFile reset(u"/proc/self/clear_refs"_s);
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        throw std::runtime_error("the peak resident size cannot be reset");
    reset.close();
    const qint64 before = StatusBytes("VmRSS");
    work();
    return StatusBytes("VmHWM") - before;
}

// Prints "ratio <name>" of `fdtozb` on `server` against SQLite copying the
// same rows of the SQLite set `set`, and the server's peak memory.
void Report(const QString &name, bench::BenchServer &server, sqlite3 *set, int lines)
{
    const QString out = db::OutTempFolder(server.dataFolder());
    QTemporaryDir bareOut;
    const QStringList options{u"|checkbox1=true|RadioButton4=true|RadioButton1=true"_s};
    const auto ours = [&] {
        EmptyFolder(out);
        if (server.client().call(u"fdtozb"_s, options) != u"true"_s)
            throw std::runtime_error("fdtozb failed");
    };
    const qint64 peak = PeakBytesAbove(ours);
    const double ratio = bench::Ratio(
        ours, [&] { CopyInSqlite(set, bareOut.path()); }, lines >= 1000000 ? 3 : 5);
    std::printf("ratio %s %.3f\n", qPrintable(name), ratio);
    std::printf("rate %s_peak_memory %.1f MB\n", qPrintable(name), double(peak) / 1e6);
    std::fflush(stdout);
}

void Measure(int lines)
{
    bench::BenchServer server(db::Engine::SQLite);
    bench::AddShopWithSales(server.accountSet(), kGoods, lines / kLinesPerDocument);
    sqlite3 *set = nullptr;
    // Attaching makes the files, which needs a connection that may create them.
    if (sqlite3_open_v2(server.accountSet().database.toUtf8().constData(), &set,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error("the account set does not open");
    const QString name = u"exchange_export_%1"_s.arg(lines);
    Report(name, server, set, lines);
    if (bench::NamedPostgres()) {
        bench::BenchServer pg(db::Engine::PostgreSQL);
        bench::AddShopWithSales(pg.accountSet(), kGoods, lines / kLinesPerDocument);
        Report(name + u"_pg"_s, pg, set, lines);
    }
    sqlite3_close(set);
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    for (const int lines : {200000, 1000000})
        Measure(lines);
    return 0;
}
