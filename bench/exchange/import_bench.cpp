// A branch's package taken in by the head office against the bare copy of
// its rows, in the same run on the same files: 10,000 documents with 50,000
// lines and 1,000 partners. Ours: drfddata through the server in this process
// (the files read and checked, partners matched by number, documents and
// lines appended with new ids in one transaction). Baseline: the same files
// read and the same INSERTs made in one transaction into the same account
// set file (its keys, indexes and triggers) through SQLite's C API (prepare,
// bind, step, every value read out).
// Prints "ratio exchange_import <value>" (baseline time over ours).

#include "bench/support/bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/guard.h"
#include "platform/db/sqlite_guard.h"
#include "platform/db/table_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <cstdio>
#include <functional>
#include <limits>
#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

using namespace kalvo;

namespace {

constexpr int kDocuments = 10000;
constexpr int kLinesPerDocument = 5;
constexpr int kPartners = 1000;
const QStringList kTables = {u"customer"_s, u"maincheck"_s, u"detailcheck"_s};

db::RowSet Rows(db::Connection &db, const QString &table, int count, const std::function<QVariantMap(int)> &row)
{
    db::RowSet set(db.columnsOf(table));
    for (int i = 1; i <= count; ++i) {
        const QVariantMap values = row(i);
        QVariantList list;
        for (const db::Column &column : set.columns())
            list << values.value(column.name.toLower(), db::NullOf(column.type));
        set.append(list);
    }
    return set;
}

// The package as a branch's fdtozb writes it into the head office's in folder.
void WritePackage(db::Connection &db, const QString &folder)
{
    QDir().mkpath(folder);
    const auto write = [&](const QString &table, int count, const std::function<QVariantMap(int)> &row) {
        db::WriteTableFile(QDir(folder).filePath(table + u".db"_s), table, Rows(db, table, count, row));
    };
    write(u"customer"_s, kPartners, [](int i) {
        return QVariantMap{{"id", i},
                           {"number", u"FD%1"_s.arg(i, 6, 10, QLatin1Char('0'))},
                           {"name", u"客户%1"_s.arg(i)},
                           {"class", "/零售客户"},
                           {"lxphone", u"1380000%1"_s.arg(i)},
                           {"pjrq", "2026-03-01"}};
    });
    write(u"maincheck"_s, kDocuments, [](int i) {
        return QVariantMap{{"id", i},
                           {"number", u"FD%1"_s.arg(i, 8, 10, QLatin1Char('0'))},
                           {"djtype", i % 7 ? "零售单" : "销售订单"},
                           {"rq", "2026-03-01"},
                           {"customerid", 1 + i % kPartners},
                           {"chstoreid", 1},
                           {"cjmoney", i * 1.25},
                           {"sfmoney", i * 1.25},
                           {"runner", "超级用户"},
                           {"ifcheck", "true"},
                           {"ifrollback", "false"},
                           {"description", u"零售%1"_s.arg(i)},
                           {"zy", "门店"}};
    });
    write(u"detailcheck"_s, kDocuments * kLinesPerDocument, [](int i) {
        return QVariantMap{{"id", i},
                           {"checkid", 1 + (i - 1) / kLinesPerDocument},
                           {"goodsid", 1 + i % 500},
                           {"number", 1.0 + i % 3},
                           {"price", 12.5},
                           {"zk", 1.0},
                           {"je", 12.5 * (1 + i % 3)},
                           {"untaxje", 10.0},
                           {"tax", 2.5},
                           {"sptype", "商品"}};
    });
}

void Check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A connection of the baseline's own to the account set's file, with the
// functions its triggers ask.
sqlite3 *BaselineDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    Check(sqlite3_open(QFile::encodeName(path).constData(), &db), db);
    sqlite3_busy_timeout(db, 5000);
    db::RegisterPlainGuardFunctions(db);
    return db;
}

// Copies every row of one package file into the table: rows read, values read out and bound.
void CopyFile(sqlite3 *target, const QString &file, const QString &table)
{
    sqlite3 *source = nullptr;
    Check(sqlite3_open_v2(QFile::encodeName(file).constData(), &source, SQLITE_OPEN_READONLY, nullptr), source);
    sqlite3_stmt *read = nullptr;
    Check(sqlite3_prepare_v2(source, ("SELECT * FROM " + table.toUtf8()).constData(), -1, &read, nullptr), source);
    const int columns = sqlite3_column_count(read);
    QByteArray insert = "INSERT INTO " + table.toUtf8() + " VALUES (?";
    insert += QByteArray(",?").repeated(columns - 1) + ")";
    sqlite3_stmt *write = nullptr;
    Check(sqlite3_prepare_v2(target, insert.constData(), -1, &write, nullptr), target);
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(read, c)) {
            case SQLITE_INTEGER: sqlite3_bind_int64(write, c + 1, sqlite3_column_int64(read, c)); break;
            case SQLITE_FLOAT: sqlite3_bind_double(write, c + 1, sqlite3_column_double(read, c)); break;
            case SQLITE_NULL: sqlite3_bind_null(write, c + 1); break;
            default:
                sqlite3_bind_text(write, c + 1, reinterpret_cast<const char *>(sqlite3_column_text(read, c)),
                                  sqlite3_column_bytes(read, c), SQLITE_TRANSIENT);
            }
        }
        Check(sqlite3_step(write), target);
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    sqlite3_finalize(read);
    sqlite3_close(source);
}

// The best time of `work` over several rounds, each after an untimed `reset`.
qint64 Best(const std::function<void()> &reset, const std::function<void()> &work, int rounds = 3)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < rounds; ++i) {
        reset();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"*.info=false\n*.warning=false"_s);
    try {
        bench::BenchServer server(db::Engine::SQLite);
        db::Connection set(server.accountSet());
        const QString in = db::InTempFolder(server.dataFolder());
        WritePackage(set, in);

        const qint64 ours = Best(
            [&] {
                for (const QString &table : {u"detailcheck"_s, u"maincheck"_s, u"customer"_s})
                    set.execute(u"DELETE FROM "_s + table);
            },
            [&] {
                if (server.client().call(u"drfddata"_s, {}) != u"true")
                    throw std::runtime_error("drfddata failed");
            });

        sqlite3 *baseline = BaselineDatabase(server.accountSet().database);
        const qint64 bare = Best(
            [&] {
                for (const QString &table : {u"detailcheck"_s, u"maincheck"_s, u"customer"_s})
                    Check(sqlite3_exec(baseline, ("DELETE FROM " + table.toUtf8()).constData(), nullptr, nullptr,
                                       nullptr),
                          baseline);
            },
            [&] {
                Check(sqlite3_exec(baseline, "BEGIN", nullptr, nullptr, nullptr), baseline);
                for (const QString &table : kTables)
                    CopyFile(baseline, QDir(in).filePath(table + u".db"_s), table);
                Check(sqlite3_exec(baseline, "COMMIT", nullptr, nullptr, nullptr), baseline);
            });
        sqlite3_close(baseline);
        std::printf("ratio exchange_import %.3f\n", double(bare) / double(ours));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "exchange_import: %s\n", e.what());
        return 1;
    }
    return 0;
}
