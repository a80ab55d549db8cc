// What the payroll page's prints write: the month's totals below the salary
// sheet, the slips' signature column and their print table.

#include "client/masterdata/pay_print.h"
#include "client/print/print_table.h"
#include "tests/client/print/print_layout_fixture.h"

namespace pay_print_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::PrintedList;
using client::PrintRow;

// Runs the payroll print functions against the fixture's databases and reads back what they wrote.
// The totals and the signature column end up as layout rows in printset, reached through health_,
// while the totals' source rows and the slips' print table live in scratch_. Tests that store a
// layout do it twice with a user's change in between, to show which settings survive. This list is
// the grid used for the slips: the titles first, then one row of texts per employee.
const PrintedList kThreeSlips{
    {u"行号"_s, u"职员"_s, u"实发工资"_s},
    {{u"1"_s, u"张三"_s, u"1150"_s}, {u"2"_s, u"李四"_s, u"900"_s}, {u"3"_s, u"王五"_s, u"1406.5"_s}}};

class PayPrintTest : public test::PrintLayoutFixture
{
protected:
    // Both layouts are forgotten before each test, because the tests count rows and expect
    // first-time values such as the width 50.
    PayPrintTest()
    {
        forget(client::kSalarySheet);
        forget(client::kSalarySlips);
    }

    // The store lives for one call, so a second call has to find the earlier rows, and a user's
    // changes to them, in the database.
    void keepTotals(const client::PayTotals &totals)
    {
        client::PrintLayoutStore store(*health_, client::kSalarySheet);
        client::KeepPayTotals(store, totals);
    }

    void prepareSlips(const PrintedList &grid)
    {
        client::PrintLayoutStore store(*health_, client::kSalarySlips);
        client::PrepareSalarySlips(store, grid, u"张会计"_s);
    }

    // Gives the contents in the fixed order gross, deductions, net, whatever order the rows are
    // stored in.
    QStringList bottomContents()
    {
        QStringList contents;
        for (const QString &caption : {u"应发合计"_s, u"应扣合计"_s, u"实发合计"_s})
            contents << only(rowsOf(client::kSalarySheet), u"下部"_s, caption).content;
        return contents;
    }
};

TEST_F(PayPrintTest, TheMonthsTotalsAreAddedUpFromItsRows)
{
    scratch_->executeDirect(u"CREATE TABLE paid (yfmoney REAL, ykmoney REAL, sfmoney REAL)"_s);
    // The NULL deduction counts as zero and must not spoil the sum: gross is 1000 + 200 + 0.1 =
    // 1200.1, deductions 0.2 and net 1000 + 200 - 0.1 = 1199.9.
    scratch_->execute(u"INSERT INTO paid VALUES (1000, 0, 1000), (200, NULL, 200), (0.1, 0.2, -0.1)"_s);
    const client::PayTotals totals = client::AddUpPay(scratch_->query(u"SELECT * FROM paid"_s));
    EXPECT_DOUBLE_EQ(totals.gross, 1200.1);
    EXPECT_DOUBLE_EQ(totals.deductions, 0.2);
    EXPECT_DOUBLE_EQ(totals.net, 1199.9);
}

TEST_F(PayPrintTest, TheRowsOfTheMonthAreReadWithTheYearAndMonthQuoted)
{
    // The layout has no columns, which doesn't matter: the totals' query reads * and takes just
    // the table from it.
    const client::RecordListLayout layout{u"pay"_s, {}};
    EXPECT_EQ(client::PayRowsSql(layout, {u"工资录入"_s, {}, u"2026"_s, u"3' or '1'='1"_s}),
              u"select * from pay where nf='2026' and yf='3'' or ''1''=''1'"_s);
}

