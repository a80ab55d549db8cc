// The computed reports of the query window against the bare reading of the
// statements they send, in the same run on the same database: a year of
// 40,000 five-line documents of every stock kind over 20,000 goods
// (report_books.h; a tenth of that with --quick). Ours: the report command's
// run (cli/report_window.h) on a client's "health" and scratch database,
// through the server in this process, up to the rows read back from readtemp
// into the grid and its totals. Baseline: for the reports of sums per goods
// (商品销售分布, 商品库存分布, 平均可销天数) the plainest statement that gives
// their rows (plain_reports.h), for the others the very statements that run
// sent; prepared and stepped through SQLite's C API (through libpq when
// KALVO_TEST_PG names a PostgreSQL server), every value read out. Prints
// "ratio report_<name> <value>" per report and, with PostgreSQL, their "_pg"
// twins, with "rate report_<name>_rows_fetched" (the rows the server sent
// back for its statements) and "_rows_printed" (the grid's lines); a report
// whose kind has no section yet prints nothing and says so on standard
// error. For each report, "rate report_<name>_memory <x> times": the
// client's peak heap growth in a run over the bytes of the values it read
// (report_memory.h), measured in a client process of its own (this program
// again, with "--client-memory"), so that the server's work is none of it;
// the server's peak heap growth while it answered that client is "rate
// report_<name>_server_memory", over the same bytes.
// "--only <name>,<name>": those reports alone (their names without
// "report_"), e.g. "--only stock_movement".

#include "bench/posting/bench_shop.h"
#include "bench/reports/plain_reports.h"
#include "bench/reports/report_books.h"
#include "bench/reports/report_memory.h"
#include "bench/support/bare_read.h"
#include "bench/support/bench_server.h"
#include "bench/support/client_side.h"
#include "cli/report_window.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "client/query/reports/special_reports.h"
#include "platform/db/connection.h"
#include "platform/process/memory_tuning.h"
#include "platform/ui/prompter.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

const QString kOperator = u"超级用户"_s;

// A report's box would mean the run did not do what is measured.
class RefusingPrompter : public ui::Prompter
{
public:
    void message(const QString &text, const QString &, ui::Icon) override { refuse(text); }
    ui::Button ask(const QString &text, const QString &, ui::Icon, const QList<ui::Button> &, ui::Button) override
    {
        refuse(text);
    }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }

private:
    [[noreturn]] static void refuse(const QString &text)
    {
        throw std::runtime_error("the report showed: " + text.toStdString());
    }
};

// A client's data folder: "health" with the shipped definitions and the scratch database.
struct ReportCase {
    const char *name;
    QString kind;
    std::optional<QString> byClass; // empty: the top level
    QMap<QString, QString> conditions;
};

QList<ReportCase> ReportCases()
{
    const QMap<QString, QString> year{{u"起始日期"_s, bench::kReportsYearStart}, {u"终止日期"_s, bench::kBenchDate}};
    return {
        {"report_stock_movement", u"进销存变动表"_s, std::nullopt, year},
        {"report_stock_movement_by_class", u"进销存变动表"_s, QString(), year},
        {"report_sales_distribution", u"商品销售分布查询"_s, std::nullopt, year},
        // As the window starts it: from the first month, so the twelve months.
        {"report_days_of_sale", u"平均可销天数查询"_s, std::nullopt, {}},
        {"report_staff_sales", u"职员销售统计"_s, std::nullopt, year},
        {"report_profit_loss", u"经营情况查询"_s, std::nullopt, year},
        {"report_stock_distribution", u"商品库存分布查询"_s, std::nullopt, {}},
        {"report_customer_sales", u"客户销售统计"_s, std::nullopt, year},
        {"report_staff_balances", u"职员应收应付款统计"_s, std::nullopt, year},
        {"report_attendance", u"迟到早退查询"_s, std::nullopt, year},
        {"report_balance_tree", u"资产负债表(树形表)查询"_s, std::nullopt, year},
        {"report_balance_sheet", u"资产负债表(平衡表)查询"_s, std::nullopt, {}},
        {"report_follow_up", u"回访客户查询"_s, std::nullopt, {}},
    };
}

// One report as `kalvo-cli report` runs it, on the window it keeps.
class ReportRun
{
public:
    ReportRun(bench::RecordingData &data, bench::ClientFolder &client, const client::QueryOperations &operations,
              const ReportCase &report)
        : byClass_(report.byClass),
          window_(data, *client.health, *client.scratch, {kOperator, bench::kBenchDate, {}, {}}, operations,
                  report.kind)
    {
        cli::OpenReportWindow(window_, data, kOperator);
        if (const auto wrong = cli::StartReportConditions(window_, report.conditions, bench::kBenchDate))
            throw std::runtime_error(wrong->toStdString());
    }
    void operator()()
    {
        if (!cli::RunReport(window_, byClass_))
            throw std::runtime_error("no such class");
    }
    // The grid's lines below its captions.
    qsizetype printedRows() { return cli::ReportLines(window_.grid()).size() - 1; }

private:
    std::optional<QString> byClass_;
    client::HeadlessQueryWindow window_;
};

void PrintRate(const char *name, const char *what, const char *suffix, qint64 growth, qint64 valueBytes)
{
    std::printf("rate %s_%s%s %.2f times\n", name, what, suffix, double(growth) / double(std::max<qint64>(valueBytes, 1)));
    std::fflush(stdout);
}

