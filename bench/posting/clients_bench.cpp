// Many clients at once: 1, 4 and 16 clients, each its own connection logged
// in through the real protocol to one server in the process, each saving
// (writecheckinfo) and auditing (shcheck) its own five-line documents,
// 进货单 and 零售单 in turn, of goods of its own in one of the shop's two
// stores; on SQLite and, when KALVO_TEST_PG names one, on PostgreSQL. The
// clients share what every document moves: the counters, the subjects, the
// supplier and the customer. A failure is any reply other than the new id or
// "true", or an error. "--quick": fewer documents per client.
// Prints "rate clients_audit_<n> <documents/s> documents/s" and
// "rate clients_audit_<n>_failures <count> failures", with "_pg" after the
// names on PostgreSQL.

#include "bench/posting/bench_shop.h"
#include "bench/support/bench_server.h"
#include "common/wire_lists.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <latch>
#include <memory>

using namespace Qt::StringLiterals;

using namespace kalvo;

namespace {

constexpr int kClientCounts[] = {1, 4, 16};
constexpr int kGoodsPerClient = 20;
constexpr int kMostClients = 16;

// A five-line purchase (even `number`) or retail sale (odd) of the client's goods.
struct Document {
    QString entry;
    QString kind;
    QString header;
    QString lines;
};

Document MakeDocument(const bench::Shop &shop, int client, int number)
{
    const bool purchase = number % 2 == 0;
    const qint64 firstGoods = shop.firstGoods + qint64(client) * kGoodsPerClient;
    DetailLineList lines;
    double total = 0;
    for (int line = 0; line < bench::kLines; ++line) {
        const qint64 goods = firstGoods + (number * bench::kLines + line) % kGoodsPerClient;
        const double quantity = purchase ? 4 + line : 1 + line % 3;
        const double price = 12.5 + line;
        total += quantity * price;
        lines.append({{u"goodsid"_s, QString::number(goods)},
                      {u"number"_s, QString::number(quantity)},
                      {u"price"_s, QString::number(price)},
                      {u"zk"_s, u"1"_s},
                      {u"je"_s, QString::number(quantity * price)}});
    }
    const QString kind = purchase ? u"进货单"_s : u"零售单"_s;
    const FieldValueList header = {
        {u"djtype"_s, kind},
        {u"rq"_s, bench::kBenchDate},
        {purchase ? u"jhstoreid"_s : u"chstoreid"_s, QString::number(shop.stores[client % 2])},
        {u"customerid"_s, QString::number(purchase ? shop.supplier : shop.customer)},
        {u"subjectid"_s, QString::number(shop.cash)},
        {u"cjmoney"_s, QString::number(total)},
        {u"sfmoney"_s, QString::number(purchase ? total / 2 : total)}};
    return {kind + u"录入"_s, kind, header.toWire(), WriteDetailLineList(lines)};
}

// Saves and audits the client's documents; answers the failures.
int SaveAndAudit(remote::Client &client, const QList<Document> &documents)
{
    int failures = 0;
    for (const Document &document : documents) {
        try {
            const QString id = client.call(u"writecheckinfo"_s, {document.entry, u"添加"_s, u"0"_s, document.header,
                                                                 document.lines, u"false"_s, u"false"_s});
            if (id.toLongLong() <= 0) {
                std::fprintf(stderr, "save answered %s\n", qPrintable(id));
                ++failures;
                continue;
            }
            const QString audit = client.call(u"shcheck"_s, {document.kind, id, u"审核"_s, u"yes"_s});
            if (audit != u"true") {
                std::fprintf(stderr, "audit of %s answered %s\n", qPrintable(id), qPrintable(audit));
                ++failures;
            }
        } catch (const std::exception &error) {
            std::fprintf(stderr, "a client failed: %s\n", error.what());
            ++failures;
        }
    }
    return failures;
}

// Runs `clients` clients at once, each through its `perClient` documents from `first` on.
void Measure(const bench::BenchServer &server, const bench::Shop &shop, int clients, int perClient, int first,
             const char *suffix)
{
    std::latch loggedIn(clients + 1);
    std::latch start(1);
    std::atomic<int> failures{0};
    QList<QThread *> threads;
    for (int c = 0; c < clients; ++c) {
        QList<Document> documents;
        for (int d = 0; d < perClient; ++d)
            documents.append(MakeDocument(shop, c, first + d));
        threads.append(QThread::create([&, documents] {
            std::unique_ptr<remote::Client> client;
            try {
                client = server.logIn();
            } catch (const std::exception &error) {
                std::fprintf(stderr, "a login failed: %s\n", error.what());
            }
            loggedIn.count_down();
            start.wait();
            failures += client ? SaveAndAudit(*client, documents) : perClient;
        }));
        threads.last()->start();
    }
    loggedIn.arrive_and_wait();
    QElapsedTimer timer;
    timer.start();
    start.count_down();
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("rate clients_audit_%d%s %.1f documents/s\n", clients, suffix, clients * perClient / seconds);
    std::printf("rate clients_audit_%d_failures%s %d failures\n", clients, suffix, failures.load());
    std::fflush(stdout);
}

void MeasureOn(db::Engine engine, int perClient, const char *suffix)
{
    bench::BenchServer server(engine);
    const bench::Shop shop = [&] {
        db::Connection db(server.accountSet());
        db::Transaction transaction(db);
        const bench::Shop made = bench::MakeShop(db, kMostClients * kGoodsPerClient);
        transaction.commit();
        return made;
    }();
    int first = 0;
    for (const int clients : kClientCounts) {
        Measure(server, shop, clients, perClient, first, suffix);
        first += perClient;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int perClient = app.arguments().contains(u"--quick"_s) ? 20 : 100;
    MeasureOn(db::Engine::SQLite, perClient, "");
    if (bench::NamedPostgres())
        MeasureOn(db::Engine::PostgreSQL, perClient, "_pg");
    return 0;
}
