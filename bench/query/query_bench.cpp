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
// the journal also "rate query_sales_journal_line <ns> ns" (our best time
// per result line) and, on SQLite, for every kind of the kinds table whose
// query answers rows on these books (the kinds computed in code are the
// reports of reports_bench) "rate <name>_memory <x> times": the heap a fresh
// window of the kind holds for its filled result (grid and data sets, what
// mallinfo2 sees it give back as it closes after its run, beyond what a
// window that never ran gives back) over the result's own size (its values'
// text bytes in UTF-8, 8 bytes per number). Before that, after the timed
// runs, the sales are spread over many customers, employees and brands, so
// that each kind whose result grows with the shop answers many rows.
// "--quick": 10,000 documents (50,000 lines) instead of 40,000.

#include "bench/posting/bench_books.h"
#include "bench/posting/bench_shop.h"
#include "bench/support/bare_read.h"
#include "bench/support/bench_server.h"
#include "bench/support/bench_timing.h"
#include "bench/support/client_side.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/query_state.h"
#include "platform/db/connection.h"
#include "platform/process/memory_tuning.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QStringList>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <malloc.h>
#include <memory>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 2000;
constexpr int kDocuments = 40000;
constexpr int kQuickDocuments = 10000;
constexpr int kTimedRounds = 3;
constexpr int kCustomers = 1000;
constexpr int kStaff = 40;
constexpr int kBrands = 100;
constexpr int kBankAccounts = 8;

const QStringList kTrades{u"教师"_s, u"医生"_s,   u"学生"_s,   u"工人"_s,   u"司机"_s, u"会计"_s,
                          u"律师"_s, u"公务员"_s, u"个体户"_s, u"工程师"_s, u"护士"_s, u"退休"_s};
const QStringList kReasons{u"路过"_s, u"朋友介绍"_s, u"广告"_s, u"老顾客"_s,
                           u"网上"_s, u"复查"_s,     u"促销"_s, u"附近居住"_s};

// The kinds' names in the figures, those of the kinds whose query answers
// rows on the books; another kind that does is named by its menu place.
const QHash<QString, QByteArray> &FigureNames()
{
    static const QHash<QString, QByteArray> names{
        {u"商品销售查询"_s, "query_sales_by_goods"},
        {u"客户销售查询"_s, "query_sales_by_customer"},
        {u"职员销售查询"_s, "query_sales_by_staff"},
        {u"仓库销售查询"_s, "query_sales_by_store"},
        {u"品牌销售查询"_s, "query_sales_by_brand"},
        {u"销售成本查询"_s, "query_sales_cost"},
        {u"销售流水帐查询"_s, "query_sales_journal"},
        {u"销售日报查询"_s, "query_sales_daily"},
        {u"销售月报查询"_s, "query_sales_monthly"},
        {u"库存查询"_s, "query_stock"},
        {u"全部仓库上下限设置"_s, "query_stock_limits"},
        {u"借进商品查询"_s, "query_borrowed_goods"},
        {u"借出商品查询"_s, "query_lent_goods"},
        {u"商品价格查询"_s, "query_goods_prices"},
        {u"应收应付查询"_s, "query_receivables"},
        {u"应收单据查询"_s, "query_receivable_documents"},
        {u"往来客商查询"_s, "query_partners"},
        {u"客户回款统计"_s, "query_customer_collections"},
        {u"客户职业统计"_s, "query_customer_jobs"},
        {u"客户来店原因统计"_s, "query_customer_visit_reasons"},
        {u"消费群查询"_s, "query_consumer_groups"},
        {u"职员回款统计"_s, "query_staff_collections"},
        {u"职员提成查询"_s, "query_staff_commission"},
        {u"现金银行查询"_s, "query_cash_bank"},
        {u"现金银行回款统计"_s, "query_cash_bank_receipts"},
        {u"经营历程查询"_s, "query_business_history"},
        {u"配镜记录查询"_s, "query_fittings"},
    };
    return names;
}

QByteArray FigureName(const QString &kind)
{
    return FigureNames().value(kind, "query_kind_" + QByteArray::number(client::QueryKinds().indexOf(kind) + 1));
}

