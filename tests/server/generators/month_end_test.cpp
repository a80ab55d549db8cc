// yjc through the real protocol: the close of the open month, the month
// history with the month's profit, the next month, and the month-end window's
// checks made by the server.

#include "platform/remote/remote_error.h"
#include "tests/server/generators/generators_fixture.h"

namespace generators_month_end_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

const QString kClosed = "月结存已完成,从现在开始进入下一个月。";

// Each test starts with one open month, named 本月 and begun on 2005-12-01, and with known subject
// amounts. Closing it should turn that row into a named month and put a new 本月 row after it.
class MonthEndTest : public test::GeneratorsTest
{
protected:
    void SetUp() override
    {
        GeneratorsTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be tested here before
        // anything is written.
        if (IsSkipped())
            return;
        AddRow("monthtable", {{"yf", "本月"}, {"qsdate", "2005-12-01"}});
        // Income is 100 + 20 and expense 70. 利润 gets 999, a value no sum of the others gives, so a
        // history of 50 shows that the profit was calculated and not copied.
        SetMonthAmount("销售收入", 100);
        SetMonthAmount("商品报溢收入", 20);
        SetMonthAmount("销售成本", 70);
        SetMonthAmount("利润", 999);
        SetMonthAmount("现金", 50);
        // A NULL amount checks that the history still gets a number for this subject.
        Execute("UPDATE subject SET bymoney = NULL WHERE name = '待摊费用'");
    }
    void SetMonthAmount(const QString &subject, double amount)
    {
        Execute("UPDATE subject SET bymoney = ? WHERE name = ?", {amount, subject});
    }
    // The close compares the client's login date with the month's start, so the tests log in anew
    // for each date they need.
    std::unique_ptr<remote::Client> OnDate(const QString &date)
    {
        return server_->logIn(u"超级用户"_s, test::kTestPassword, date);
    }
    double History(qint64 month, const QString &subject)
    {
        return Number("SELECT submonth.bymoney FROM submonth, subject WHERE submonth.subjectid = subject.id "
                      "AND submonth.monthid = ? AND subject.name = ?",
                      {month, subject});
    }
};

TEST_P(MonthEndTest, TheOpenMonthIsClosedAndTheNextOneOpens)
{
    const qint64 month = Number("SELECT id FROM monthtable WHERE yf = '本月'");
    EXPECT_EQ(OnDate("2005-12-31")->call("yjc", {"2005-12"}), kClosed);

    const db::RowSet closed = Rows("SELECT yf, qsdate, zzdate FROM monthtable WHERE id = ?", {month});
    EXPECT_EQ(closed[0].text(u"yf"), "2005-12");
    EXPECT_EQ(closed[0].text(u"qsdate"), "2005-12-01");
    EXPECT_EQ(closed[0].text(u"zzdate"), "2005-12-31");
    const db::RowSet open = Rows("SELECT qsdate, zzdate FROM monthtable WHERE yf = '本月'");
    // The rows are read by index below, so the test stops here unless there is exactly one open
    // month.
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].text(u"qsdate"), "2006-01-01");
    EXPECT_EQ(open[0].text(u"zzdate"), "");

    EXPECT_EQ(Count("submonth", "monthid = ?", {month}), Count("subject"));
    EXPECT_EQ(History(month, "利润"), 50); // income 120 less expense 70, not its own amount
    EXPECT_EQ(History(month, "现金"), 50);
    EXPECT_EQ(History(month, "销售收入"), 100);
    EXPECT_EQ(Count("submonth", "bymoney IS NULL"), 0); // a subject without an amount keeps 0
    // A NULL amount would not match this condition either; it only shows that no subject keeps an
    // amount other than 0.
    EXPECT_EQ(Count("subject", "bymoney <> 0"), 0);

    // The history's ids follow the subjects' ids, and the counter stands at the last one.
    const db::RowSet ids = Rows("SELECT submonth.id FROM submonth, subject WHERE submonth.subjectid = subject.id "
                                "ORDER BY subject.id");
    for (qsizetype i = 1; i < ids.size(); ++i)
        EXPECT_EQ(ids[i].integer(0), ids[0].integer(0) + i);
    EXPECT_EQ(Number("SELECT f_value FROM systemset WHERE mkey = '标识' AND name = 'submonth'"),
              ids[ids.size() - 1].integer(0));
}

TEST_P(MonthEndTest, TheServerMakesTheWindowsChecks)
{
    auto clerk = Operator("店员", "月结存权限=false");
    EXPECT_EQ(clerk->call("yjc", {"2005-12"}), "对不起，您没有此项操作的权限。");
    EXPECT_EQ(Call("yjc", {""}), "请输入本月名称。");
    EXPECT_EQ(OnDate("2005-11-30")->call("yjc", {"2005-11"}), "当前日期小于本月起始日期，不能进行月结存。");
    // 本月 is the name of the open month's own row, so it counts as used. The date is the start day,
    // which passes the date check and leaves the name as the reason.
    EXPECT_EQ(OnDate("2005-12-01")->call("yjc", {"本月"}), "不能使用和以前相同的月份名称进行结存。");
    EXPECT_THROW(OnDate("2005-12-31")->call("yjc", {"2005-13"}), remote::RemoteError); // no such month
    EXPECT_EQ(Count("submonth"), 0);
    // The amounts from SetUp are untouched: 100 + 20 + 70 + 999 + 50 = 1239. SUM passes over the
    // NULL one.
    EXPECT_EQ(Number("SELECT SUM(bymoney) FROM subject"), 1239);

    EXPECT_EQ(OnDate("2005-12-01")->call("yjc", {"2005-12"}), kClosed); // the start day itself may close
    // The open month now starts on 2006-01-01, so this date is too early as well. The reply shows
    // that the name is checked before the date.
    EXPECT_EQ(OnDate("2005-12-31")->call("yjc", {"2005-12"}), "不能使用和以前相同的月份名称进行结存。");
    EXPECT_EQ(Count("monthtable"), 2);

    // Without any month row there is nothing to close. The call must say so and neither open a
    // month nor add history.
    Execute("DELETE FROM monthtable");
    const qint64 history = Count("submonth");
    EXPECT_EQ(Call("yjc", {"2026-12"}),
              "还没有可以结存的月份：帐套还没有审核过单据（第一张单据审核后才开始第一个月）。");
    EXPECT_EQ(Count("monthtable"), 0);
    EXPECT_EQ(Count("submonth"), history);
}

INSTANTIATE_TEST_SUITE_P(Engines, MonthEndTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace generators_month_end_test