TEST_F(PayPrintTest, TheTotalsShowAsPlainDecimalsBelowTheSheet)
{
    keepTotals({1200, 0, 1200});
    EXPECT_EQ(bottomContents(), (QStringList{u"1200"_s, u"0"_s, u"1200"_s}));
    const PrintRow gross = only(rowsOf(client::kSalarySheet), u"下部"_s, u"应发合计"_s);
    EXPECT_EQ(std::tuple(gross.ord, gross.width, gross.ptype, gross.ifp, gross.idstring),
              std::tuple(1, 50.0, u"名+值"_s, u"true"_s, u"应发合计"_s));

    // Plays a user who changed the row in the layout. The next call keeps the width of 70 but sets
    // ptype back to 名+值.
    health_->execute(u"UPDATE printset SET width = 70, ptype = '名+值+线' WHERE pname = ? AND cfname = '实发合计'"_s,
                     {client::kSalarySheet});
    // 0.1 + 0.2 is slightly more than 0.3 in binary floating point; the sheet must still show 0.3,
    // without the stray digits.
    keepTotals({3456.5, 0.1 + 0.2, 3456.5 - 0.3});
    EXPECT_EQ(bottomContents(), (QStringList{u"3456.5"_s, u"0.3"_s, u"3456.2"_s}));
    const PrintRow net = only(rowsOf(client::kSalarySheet), u"下部"_s, u"实发合计"_s);
    EXPECT_EQ(std::tuple(net.width, net.ptype), std::tuple(70.0, u"名+值"_s));
    // The second call rewrote the three rows instead of adding three more.
    EXPECT_EQ(rowsOf(client::kSalarySheet).size(), 3);
}

TEST_F(PayPrintTest, ThreeSlipsPrintTheirTitlesBetweenThemAndSignOnlyInTheTitleRows)
{
    client::PrintTable table(*scratch_);
    client::FillSlipTable(table, kThreeSlips);
    const report::ReportData data = table.read();
    // Grid columns are named by position, AB1 to AB3, while the signature has the fixed name
    // AB177, however many columns the grid has.
    EXPECT_EQ(data.columns, (QStringList{u"AB1"_s, u"AB2"_s, u"AB3"_s, u"AB177"_s}));
    const QStringList titles{u"行号"_s, u"职员"_s, u"实发工资"_s, u"签字"_s};
    // A title row stands between two slips, so three slips make five rows. None comes before the
    // first slip, and the signature cell of an employee's row stays empty.
    EXPECT_EQ(data.rows, (QList<QStringList>{{u"1"_s, u"张三"_s, u"1150"_s, QString()},
                                             titles,
                                             {u"2"_s, u"李四"_s, u"900"_s, QString()},
                                             titles,
                                             {u"3"_s, u"王五"_s, u"1406.5"_s, QString()}}));
}

TEST_F(PayPrintTest, TheSignatureColumnFollowsTheGridsAndKeepsTheUsersWidth)
{
    prepareSlips(kThreeSlips);
    QList<PrintRow> rows = rowsOf(client::kSalarySlips);
    const PrintRow signature = only(rows, u"表格"_s, u"签字"_s);
    // The order is 4 because the grid has three columns; the width of 20 is what a new signature
    // row starts with.
    EXPECT_EQ(std::tuple(signature.efname, signature.idstring, signature.ord, signature.width, signature.ifp),
              std::tuple(u"AB177"_s, u"签字"_s, 4, 20.0, u"true"_s));
    EXPECT_EQ(only(rows, u"表格"_s, u"实发工资"_s).efname, u"AB3"_s);
    EXPECT_EQ(only(rows, u"表尾"_s, u"操作员"_s).content, u"张会计"_s);

    health_->execute(u"UPDATE printset SET width = 35 WHERE pname = ? AND cfname = '签字'"_s, {client::kSalarySlips});
    // With one column fewer, 实发工资 moves from AB3 to AB2 and the row for 职员 disappears, while the
    // signature keeps its name and the width of 35.
    prepareSlips({{u"行号"_s, u"实发工资"_s}, {{u"1"_s, u"1150"_s}}}); // 职员 no longer shown
    rows = rowsOf(client::kSalarySlips);
    const PrintRow kept = only(rows, u"表格"_s, u"签字"_s);
    EXPECT_EQ(std::tuple(kept.efname, kept.width), std::tuple(u"AB177"_s, 35.0));
    EXPECT_FALSE(client::FindItem(rows, u"表格"_s, u"职员"_s));
    EXPECT_EQ(only(rows, u"表格"_s, u"实发工资"_s).efname, u"AB2"_s);
    // Two grid columns and the signature, with nothing left from the wider grid.
    EXPECT_EQ(client::GroupRows(rows, u"表格"_s).size(), 3);
}

} // namespace pay_print_test