// The kind's run as a click of "查询(&Q)" with the conditions as shipped: empty
// edits and the "全部" choice checked; a kind without the common tab runs its
// custom query with an empty condition.
class QueryRun
{
public:
    QueryRun(bench::RecordingData &data, bench::ClientFolder &client, const QString &kind)
        : window_(data, *client.health, *client.scratch, {u"超级用户"_s, u"2026-12-14"_s, {}, {}}, operations_, kind)
    {
        for (const db::Row &row : client.health->query(
                 u"SELECT ord, wobject, etname FROM readset WHERE rname = ? AND setname = '查询条件'"_s,
                 {client::ConditionRowsName(kind)}))
            window_.conditions.insert(int(row.integer(u"ord")),
                                      row.text(u"wobject") == u"edit"_s ? QString() : row.text(u"etname"));
    }
    void operator()()
    {
        if (!runs())
            throw std::runtime_error("the grid is not filled");
    }
    // Whether the run filled rows.
    bool runs()
    {
        if (client::QueryKindNamed(window_.state().QueryKind).commonTab)
            window_.engine().RunCommonTab();
        else
            window_.engine().RunCustomQuery(client::kPlainRun);
        return window_.state().FillRow > 1;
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

// Inserts `count` rows by `sql` with the values `row` gives each; answers the first id.
qint64 InsertRows(db::Connection &db, const QString &table, const QString &sql, int count,
                  const std::function<QVariantList(int)> &row)
{
    qint64 first = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 id = bench::InsertRow(db, sql, row(i), table);
        first = i == 0 ? id : first;
    }
    return first;
}

// Spreads the books as a shop's are: sales in both stores, by 40 employees,
// to 1,000 customers with their trades and reasons to come and what they
// owe, of goods of 100 brands, and 8 bank accounts beside 现金.
void SpreadTheShop(const db::ConnectionSettings &set)
{
    db::Connection db(set);
    db::Transaction transaction(db);
    const qint64 firstCustomer = InsertRows(
        db, u"customer"_s,
        u"INSERT INTO customer (id, number, name, class, lxphone, business, whycome, yfmoney, ysmoney, ysuplimit, "
        "xfmoney, jf, gmcs) VALUES (?, ?, ?, '/零售客户', ?, ?, ?, 0, ?, 0, 0, 0, 0)"_s,
        kCustomers, [](int i) {
            return QVariantList{u"K%1"_s.arg(i, 4, 10, QLatin1Char('0')),
                                u"顾客%1"_s.arg(i),
                                u"139%1"_s.arg(i, 8, 10, QLatin1Char('0')),
                                kTrades[i % kTrades.size()],
                                kReasons[i % kReasons.size()],
                                i % 7 * 100.5};
        });
    const qint64 firstEmployee =
        InsertRows(db, u"employee"_s, u"INSERT INTO employee (id, number, name, class) VALUES (?, ?, ?, '/员工')"_s,
                   kStaff, [](int i) {
                       return QVariantList{u"Y%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"营业员%1"_s.arg(i)};
                   });
    InsertRows(db, u"subject"_s,
               u"INSERT INTO subject (id, number, name, class, qcmoney, ljmoney, bymoney) "
               "VALUES (?, ?, ?, '/资产类/银行存款合计', 0, ?, ?)"_s,
               kBankAccounts, [](int i) {
                   return QVariantList{u"1002%1"_s.arg(i, 2, 10, QLatin1Char('0')), u"银行%1"_s.arg(i),
                                       10000.0 * (i + 1), 500.0 * (i + 1)};
               });
    const db::RowSet stores = db.query(u"SELECT id FROM store ORDER BY id"_s);
    db.execute(u"UPDATE maincheck SET customerid = ? + id % ?, agentid = ? + id % ?, "
               "chstoreid = CASE id % 2 WHEN 0 THEN ? ELSE ? END WHERE djtype = '零售单'"_s,
               {firstCustomer, kCustomers, firstEmployee, kStaff, stores.first().integer(0),
                stores.row(stores.size() - 1).integer(0)});
    db.execute(u"UPDATE goods SET pm = '品牌' || (id % ?)"_s, {kBrands});
    transaction.commit();
}

// The heap that `window` gives back as it closes.
double FreedAtClose(std::unique_ptr<QueryRun> window)
{
    const std::size_t held = mallinfo2().uordblks;
    window.reset();
    return double(held) - double(mallinfo2().uordblks);
}

// Prints the held memory of every kind whose query fills rows: what a fresh
// window gives back as it closes after its run, beyond what one gives back
// that never ran (its conditions and layout), over the result's own size.
// What the run left to others, a connection's cache or the client's
// buffers, is not the window's.
void PrintHeldMemory(bench::RecordingData &data, bench::ClientFolder &client)
{
    for (const client::QueryKind &kind : client::QueryKindTable()) {
        if (kind.computed)
            continue;
        const double unrun = FreedAtClose(std::make_unique<QueryRun>(data, client, kind.name));
        auto run = std::make_unique<QueryRun>(data, client, kind.name);
        if (!run->runs())
            continue;
        const qint64 own = OwnSize(run->result());
        const double held = FreedAtClose(std::move(run)) - unrun;
        std::printf("rate %s_memory %.2f times\n", FigureName(kind.name).constData(), held / double(own));
        std::fflush(stdout);
    }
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
    for (const QString &kind : {u"商品销售查询"_s, journal}) {
        const QByteArray figure = FigureName(kind);
        const char *name = figure.constData();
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
        std::fflush(stdout);
    }
    if (*suffix == '\0') {
        SpreadTheShop(server.accountSet());
        PrintHeldMemory(data, client);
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
