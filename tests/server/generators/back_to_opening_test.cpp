// njc and xtcj through the real protocol: the state each leaves, all or
// nothing, only for the super user and only while no other session has the
// account set open; logins wait for them.

#include "tests/server/generators/generators_fixture.h"

#include "server/accountset/account_set_usage.h"
#include "tests/support/patience.h"

#include <QDeadlineTimer>
#include <QThread>

namespace back_to_opening_test {

using namespace kalvo;

const QString kYearClosed = "年结存完成，现在系统进入期初建帐阶段。";
const QString kRebuilt = "系统重建完成，系统现在进入期初建帐阶段。";
using kalvo::server::kSetInUse;

// Current, opening and month amount of a subject.
struct Amounts {
    // The fields stand for the subject columns ljmoney, qcmoney and bymoney, in this order;
    // SetSubject and SubjectAmounts both rely on it.
    double balance;
    double opening;
    double month;
    bool operator==(const Amounts &) const = default;
};

// GoogleTest finds this function through the namespace of Amounts and uses it in failure messages,
// which would otherwise show the raw bytes.
void PrintTo(const Amounts &a, std::ostream *out)
{
    *out << "{balance " << a.balance << ", opening " << a.opening << ", month " << a.month << "}";
}

// SetUp puts the account set into the middle of a period, with current amounts that differ from
// the opening ones. The tests then call njc or xtcj and compare the tables with these numbers, so
// a changed number here changes the expectations below.
class BackToOpeningTest : public test::GeneratorsTest
{
protected:
    void SetUp() override
    {
        GeneratorsTest::SetUp();
        if (IsSkipped())
            return;
        // Order: current, opening, month. Cash and stock make assets of 1500 and the payables 300,
        // from which the year-end test derives the opening capital of 1200. Capital (77) and
        // profit (123) start with unrelated amounts, so a result left over from before would show.
        SetSubject("现金", {1000, 900, 40});
        SetSubject("库存商品", {500, 450, 20});
        SetSubject("应付款", {300, 100, 10});
        SetSubject("销售收入", {800, 5, 60});
        SetSubject("销售成本", {400, 3, 30});
        SetSubject("利润", {123, 12, 1});
        SetSubject("期初资本", {77, 7, 2});
        AddRow(
            "storegoods",
            {{"goodsid", 1}, {"storeid", 1}, {"kcnumber", 5}, {"kcmoney", 50}, {"qckcnumber", 1}, {"qckcmoney", 10}});
        AddRow("customer", {{"name", "客户"},
                            {"ysmoney", 10},
                            {"yfmoney", 20},
                            {"xfmoney", 30},
                            {"jf", 40},
                            {"qcysmoney", 1},
                            {"qcyfmoney", 2},
                            {"qcxfmoney", 3},
                            {"qcjf", 4}});
        // Opening values 0.1 to 0.4 against current values 1 to 4: each column has its own number,
        // so a value copied from the wrong column is noticed.
        AddRow("goodsinout", {{"customerid", 1},
                              {"goodsid", 1},
                              {"jjnumber", 1},
                              {"jjmoney", 2},
                              {"jcnumber", 3},
                              {"jcmoney", 4},
                              {"qcjjnumber", 0.1},
                              {"qcjjmoney", 0.2},
                              {"qcjcnumber", 0.3},
                              {"qcjcmoney", 0.4}});
        // From here on one row each goes into maincheck, detailcheck, subchange, monthtable and
        // submonth, which makes the 5 that PeriodRows gives before a run.
        const qint64 bill = AddDocument({{"djtype", "进货单"}, {"ifcheck", "true"}}, {{{"goodsid", 1}}});
        AddRow("subchange", {{"subjectid", 1}, {"zjmoney", 5}, {"checkid", bill}});
        const qint64 month = AddRow("monthtable", {{"yf", "本月"}, {"qsdate", "2026-12-01"}});
        AddRow("submonth", {{"monthid", month}, {"subjectid", 1}, {"bymoney", 3}});
        AddRow("timebook", {{"rq", "2026-12-14"}, {"userid", 1}, {"qdtime", "08:00:00"}});
        // While this row exists the set is out of the opening phase; InOpeningPhase looks for its
        // absence.
        AddRow("systemset", {{"mkey", "期初建帐"}, {"name", "是否为期初建帐阶段"}, {"f_value", "false"}});
    }
    void SetSubject(const QString &name, const Amounts &amounts)
    {
        // The subjects must already exist under these names: an UPDATE that matches no row changes
        // nothing and raises no error here.
        Execute("UPDATE subject SET ljmoney = ?, qcmoney = ?, bymoney = ? WHERE name = ?",
                {amounts.balance, amounts.opening, amounts.month, name});
    }
    Amounts SubjectAmounts(const QString &name)
    {
        const db::RowSet rows = Rows("SELECT ljmoney, qcmoney, bymoney FROM subject WHERE name = ?", {name});
        return {rows[0].number(0), rows[0].number(1), rows[0].number(2)};
    }
    // Reads the first row alone, so the query must give at least one; the fixture puts a single
    // row into each of the tables asked.
    QList<double> Row(const QString &sql)
    {
        const db::RowSet rows = Rows(sql);
        QList<double> values;
        for (qsizetype i = 0; i < rows.columnCount(); ++i)
            values << rows[0].number(i);
        return values;
    }
    QList<double> Stock() { return Row("SELECT kcnumber, kcmoney, qckcnumber, qckcmoney FROM storegoods"); }
    QList<double> Partner()
    {
        return Row("SELECT ysmoney, yfmoney, xfmoney, jf, qcysmoney, qcyfmoney, qcxfmoney, qcjf FROM customer");
    }
    QList<double> Lending()
    {
        return Row("SELECT jjnumber, jjmoney, jcnumber, jcmoney, qcjjnumber, qcjjmoney, qcjcnumber, qcjcmoney "
                   "FROM goodsinout");
    }
    qint64 PeriodRows()
    {
        return Count("maincheck") + Count("detailcheck") + Count("subchange") + Count("monthtable") + Count("submonth");
    }
    bool InOpeningPhase() { return Count("systemset", "mkey = '期初建帐'") == 0; }
    QString SetCode() { return server_->app().settings().enabledAccountSet()->code; }
    // Waits until the server has ended the sessions of closed clients.
    void WaitForUsers(int users)
    {
        // A closed client's session ends on the server some time after the client object is gone.
        // The count is polled every 10 ms until it has fallen to `users` or the patience runs out,
        // and the final assertion reports a count that is still wrong.
        const QDeadlineTimer deadline(test::kPatienceMs);
        while (server::AccountSetUsage::Users(SetCode()) > users && !deadline.hasExpired())
            QThread::msleep(10);
        ASSERT_EQ(server::AccountSetUsage::Users(SetCode()), users);
    }
};

TEST_P(BackToOpeningTest, TheYearEndCarriesTheBalancesForward)
{
    EXPECT_EQ(Call("njc"), kYearClosed);
    // The current balance becomes the opening one and the month starts at 0: {1000, 900, 40} turns
    // into {1000, 1000, 0}. Income, cost and profit are cleared instead, their openings included.
    EXPECT_EQ(SubjectAmounts("现金"), (Amounts{1000, 1000, 0}));
    EXPECT_EQ(SubjectAmounts("应付款"), (Amounts{300, 300, 0}));
    EXPECT_EQ(SubjectAmounts("销售收入"), (Amounts{0, 0, 0}));
    EXPECT_EQ(SubjectAmounts("销售成本"), (Amounts{0, 0, 0}));
    EXPECT_EQ(SubjectAmounts("利润"), (Amounts{0, 0, 0}));
    EXPECT_EQ(SubjectAmounts("期初资本"), (Amounts{1200, 1200, 0})); // assets 1500 less liabilities 300
    EXPECT_EQ(Stock(), (QList<double>{5, 50, 5, 50}));
    EXPECT_EQ(Partner(), (QList<double>{10, 20, 30, 40, 10, 20, 30, 40}));
    EXPECT_EQ(Lending(), (QList<double>{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(PeriodRows(), 0);
    // The year-end empties the time book; the rebuild in the next test keeps its row.
    EXPECT_EQ(Count("timebook"), 0);
    EXPECT_TRUE(InOpeningPhase());
}

TEST_P(BackToOpeningTest, TheRebuildRestoresTheOpeningsOrZeroesThem)
{
    // Both values bring the openings back, so the switch for zeroing is the exact text "true" and
    // capitals do not count as such. The second pass runs on what the first one left and must give
    // the same result, as the openings themselves survive.
    for (const QString &keep : {QString("TRUE"), QString("")}) {
        SCOPED_TRACE(keep.toStdString());
        EXPECT_EQ(Call("xtcj", {keep}), kRebuilt);
        EXPECT_EQ(SubjectAmounts("现金"), (Amounts{900, 900, 0}));
        // Income and profit go to 0 although they had openings of 5 and 12; only subjects such as
        // cash return to theirs, here 900.
        EXPECT_EQ(SubjectAmounts("销售收入"), (Amounts{0, 0, 0}));
        EXPECT_EQ(SubjectAmounts("利润"), (Amounts{0, 0, 0}));
        EXPECT_EQ(Stock(), (QList<double>{1, 10, 1, 10}));
        EXPECT_EQ(Partner(), (QList<double>{1, 2, 3, 4, 1, 2, 3, 4}));
        EXPECT_EQ(Lending(), (QList<double>{0.1, 0.2, 0.3, 0.4, 0.1, 0.2, 0.3, 0.4}));
        EXPECT_EQ(PeriodRows(), 0);
        EXPECT_EQ(Count("timebook"), 1);
        EXPECT_TRUE(InOpeningPhase());
    }

    // Runs on the set that the loop has already rebuilt, and now clears the openings as well: cash
    // goes from 900 to 0.
    EXPECT_EQ(Call("xtcj", {"true"}), kRebuilt);
    EXPECT_EQ(SubjectAmounts("现金"), (Amounts{0, 0, 0}));
    EXPECT_EQ(Stock(), (QList<double>{0, 0, 0, 0}));
    EXPECT_EQ(Partner(), QList<double>(8, 0));
    EXPECT_EQ(Lending(), QList<double>(8, 0));
}

TEST_P(BackToOpeningTest, AFailureLeavesEverythingAsItWas)
{
    // The missing table makes the run fail after earlier tables have been changed, so the checks
    // below show that those changes were rolled back. The order of the two drops matters: the
    // year-end is tried while goodsinout still exists.
    db_->executeDirect("DROP TABLE timebook"); // the year-end's last table
    EXPECT_EQ(Call("njc"), "false");
    db_->executeDirect("DROP TABLE goodsinout"); // the rebuild's last balances
    EXPECT_EQ(Call("xtcj", {"true"}), "false");

    // These are the numbers of SetUp. Lending is not asked, since its table is gone.
    EXPECT_EQ(SubjectAmounts("现金"), (Amounts{1000, 900, 40}));
    EXPECT_EQ(SubjectAmounts("期初资本"), (Amounts{77, 7, 2}));
    EXPECT_EQ(Stock(), (QList<double>{5, 50, 1, 10}));
    EXPECT_EQ(Partner(), (QList<double>{10, 20, 30, 40, 1, 2, 3, 4}));
    EXPECT_EQ(PeriodRows(), 5);
    EXPECT_FALSE(InOpeningPhase());
}

TEST_P(BackToOpeningTest, TheyRunOnlyForTheSuperUserAlone)
{
    // The month-end right does not open either method to this operator. The session also stays
    // open, which is why the super user's own calls are refused next.
    auto manager = Operator("店长", "月结存权限=true");
    EXPECT_EQ(manager->call("njc"), "对不起，您没有此项操作的权限。");
    EXPECT_EQ(manager->call("xtcj", {""}), "对不起，您没有此项操作的权限。");
    EXPECT_EQ(Call("njc"), kSetInUse);
    EXPECT_EQ(Call("xtcj", {"true"}), kSetInUse);
    EXPECT_EQ(PeriodRows(), 5);
    EXPECT_EQ(SubjectAmounts("现金"), (Amounts{1000, 900, 40}));

    manager.reset();
    // Without the wait the call could still meet the manager's session and answer that the set is
    // in use.
    WaitForUsers(1);
    EXPECT_EQ(Call("xtcj", {""}), kRebuilt);
}

TEST_P(BackToOpeningTest, LoginsWaitWhileASetIsHeldAlone)
{
    // The fixture's own session counts as a user too and would keep the set from being held alone.
    admin_.reset();
    WaitForUsers(0);
    // The number identifies the holder: closing + 1 stands for a second one, which is turned away
    // while the first holds the set.
    constexpr quint64 closing = 0xC105E;
    ASSERT_TRUE(server::AccountSetUsage::TryBeginExclusive(SetCode(), closing));
    EXPECT_FALSE(server::AccountSetUsage::TryBeginExclusive(SetCode(), closing + 1));
    // Asked with the holder's own number the answer is false, so a holder is not shut out by its
    // own hold.
    EXPECT_FALSE(server::AccountSetUsage::IsExclusive(SetCode(), closing));

    auto client = server_->connect();
    EXPECT_EQ(client->call("login", {"超级用户", test::kTestPassword}), kSetInUse);
    // The password is checked before the state of the set, so a wrong one gets its usual answer
    // even while the set is held.
    EXPECT_EQ(client->call("login", {"超级用户", "wrong"}), "密码不正确，请重新输入。");
    EXPECT_THROW(client->call("setparam", {"超级用户|2026-12-14"}), remote::RemoteError); // not logged in
    server::AccountSetUsage::EndExclusive(SetCode(), closing);
    // The same connection that was refused can log in once the hold has ended; from then on its
    // session in turn prevents a new hold.
    EXPECT_EQ(client->call("login", {"超级用户", test::kTestPassword}), "true");
    EXPECT_FALSE(server::AccountSetUsage::TryBeginExclusive(SetCode(), closing)); // now the client uses it
}

INSTANTIATE_TEST_SUITE_P(Engines, BackToOpeningTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace back_to_opening_test
