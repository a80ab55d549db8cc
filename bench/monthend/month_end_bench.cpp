// The month-end close (yjc) against the same statements run bare, in the
// same run: the books of the reports benchmark (a year of 40,000 five-line
// documents of every stock kind, 20,000 goods in four stores), their
// subjects' cumulative amounts taken as the month's. Ours: yjc through the
// server in this process, one month closed per round on a later business
// date. Baseline: the statements that call ran (recorded with their values,
// BEGIN and COMMIT among them) run on a twin of the set made the same way,
// prepared once and stepped through SQLite's C API, or through libpq when
// KALVO_TEST_PG names a PostgreSQL server. Prints "ratio month_end" and,
// with PostgreSQL, "ratio month_end_pg".

#include "bench/posting/bench_shop.h"
#include "bench/reports/report_books.h"
#include "bench/support/bare_read.h"
#include "bench/support/bench_server.h"
#include "bench/support/statement_replay.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/statement_observer.h"
#include "platform/process/memory_tuning.h"
#include "server/accountset/account_set_template.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <limits>
#include <sqlite3.h>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

const QString kClosed = u"月结存已完成,从现在开始进入下一个月。"_s;
constexpr int kRounds = 21; // the first one warms up

const bench::ReportBookSize kBooks{.goods = 20000, .documents = 40000, .signIns = 30000};

// The books, with the subjects' month amounts.
void AddMonthBooks(const db::ConnectionSettings &set)
{
    bench::AddReportBooks(set, kBooks);
    db::Connection(set).execute(u"UPDATE subject SET bymoney = ljmoney"_s);
}

// A set made as the server makes one, with the same books: the baseline's database.
db::ConnectionSettings MakeTwin(const db::ConnectionSettings &set, const QString &dataFolder)
{
    db::ConnectionSettings twin = set;
    twin.database = set.engine == db::Engine::SQLite ? dataFolder + u"/twin.gdb"_s : set.database + u"_twin"_s;
    twin.createIfMissing = true;
    db::DropDatabase(twin);
    db::CreateEmptyDatabase(twin);
    {
        db::Connection c(twin);
        server::FillNewAccountSet(c);
    }
    twin.createIfMissing = false;
    AddMonthBooks(twin);
    return twin;
}

// The statements of the set's connections while recording.
class Recorder
{
public:
    explicit Recorder(const QString &database)
    {
        db::ObserveStatements([this, database](const db::ObservedStatement &statement) {
            if (statement.database == database)
                statements.append(statement);
        });
    }
    ~Recorder() { db::ObserveStatements({}); }
    QList<db::ObservedStatement> statements;
};

qint64 Nanoseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

// Closes one month per round; answers baseline time over ours, the best round of each.
double MeasureRounds(bench::BenchServer &server, const std::function<void(const QList<bench::BareStatement> &)> &replay)
{
    qint64 best = std::numeric_limits<qint64>::max(), bestBaseline = best;
    qsizetype statementCount = 0;
    const QDate first = QDate::fromString(bench::kBenchDate, Qt::ISODate);
    for (int round = 0; round < kRounds; ++round) {
        server.client().call(u"setparam"_s,
                             {WritePipeList({u"超级用户"_s, first.addDays(round).toString(Qt::ISODate)})});
        Recorder recorder(server.accountSet().database);
        QString reply;
        const qint64 ours = Nanoseconds([&] { reply = server.client().call(u"yjc"_s, {u"第%1月"_s.arg(round + 1)}); });
        if (reply != kClosed)
            throw std::runtime_error("yjc answered " + reply.toStdString());
        const QList<bench::BareStatement> statements = bench::BareStatements(recorder.statements);
        statementCount = statements.size();
        const qint64 baseline = Nanoseconds([&] { replay(statements); });
        if (round > 0) {
            best = std::min(best, ours);
            bestBaseline = std::min(bestBaseline, baseline);
        }
    }
    std::fprintf(stderr, "month end: %lld statements, ours %.3f ms, baseline %.3f ms\n", qlonglong(statementCount),
                 best / 1e6, bestBaseline / 1e6);
    return double(bestBaseline) / double(best);
}

void MeasureOnSqlite()
{
    bench::BenchServer server(db::Engine::SQLite);
    AddMonthBooks(server.accountSet());
    const db::ConnectionSettings twin = MakeTwin(server.accountSet(), server.dataFolder());
    sqlite3 *bare = nullptr;
    if (sqlite3_open_v2(twin.database.toUtf8().constData(), &bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("the twin does not open");
    // The same pragmas as the server's connection: the same work at COMMIT.
    sqlite3_exec(bare, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA case_sensitive_like=ON", nullptr,
                 nullptr, nullptr);
    {
        bench::SqliteReplay replay(bare);
        const double ratio = MeasureRounds(server, [&](const auto &statements) { replay.run(statements); });
        std::printf("ratio month_end %.3f\n", ratio);
        std::fflush(stdout);
    }
    sqlite3_close(bare);
}

void MeasureOnPostgres()
{
    bench::BenchServer server(db::Engine::PostgreSQL);
    AddMonthBooks(server.accountSet());
    const db::ConnectionSettings twin = MakeTwin(server.accountSet(), server.dataFolder());
    PGconn *bare = PQconnectdb(bench::LibpqConnectionText(twin).toUtf8().constData());
    if (PQstatus(bare) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(bare));
    bench::LibpqReplay replay(bare);
    const double ratio = MeasureRounds(server, [&](const auto &statements) { replay.run(statements); });
    std::printf("ratio month_end_pg %.3f\n", ratio);
    std::fflush(stdout);
    PQfinish(bare);
    db::DropDatabase(twin);
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    MeasureOnSqlite();
    if (bench::NamedPostgres())
        MeasureOnPostgres();
    return 0;
}
