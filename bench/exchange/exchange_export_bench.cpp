// A branch's export to its head office against the same reads and writes
// made bare, in the same run on the same account set: 10,000 five-line
// documents (50,000 lines). Ours: `fdtozb` with every partner and the new
// documents through the server in this process, into the out folder. Baseline:
// the same SELECTs on the set in one read transaction, each row stepped
// through SQLite's C API and its values bound into INSERTs of new SQLite
// files (the partners merged into theirs by id), one transaction per file.
// Prints "ratio exchange_export <value>".

#include "bench/posting/bench_books.h"
#include "bench/support/bench_server.h"
#include "bench/support/bench_timing.h"
#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/process/memory_tuning.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 500;
constexpr int kDocuments = 10000;

void Check(sqlite3 *db, int result)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void Execute(sqlite3 *db, const QByteArray &sql)
{
    Check(db, sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr));
}

sqlite3_stmt *Prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr));
    return statement;
}

// The rows of `select` on the set written into the table `table` of the file
// `path`: made anew, or merged by id into the file's rows.
void CopyRows(sqlite3 *set, const QByteArray &select, const QString &path, const QByteArray &table, bool merge)
{
    sqlite3_stmt *rows = Prepare(set, select);
    sqlite3 *file = nullptr;
    Check(file, sqlite3_open(QFile::encodeName(path).constData(), &file));
    Execute(file, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    const int columns = sqlite3_column_count(rows);
    if (!merge) {
        QByteArrayList definitions;
        for (int column = 0; column < columns; ++column)
            definitions << QByteArray(sqlite3_column_name(rows, column)) + ' ' + sqlite3_column_decltype(rows, column);
        Execute(file, "CREATE TABLE " + table + " (" + definitions.join(", ") + ")");
        Execute(file, "CREATE UNIQUE INDEX key ON " + table + " (id)");
    }
    Execute(file, "BEGIN");
    const QByteArray marks = QByteArray("?,").repeated(columns).chopped(1);
    sqlite3_stmt *insert = Prepare(file, "INSERT OR REPLACE INTO " + table + " VALUES (" + marks + ")");
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column)
            sqlite3_bind_value(insert, column + 1, sqlite3_column_value(rows, column));
        Check(file, sqlite3_step(insert));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(set, sqlite3_finalize(rows));
    Execute(file, "COMMIT");
    sqlite3_close(file);
}

void EmptyFolder(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

void BareExport(sqlite3 *set, const QString &folder)
{
    EmptyFolder(folder);
    const QDir out(folder);
    Execute(set, "BEGIN");
    CopyRows(set, "SELECT * FROM customer WHERE 1 = 1 ORDER BY id", out.filePath(u"customer.db"_s), "customer", false);
    CopyRows(set, "SELECT * FROM maincheck WHERE id >= 0 ORDER BY id", out.filePath(u"maincheck.db"_s), "maincheck",
             false);
    CopyRows(set, "SELECT * FROM detailcheck WHERE 1 = 1 ORDER BY id", out.filePath(u"detailcheck.db"_s), "detailcheck",
             false);
    CopyRows(set, "SELECT * FROM customer WHERE 1 = 1 ORDER BY id", out.filePath(u"customer.db"_s), "customer", true);
    Execute(set, "COMMIT");
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    bench::BenchServer server(db::Engine::SQLite);
    bench::AddShopWithSales(server.accountSet(), kGoods, kDocuments);
    sqlite3 *set = nullptr;
    if (sqlite3_open_v2(server.accountSet().database.toUtf8().constData(), &set, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("the account set does not open");
    const QString out = db::OutTempFolder(server.dataFolder());
    QTemporaryDir bareOut;
    const QStringList options{u"|checkbox1=true|RadioButton4=true|RadioButton1=true"_s};
    const double ratio = bench::Ratio(
        [&] {
            EmptyFolder(out);
            if (server.client().call(u"fdtozb"_s, options) != u"true"_s)
                throw std::runtime_error("fdtozb failed");
        },
        [&] { BareExport(set, bareOut.path()); });
    sqlite3_close(set);
    std::printf("ratio exchange_export %.3f\n", ratio);
    return 0;
}
