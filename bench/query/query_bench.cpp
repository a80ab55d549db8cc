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
// <value>" and their "_pg" twins.

#include "bench/posting/bench_books.h"
#include "bench/support/bare_read.h"
#include "bench/support/bench_server.h"
#include "bench/support/client_side.h"
#include "bench/support/bench_timing.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "platform/db/connection.h"
#include "platform/process/memory_tuning.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 2000;
constexpr int kDocuments = 40000;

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
        window_.SpeedButton1Click();
        if (window_.state().FillRow <= 1)
            throw std::runtime_error("the grid is not filled");
    }
    int filledRows() { return window_.state().FillRow - 1; }

private:
    client::QueryOperations operations_;
    client::HeadlessQueryWindow window_;
};

void MeasureKinds(bench::BenchServer &server, const char *suffix, const bench::BareRead &bareRead)
{
    bench::ClientFolder client;
    bench::RecordingData data(server.client());
    for (const auto &[kind, name] : {std::pair{u"商品销售查询"_s, "query_sales_by_goods"},
                                     std::pair{u"销售流水帐查询"_s, "query_sales_journal"}}) {
        QueryRun run(data, client, kind);
        run();
        const QByteArray sql = data.sent.last().sql;
        const int rows = run.filledRows();
        std::printf("ratio %s%s %.3f\n", name, suffix, bench::Ratio([&] { run(); }, [&] { bareRead(sql, rows); }));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    const auto addBooks = [](const db::ConnectionSettings &set) { bench::AddShopWithSales(set, kGoods, kDocuments); };
    bench::MeasureOnEachEngine(addBooks, MeasureKinds);
    return 0;
}
