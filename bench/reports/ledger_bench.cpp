// The stock ledger of a top goods class over a year of its books, against
// the bare reading of the statements it sends, in the same run on the same
// database: 20,000 audited five-line retail sales (100,000 lines) over 2,000
// goods of the class "/其它". Ours: the ledger detail of the class row of
// 进销存变动表 from the click to its rows in readtemp (the opening sums and
// the movements through the server in this process, the running balance,
// readtemp written in one transaction). Baseline: the same statements as the
// server ran them, prepared and stepped through SQLite's C API (through libpq
// when KALVO_TEST_PG names a PostgreSQL server), every value read out.
// Prints "ratio ledger_stock_class <value>" and its "_pg" twin.

#include "bench/posting/bench_books.h"
#include "bench/posting/bench_shop.h"
#include "bench/support/bare_read.h"
#include "bench/support/bench_server.h"
#include "bench/support/client_side.h"
#include "client/query/drill/ledger_detail.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "client/query/result_grid.h"
#include "platform/db/connection.h"
#include "platform/process/memory_tuning.h"

#include <QCoreApplication>
#include <QDate>
#include <QLoggingCategory>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 2000;
constexpr int kDocuments = 20000;

// The query window of 进销存变动表 on the class row "其它", its date dialog answering a year.
class LedgerWindow : public client::HeadlessQueryWindow
{
public:
    LedgerWindow(bench::RecordingData &data, db::Connection &health, db::Connection &scratch,
                 const client::QueryOperations &operations)
        : HeadlessQueryWindow(data, health, scratch, {u"超级用户"_s, bench::kBenchDate, {}, {}}, operations,
                              u"进销存变动表"_s)
    {
        state().QueryMode = client::kCommonByClassMode;
        state().ClassTree.nodes = {{0, u"其它"_s}};
        client::ResultGrid &rows = grid();
        rows.setGridColumns(3);
        rows.setGridRows(2);
        rows.setFixedColumns(2);
        const QStringList captions{QString(), u"行号"_s, u"商品类别"_s};
        const QStringList cells{u"其它"_s, u"1"_s, u"其它"_s};
        for (int column = 0; column < 3; ++column) {
            rows.setCell(column, 0, captions[column]);
            rows.setCell(column, 1, cells[column]);
        }
    }
    QStringList ShowDialog(const QString &, const QStringList & = {}) override
    {
        const QDate last = QDate::fromString(bench::kBenchDate, Qt::ISODate);
        return {last.addDays(-364).toString(Qt::ISODate), bench::kBenchDate};
    }
    QHash<QString, QString> OpenWindow(const QString &, const QList<QPair<QString, QString>> &) override
    {
        ledgerRows = scratch().query(u"select count(*) from readtemp"_s).first().integer(0);
        return {};
    }
    qint64 ledgerRows = 0;
};

void Measure(bench::BenchServer &server, const char *suffix, const bench::BareRead &bareRead)
{
    bench::ClientFolder client;
    bench::RecordingData data(server.client());
    client::QueryOperations operations;
    LedgerWindow window(data, *client.health, *client.scratch, operations);
    client::ShowLedgerDetail(window, window);
    if (window.ledgerRows < qint64(kDocuments) * 5)
        throw std::runtime_error("the ledger misses movements");
    const QList<bench::SentStatement> sent = data.sent;
    bench::PrintRatioAgainstSent(
        "ledger_stock_class", suffix, [&] { client::ShowLedgerDetail(window, window); }, sent, bareRead);
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    const auto addBooks = [](const db::ConnectionSettings &set) { bench::AddShopWithSales(set, kGoods, kDocuments); };
    bench::MeasureOnEachEngine(addBooks, Measure);
    return 0;
}
