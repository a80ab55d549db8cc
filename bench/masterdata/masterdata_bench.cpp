// A goods search of the master-data list against the bare reading of its
// SQL, in the same run on the same database: 50,000 goods found. Ours: from
// the search's answers to the filled grid model, the server in this process
// and every row crossing the wire. Baseline: the search's final SQL prepared
// and stepped through SQLite's C API (through libpq when KALVO_TEST_PG names
// a PostgreSQL server), every value read out.
// Prints "ratio masterdata_list_fill <value>" (baseline time over ours) and
// "ratio masterdata_list_fill_pg <value>".

#include "bench/support/bare_read.h"
#include "bench/support/bench_server.h"
#include "bench/support/bench_timing.h"
#include "client/masterdata/list_grid.h"
#include "client/masterdata/list_query.h"
#include "platform/db/connection.h"
#include "platform/process/memory_tuning.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

using namespace kalvo;

namespace {

constexpr int kGoods = 50000;
const QString kKind = u"商品录入"_s;
const QStringList kAnswers = {u"goods.name like '%商品%'"_s};

// The goods list's columns as the shipped layout shows them.
client::RecordListLayout GoodsLayout()
{
    client::RecordListLayout layout{u"goods"_s, {}};
    const QStringList columns = {"id",      "number", "name",    "spelling", "class",  "pm",     "xh",
                                 "gg",      "unit",   "lsprice", "price2",   "price3", "price4", "jhprice",
                                 "dbprice", "jfl",    "ifdz",    "ghs",      "cd"};
    for (qsizetype ord = 0; ord < columns.size(); ++ord) {
        client::LayoutRow row;
        row.ord = int(ord);
        row.efname = columns[ord];
        row.cfname = columns[ord];
        row.width = ord ? 80 : -1;
        layout.columns.append(row);
    }
    return layout;
}

void AddGoods(db::Connection &db)
{
    const QStringList classes = {u"/饮料/茶"_s, u"/镜片/树脂"_s, u"/日用/杯具"_s, u"/文具"_s};
    db::Transaction transaction(db);
    for (int i = 1; i <= kGoods; ++i) {
        const double price = 3.5 + (i % 977) * 0.3719;
        db.execute(u"INSERT INTO goods (id, number, name, spelling, class, pm, xh, gg, unit, lsprice, "
                   "price2, price3, price4, jhprice, dbprice, jfl, ifdz, ghs, cd) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {i, u"SP%1"_s.arg(i, 6, 10, QLatin1Char('0')), u"商品%1 保温杯"_s.arg(i), u"sp%1bwb"_s.arg(i),
                    classes[i % classes.size()], u"品牌%1"_s.arg(i % 40), u"X-%1"_s.arg(i % 300), u"500ml"_s, u"件"_s,
                    price, price * 0.9, price * 0.85, price * 0.8, price * 0.6, price * 0.7, 1.0, u"是"_s,
                    u"甲供货商"_s, u"杭州"_s});
    }
    transaction.commit();
}

// Ours: the search's query, the rows through the server, the grid filled.
std::function<void()> Ours(bench::BenchServer &server, client::ListGrid &grid, const client::RecordListLayout &layout)
{
    return [&server, &grid, &layout] {
        const client::ListQuery query = client::SearchQuery(layout, kKind, kAnswers);
        grid.fill(server.client().open(1, query.text()));
        if (grid.id(kGoods - 1).isEmpty())
            throw std::runtime_error("the grid is not filled");
    };
}

double SqliteRatio(const client::RecordListLayout &layout, const QByteArray &sql)
{
    bench::BenchServer server(db::Engine::SQLite);
    db::Connection db(server.accountSet());
    AddGoods(db);
    client::ListGrid grid;
    grid.layOut(layout.gridColumns());
    sqlite3 *bare = nullptr;
    if (sqlite3_open_v2(server.accountSet().database.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("the account set does not open");
    const double ratio = bench::Ratio(Ours(server, grid, layout), [&] { bench::ReadWithSqlite(bare, sql, kGoods); });
    sqlite3_close(bare);
    return ratio;
}

double PostgresRatio(const client::RecordListLayout &layout, const QByteArray &sql)
{
    bench::BenchServer server(db::Engine::PostgreSQL);
    const db::ConnectionSettings set = server.accountSet();
    {
        db::Connection db(set);
        AddGoods(db);
    }
    client::ListGrid grid;
    grid.layOut(layout.gridColumns());
    PGconn *bare = PQconnectdb(bench::LibpqConnectionText(set).toUtf8().constData());
    if (PQstatus(bare) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(bare));
    const double ratio = bench::Ratio(Ours(server, grid, layout), [&] { bench::ReadWithLibpq(bare, sql, kGoods); });
    PQfinish(bare);
    return ratio;
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    const client::RecordListLayout layout = GoodsLayout();
    const QByteArray sql = client::SearchQuery(layout, kKind, kAnswers).text().toUtf8();
    std::printf("ratio masterdata_list_fill %.3f\n", SqliteRatio(layout, sql));
    if (bench::NamedPostgres())
        std::printf("ratio masterdata_list_fill_pg %.3f\n", PostgresRatio(layout, sql));
    return 0;
}
