// khclear, copygz and zyqd through the real protocol.

#include "tests/support/server_method_test.h"

#include <QRegularExpression>

namespace small_methods_test {

using namespace kalvo;

// Covers three unrelated server methods with one fixture: khclear purges retail customers, copygz
// copies a month's payroll and zyqd records staff attendance. Each test seeds its own rows, calls
// the method and reads back what remains or was added. Customer and CustomerNames serve the purge
// test, where the names in id order show exactly who survived.
class SmallMethodsTest : public test::ServerMethodTest
{
protected:
    qint64 Customer(const QString &name, const QString &customerClass, double receivable, double payable)
    {
        return AddRow("customer",
                      {{"name", name}, {"class", customerClass}, {"ysmoney", receivable}, {"yfmoney", payable}});
    }
    QStringList CustomerNames()
    {
        QStringList names;
        for (const db::Row &row : Rows("SELECT name FROM customer ORDER BY id"))
            names << row.text(0);
        return names;
    }
};

TEST_P(SmallMethodsTest, RetailCustomersWithoutBalancesOrLendingArePurged)
{
    // This customer has dependent rows in two tables, which must go together with him. His class
    // is a subclass of retail, so the purge also reaches below the class itself.
    const qint64 gone = Customer("无欠款", "/零售客户/会员", 0, 0);
    AddRow("customerbl", {{"customerid", gone}});
    AddRow("customergoods", {{"customerid", gone}, {"goodsid", 1}});
    // A balance of 0.01 on the payable side is enough to keep a customer.
    Customer("欠一分", "/零售客户", 0, 0.01);
    const qint64 lent = Customer("借了货", "/零售客户", 0, 0);
    AddRow("goodsinout", {{"customerid", lent}, {"goodsid", 1}, {"jjnumber", 0}, {"jcnumber", 1}});
    Customer("批发", "/批发客户", 0, 0);
    Customer("厂家", "/供货商", 0, 0);
    const qint64 alsoGone = Customer("空余额", "/零售客户", 0, 0);
    // Balances that are NULL count as no balance, so this customer is purged like one with zeros.
    Execute("UPDATE customer SET ysmoney = NULL, yfmoney = NULL WHERE id = ?", {alsoGone});

    auto clerk = Operator("店员", "客户清理权限=false");
    EXPECT_EQ(clerk->call("khclear"), "对不起，您没有此项操作的权限。");
    EXPECT_EQ(CustomerNames().size(), 6);

    EXPECT_EQ(Call("khclear"), "true");
    EXPECT_EQ(CustomerNames(), (QStringList{"欠一分", "借了货", "批发", "厂家"}));
    EXPECT_EQ(Count("customerbl") + Count("customergoods"), 0);
    EXPECT_EQ(Count("goodsinout"), 1);
}

TEST_P(SmallMethodsTest, PayrollIsCopiedIntoTheTargetMonth)
{
    AddRow("pay", {{"nf", "2026"}, {"yf", "11"}, {"employeeid", 1}, {"ABCYF1", 3000}, {"sfmoney", 3000}});
    AddRow("pay", {{"nf", "2026"}, {"yf", "11"}, {"employeeid", 2}, {"ABCYF1", 2500}, {"sfmoney", 2400}});
    // Employee 9 already has pay in the target month and is not in the source. Two rows after the
    // copy mean that his row was replaced and not kept beside the copies.
    AddRow("pay", {{"nf", "2026"}, {"yf", "12"}, {"employeeid", 9}, {"ABCYF1", 1}});
    // The month is compared as text: "012" is not "12", so this row is outside the target.
    AddRow("pay", {{"nf", "2026"}, {"yf", "012"}, {"employeeid", 8}, {"ABCYF1", 1}});

    EXPECT_EQ(Call("copygz", {"2026|11|2026|12"}), "true");
    const db::RowSet copies = Rows("SELECT id, employeeid, ABCYF1, sfmoney FROM pay WHERE nf = '2026' AND yf = '12' "
                                   "ORDER BY id");
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0].integer(u"employeeid"), 1);
    EXPECT_EQ(copies[1].number(u"sfmoney"), 2400);
    // The copies get new ids, one after the other in this order.
    EXPECT_EQ(copies[1].integer(u"id"), copies[0].integer(u"id") + 1);
    EXPECT_EQ(Count("pay", "yf = '012'"), 1); // another month's text
    EXPECT_EQ(Count("pay", "yf = '11'"), 2);

    EXPECT_EQ(Call("copygz", {"2025|1|2026|12"}), "true"); // an empty source changes nothing
    // The target month is not emptied when the source has no rows, so the earlier two copies
    // remain.
    EXPECT_EQ(Count("pay", "yf = '12'"), 2);
    EXPECT_EQ(Call("copygz", {"2026|11|2026"}), "false");

    auto clerk = Operator("店员", "职员录入权限=true");
    EXPECT_EQ(clerk->call("copygz", {"2026|11|2026|10"}), "对不起，您没有此项操作的权限。");
    EXPECT_EQ(Count("pay", "yf = '10'"), 0);
    auto paymaster = Operator("会计", "工资管理权限=true");
    EXPECT_EQ(paymaster->call("copygz", {"2026|11|2026|10"}), "true");
    EXPECT_EQ(Count("pay", "yf = '10'"), 2);
}

TEST_P(SmallMethodsTest, StaffSignInNeedsTheirOwnPassword)
{
    auto clerk = Operator("店员", "");
    const QString user = QString::number(OperatorId("店员"));
    // A wrong password and an unknown user get the same message, while user 1 and a list without a
    // password get "false".
    EXPECT_EQ(Call("zyqd", {WritePipeList({"2026-12-14", user, "wrong"})}), "密码不正确，请重新输入。");
    EXPECT_EQ(Call("zyqd", {WritePipeList({"2026-12-14", "999", "pw"})}), "密码不正确，请重新输入。");
    EXPECT_EQ(Call("zyqd", {WritePipeList({"2026-12-14", "1", "secret"})}), "false");
    EXPECT_EQ(Call("zyqd", {WritePipeList({"2026-12-14", user})}), "false");
    EXPECT_EQ(Count("timebook"), 0);

    EXPECT_EQ(Call("zyqd", {WritePipeList({"2026-12-14", user, "pw"})}), "签到完毕。");
    // A second sign-in on the same day is accepted and adds a row of its own, which is why two
    // rows are expected below.
    EXPECT_EQ(Call("zyqd", {WritePipeList({"2026-12-14", user, "pw"})}), "签到完毕。");
    const db::RowSet rows = Rows("SELECT rq, userid, qdtime FROM timebook ORDER BY id");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text(u"rq"), "2026-12-14");
    EXPECT_EQ(rows[0].text(u"userid"), user);
    // The call sends a date but no time, so only the shape HH:mm:ss can be checked.
    EXPECT_TRUE(QRegularExpression("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$").match(rows[1].text(u"qdtime")).hasMatch());
}

INSTANTIATE_TEST_SUITE_P(Engines, SmallMethodsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace small_methods_test