// "rate <name>_rows_fetched<suffix>" and "_rows_printed": what the server sent back against the grid's lines.
void PrintRows(const char *name, const char *suffix, const QList<bench::SentStatement> &sent, qsizetype printed)
{
    qint64 fetched = 0;
    for (const bench::SentStatement &statement : sent)
        fetched += statement.rows;
    std::printf("rate %s_rows_fetched%s %lld rows\n", name, suffix, static_cast<long long>(fetched));
    std::printf("rate %s_rows_printed%s %lld rows\n", name, suffix, static_cast<long long>(printed));
    std::fflush(stdout);
}

// The reports that "--only" names, or all.
QList<ReportCase> ChosenReports(const QStringList &arguments)
{
    const qsizetype only = arguments.indexOf(u"--only"_s);
    if (only < 0 || only + 1 >= arguments.size())
        return ReportCases();
    const QStringList names = arguments[only + 1].split(u',');
    QList<ReportCase> chosen;
    for (const ReportCase &report : ReportCases())
        if (names.contains(QString::fromLatin1(report.name).mid(qsizetype(sizeof "report_") - 1)))
            chosen << report;
    return chosen;
}

// "rate <name>_memory<suffix>", in the client process that "--client-memory
// <name> <suffix> <port> <certificate file>" makes of this program: the heap
// a second run grows by, after a first that counts the bytes read.
void MeasureClientMemory(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(u"--client-memory"_s);
    const QString name = arguments.value(at + 1);
    const QByteArray suffix = arguments.value(at + 2).toUtf8();
    const std::unique_ptr<remote::Client> server = bench::LogInTo(quint16(arguments.value(at + 3).toUInt()),
                                                                   arguments.value(at + 4));
    bench::ClientFolder client;
    bench::MeasuringData data(*server);
    client::QueryOperations operations;
    client::InstallSpecialReports(operations);
    RefusingPrompter prompter;
    const ui::ScopedPrompter prompts(prompter);
    for (const ReportCase &report : ReportCases()) {
        if (QLatin1StringView(report.name) != name)
            continue;
        data.counting = true;
        ReportRun(data, client, operations, report)();
        data.counting = false;
        ReportRun run(data, client, operations, report);
        PrintRate(report.name, "memory", suffix.constData(), bench::PeakHeapGrowth([&] { run(); }), data.valueBytes);
    }
}

// The report's client in a process of its own ("rate <name>_memory"), and the
// heap this process, the server's, grows by while it serves that client.
void PrintServerMemory(bench::BenchServer &server, const ReportCase &report, const char *suffix, qint64 valueBytes)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.setProgram(QCoreApplication::applicationFilePath());
    client.setArguments({u"--client-memory"_s, QString::fromLatin1(report.name), QString::fromLatin1(suffix),
                         QString::number(server.port()), server.certificateFile()});
    const qint64 growth = bench::PeakHeapGrowth([&] {
        client.start();
        if (!client.waitForFinished(-1) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
            throw std::runtime_error("the client's memory was not measured");
    });
    PrintRate(report.name, "server_memory", suffix, growth, valueBytes);
}

// The stores' ids in the order of the reports' store columns.
QList<qint64> StoreIds(remote::Client &server)
{
    QList<qint64> ids;
    for (const db::Row &row : server.open(client::DataSetProvider1, u"select id from store order by id"_s))
        ids << row.integer(0);
    return ids;
}

void MeasureReports(bench::BenchServer &server, const char *suffix, const bench::BareRead &bareRead)
{
    bench::ClientFolder client;
    bench::MeasuringData data(server.client());
    client::QueryOperations operations;
    client::InstallSpecialReports(operations);
    RefusingPrompter prompter;
    const ui::ScopedPrompter prompts(prompter);
    const QList<qint64> storeIds = StoreIds(server.client());
    for (const ReportCase &report : ChosenReports(QCoreApplication::arguments())) {
        ReportRun run(data, client, operations, report);
        data.sent.clear();
        data.valueBytes = 0;
        data.counting = true;
        run();
        data.counting = false;
        const qsizetype printed = run.printedRows();
        if (printed == 0) {
            std::fprintf(stderr, "%s: %s shows no rows (no section yet?), left out\n", report.name,
                         report.kind.toUtf8().constData());
            continue;
        }
        const qint64 valueBytes = data.valueBytes;
        const QList<bench::SentStatement> sent = data.sent;
        PrintRows(report.name, suffix, sent, printed);
        const std::optional<QByteArray> plain = bench::PlainReportStatement(report.name, storeIds);
        bench::PrintRatioAgainstSent(
            report.name, suffix, [&] { run(); }, plain ? QList<bench::SentStatement>{{*plain, int(printed)}} : sent,
            bareRead);
        PrintServerMemory(server, report, suffix, valueBytes);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.*.info=false"_s);
    if (app.arguments().contains(u"--client-memory"_s)) {
        MeasureClientMemory(app.arguments());
        return 0;
    }
    const bool quick = app.arguments().contains(u"--quick"_s);
    const bench::ReportBookSize size = quick ? bench::kQuickReportBooks : bench::ReportBookSize{};
    bench::MeasureOnEachEngine([&size](const db::ConnectionSettings &set) { bench::AddReportBooks(set, size); },
                               MeasureReports);
    return 0;
}
