// kalvo-cli report against a real server: the financial statements printed
// as the grid holds them, conditions named or started as the query window
// starts them, a report's message on standard error, and wrong command lines.

#include "platform/db/connection.h"
#include "platform/db/settings_database.h"
#include "server/settings/server_settings.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/test_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace report_command_test {

using namespace kalvo;

// Drives the report command of kalvo-cli from its arguments to its output. A test may first put
// amounts and vouchers straight into the account set with Exec, then Cli runs the command against
// the fixture's own server, and the exit code, standard output and standard error are compared
// with fixed text. GoogleTest builds a new fixture object for each test, so amounts, vouchers and
// remembered conditions do not pass from one test to the next. Runs within one test share what
// they remember when they name client_ as their --data-dir.
class CliReportTest : public testing::Test
{
protected:
    test::CliRun Cli(QStringList args)
    {
        // The password goes through the environment, so it stays off the command line that the
        // cases spell out.
        qputenv("KALVO_PASSWORD", test::kTestPassword.toUtf8());
        // The common options stand before the test's own arguments. The fixed --date is the
        // business date, which a period without an end date falls back on.
        args = QStringList{"--port",       QString::number(server_.port()),
                           "--trust-cert", server_.dataFolder() + "/server.crt",
                           "--date",       "2026-12-14"} +
               args;
        return test::RunCli(args);
    }

    // A statement on the account set, opened directly.
    void Exec(const QString &statement)
    {
        // The connection is a temporary that closes at the end of the statement, so the change is
        // written before Cli starts. An enabled account set must exist, because the result is
        // dereferenced unchecked.
        server::ServerSettings &settings = server_.app().settings();
        db::Connection(settings.accountSetConnection(settings.enabledAccountSet()->code)).execute(statement);
    }

    test::TestServer server_;
    QTemporaryDir client_;
};

TEST_F(CliReportTest, TheBalanceSheetPrintsItsShownColumns)
{
    // These are the two amounts set by hand. The 600 under 【所有者权益类】 is set nowhere: it is 1000 of
    // assets less 400 of liabilities, which brings both totals to 1000.
    Exec("update subject set ljmoney = 1000 where id = 1");
    Exec("update subject set ljmoney = 400 where id = 6");
    const test::CliRun run = Cli({"report", "资产负债表(平衡表)查询"});
    EXPECT_EQ(run.code, cli::kExitOk) << run.err.toStdString();
    // The whole text is compared, so column order, indenting spaces and line ends count too. The
    // right side has fewer lines than the left and is filled with empty cells, which is why two
    // lines end in bare tabs.
    EXPECT_EQ(run.out, "资产\t资产金额\t负债及所有者权益\t负债及权益金额\n"
                       "【资产类】\t1000\t【负债类】\t400\n"
                       "    现金\t1000\t    应付款\t400\n"
                       "    应收款\t0\t    借进商品\t0\n"
                       "    库存商品\t0\t【所有者权益类】\t600\n"
                       "    借出商品\t0\t    期初资本\t0\n"
                       "    待摊费用\t0\t    利润\t0\n"
                       "   『银行存款合计』\t0\t\t\n"
                       "   『固定资产合计』\t0\t\t\n"
                       "资产合计：\t1000\t负债及权益合计：\t1000\n");
}

// A named period is remembered; the next run without it starts 起始日期 with
// the last value and 终止日期 with the business date.
TEST_F(CliReportTest, ConditionsStartAsTheQueryWindowStartsThem)
{
    // The cumulative column comes from these amounts, whatever the period: 2000 less 1200 gives
    // the 800 expected in all three runs.
    Exec("update subject set ljmoney = 2000 where id = 8");
    Exec("update subject set ljmoney = 1200 where id = 18");
    Exec("insert into maincheck (id, number, djtype, rq, ifcheck, ifrollback) values (1, 'D1', '收款单', '2024-03-10', "
         "'true', 'false')");
    Exec("insert into maincheck (id, number, djtype, rq, ifcheck, ifrollback) values (2, 'D2', '收款单', '2024-02-10', "
         "'true', 'false')");
    // checkid ties a change to its voucher and so to its date. March holds 500 and 300, February a
    // further 100 on subject 8, so a period shows by its profit: 200 for March alone, 300 with
    // February.
    Exec("insert into subchange (id, checkid, subjectid, zjmoney, jsmoney) values (1, 1, 8, 500, 0)");
    Exec("insert into subchange (id, checkid, subjectid, zjmoney, jsmoney) values (2, 1, 18, 300, 0)");
    Exec("insert into subchange (id, checkid, subjectid, zjmoney, jsmoney) values (3, 2, 8, 100, 0)");
    // All runs of this test name the same data folder; without that the second run could not find
    // the start date of the first.
    const QStringList report{"report", "经营情况查询", "--data-dir", client_.path()};

    const test::CliRun march =
        Cli(report + QStringList{"--condition", "起始日期=2024-03-01", "--condition", "终止日期=2024-03-31"});
    ASSERT_EQ(march.code, cli::kExitOk) << march.err.toStdString();
    const QStringList lines = march.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.first(), "科目编号\t科目名称\t本期发生额\t累计发生额");
    EXPECT_EQ(lines.value(1), "\t【收入成果类】\t500\t2000");
    EXPECT_EQ(lines.last(), "\t【利润】\t200\t800");

    // No condition is given: the start is still 2024-03-01 and the end is 2026-12-14. The February
    // voucher stays outside, so the profit is again 500 - 300 = 200. This run has to follow the
    // one that named the period.
    EXPECT_TRUE(Cli(report).out.endsWith("\t【利润】\t200\t800\n"));
    // An empty value is a condition too: it clears the remembered start instead of falling back on
    // it. February now counts, 500 + 100 - 300 = 300.
    EXPECT_TRUE(Cli(report + QStringList{"--condition", "起始日期="}).out.endsWith("\t【利润】\t300\t800\n"));
}

