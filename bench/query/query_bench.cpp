// Two query kinds of the query window against the bare reading of their SQL,
// in the same run on the same database: a year of 40,000 audited five-line
// retail sales (200,000 lines) over 2,000 goods. Ours: from "查询(&Q)" — the
// text built from the kind's shipped definition and its conditions — through
// the server in this process to the filled grid model and its totals
// (商品销售查询 grouped by goods, its local copy and order included;
// 销售流水帐查询 every line). Baseline: the final SQL text the server ran,
// prepared and stepped through SQLite's C API (through libpq when
// KALVO_TEST_PG names a PostgreSQL server), every value read out.
// Prints "ratio query_sales_by_goods <value>", "ratio query_sales_journal
// <value>", the same with every pool thread but one idle ("..._one_thread":
// a result must not need free cores to be fast) and their "_pg" twins; for
// the journal also "rate
// query_sales_journal_line <ns> ns" (our best time per result line) and, on
// SQLite, for each kind "rate <name>_memory <x> times": the heap the client
// holds for the filled result (grid and data set, measured with mallinfo2
// around a fresh window's run) over the result's own size (its values' text
// bytes in UTF-8, 8 bytes per number). "--quick": 10,000 documents (50,000
// lines) instead of 40,000.

#include "bench/posting/bench_books.h"
#include "bench/support/bare_read.h"
#include "bench/support/bench_server.h"
#include "bench/support/bench_timing.h"
#include "bench/support/client_side.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "platform/db/connection.h"
#include "platform/process/memory_tuning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <malloc.h>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 2000;
constexpr int kDocuments = 40000;
constexpr int kQuickDocuments = 10000;
constexpr int kTimedRounds = 3;

struct Measured {
    QString kind;
    int rows = 0; // of the final SQL
};

// The kind's run as a click of "查询(&Q)" with the conditions as shipped: empty
// edits and the "全部" choice checked.
class QueryRun
{
public:
    QueryRun(bench::RecordingData &data, bench::ClientFolder &client, const QString &kind)
        : window_(data, *client.health, *client.scratch, {u"超级用户"_s, u"2026-12-14"_s, {}, {}}, operations_, kind)
    {
        for (const db::Row &row : client.health->query(
                 u"SELECT ord, wobject, etname FROM readset WHERE rname = ? AND setname = '查询条件'"_s, {kind}))
            window_.conditions.insert(int(row.integer(u"ord")),
                                      row.text(u"wobject") == u"edit"_s ? QString() : row.text(u"etname"));
    }
    void operator()()
    {
        window_.engine().RunCommonTab();
        if (window_.state().FillRow <= 1)
            throw std::runtime_error("the grid is not filled");
    }
    int filledRows() { return window_.state().FillRow - 1; }
    const db::RowSet &result() { return window_.dataSet(1).rows(); }

private:
    client::QueryOperations operations_;
    client::HeadlessQueryWindow window_;
};

// The bytes of the result's values: UTF-8 text bytes, 8 per number.
qint64 OwnSize(const db::RowSet &result)
{
    qint64 bytes = 0;
    for (qsizetype row = 0; row < result.size(); ++row) {
        for (const QVariant &value : result.values(row)) {
            if (value.isNull())
                continue;
            switch (value.typeId()) {
            case QMetaType::QString: bytes += value.toString().toUtf8().size(); break;
            case QMetaType::QByteArray: bytes += value.toByteArray().size(); break;
            default: bytes += 8;
            }
        }
    }
    return bytes;
}

// The heap a fresh window of `kind` holds after its run, over the result's own size.
double HeldMemoryTimes(bench::RecordingData &data, bench::ClientFolder &client, const QString &kind)
{
    const std::size_t before = mallinfo2().uordblks;
    QueryRun run(data, client, kind);
    run();
    const std::size_t held = mallinfo2().uordblks - before;
    return double(held) / double(OwnSize(run.result()));
}

// Our best time per line of the result.
double NanosecondsPerLine(QueryRun &run)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < kTimedRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed());
    }
    return double(best) / run.filledRows();
}

void MeasureKinds(bench::BenchServer &server, const char *suffix, const bench::BareRead &bareRead)
{
    bench::ClientFolder client;
    bench::RecordingData data(server.client());
    const QString journal = u"销售流水帐查询"_s;
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    for (const auto &[kind, name] :
         {std::pair{u"商品销售查询"_s, "query_sales_by_goods"}, std::pair{journal, "query_sales_journal"}}) {
        QueryRun run(data, client, kind);
        run();
        const QByteArray sql = data.sent.last().sql;
        const int rows = run.filledRows();
        std::printf("ratio %s%s %.3f\n", name, suffix, bench::Ratio([&] { run(); }, [&] { bareRead(sql, rows); }));
        pool.setMaxThreadCount(1);
        std::printf("ratio %s_one_thread%s %.3f\n", name, suffix,
                    bench::Ratio([&] { run(); }, [&] { bareRead(sql, rows); }));
        pool.setMaxThreadCount(threads);
        if (kind == journal)
            std::printf("rate %s_line%s %.0f ns\n", name, suffix, NanosecondsPerLine(run));
        if (*suffix == '\0')
            std::printf("rate %s_memory %.2f times\n", name, HeldMemoryTimes(data, client, kind));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    const int documents = app.arguments().contains(u"--quick"_s) ? kQuickDocuments : kDocuments;
    const auto addBooks = [documents](const db::ConnectionSettings &set) {
        bench::AddShopWithSales(set, kGoods, documents);
    };
    bench::MeasureOnEachEngine(addBooks, MeasureKinds);
    return 0;
}