TEST_F(CliReportTest, AMessageGoesToStandardErrorWithExitOne)
{
    const QStringList report{"report", "经营情况查询", "--data-dir", client_.path()};
    // The same command must succeed first, so that the refusal below can be laid to the emptied
    // cfname.
    ASSERT_EQ(Cli(report).code, cli::kExitOk);
    db::OpenSettingsDatabase(client_.path())
        ->execute("UPDATE readset SET cfname = '' WHERE rname = '经营情况查询' AND setname = '查询结果'");
    const test::CliRun run = Cli(report);
    EXPECT_EQ(run.code, cli::kExitFailed);
    // The report's message is printed bare, without the program name in front.
    EXPECT_EQ(run.err, "请选择查询结果。\n");
    EXPECT_EQ(run.out, "");
}

// Every kind with a period refuses it before it runs: a date that is no day
// of the calendar, or a start after the end.
TEST_F(CliReportTest, AWrongPeriodIsRefusedForEveryKind)
{
    const QStringList afterEnd{"--condition", "起始日期=2026-03-31", "--condition", "终止日期=2026-03-01"};
    const QString kAfterEnd = "起始日期不能大于终止日期。\n";
    // A wrong date is repeated as name=value, just as it was typed. 2026-3-1 is refused although
    // such a day exists, because month and day need two digits.
    const struct {
        const char *kind;
        QStringList conditions;
        QString err;
    } cases[] = {
        {"迟到早退查询", afterEnd, kAfterEnd},
        {"平均可销天数查询", {"--condition", "起始日期=2026-02-30"}, "日期格式不正确。 起始日期=2026-02-30\n"},
        {"经营情况查询", {"--condition", "终止日期=昨天"}, "日期格式不正确。 终止日期=昨天\n"},
        {"资产负债表(树形表)查询", afterEnd, kAfterEnd},
        {"进销存变动表", {"--condition", "起始日期=2026-3-1"}, "日期格式不正确。 起始日期=2026-3-1\n"},
        {"商品销售分布查询", afterEnd, kAfterEnd},
        {"职员销售统计", {"--condition", "终止日期=昨天"}, "日期格式不正确。 终止日期=昨天\n"},
        {"客户销售统计", afterEnd, kAfterEnd},
        {"职员应收应付款统计", {"--condition", "起始日期=2026-02-30"}, "日期格式不正确。 起始日期=2026-02-30\n"},
    };
    for (const auto &c : cases) {
        const test::CliRun run = Cli(QStringList{"report", c.kind} + c.conditions);
        EXPECT_EQ(run.code, cli::kExitFailed) << c.kind;
        EXPECT_EQ(run.err, c.err) << c.kind;
        // Empty output shows that not even the column header was printed before the refusal.
        EXPECT_EQ(run.out, "") << c.kind;
    }
}

TEST_F(CliReportTest, WrongCommandLinesAreRefused)
{
    // These end with the usage code, while a wrong date inside --condition ends with kExitFailed.
    // A wrong --date belongs here: it follows the valid one that Cli puts in front and is still
    // refused.
    for (const QStringList &args : {QStringList{"report"}, QStringList{"report", "商品销售查询"},
                                    QStringList{"report", "经营情况查询", "--by-class"},
                                    QStringList{"report", "经营情况查询", "--condition", "分店仓库=甲店"},
                                    QStringList{"report", "经营情况查询", "--condition", "起始日期"},
                                    QStringList{"report", "经营情况查询", "--colour"},
                                    QStringList{"report", "经营情况查询", "--date", "2026-13-01"}})
        EXPECT_EQ(Cli(args).code, cli::kExitUsage) << args.join(' ').toStdString();
}

} // namespace report_command_test
