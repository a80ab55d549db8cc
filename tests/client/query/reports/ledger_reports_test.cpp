// The financial statements on a real server: the subjects and journal rows
// of a small account set, the reports run as the query button runs them,
// headless on both engines and in the window offscreen.

#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "client/query/readset_rows.h"
#include "client/query/reports/special_reports.h"
#include "client/query/window/query_windows.h"
#include "client/query/window/tfquery.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace ledger_reports_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Runs the financial statements headless on each engine against one small set of books. SetUp
// writes the subjects with their cumulative amounts and a few journal rows, and window() builds
// the report with the stored subject tree. Each test calls InstallSpecialReports before it runs
// the report, because SetUp does not, and then compares the grid flattened by Rows() and Keys().
// The amounts are chosen so that the class sums, the profit and the balance can be checked by
// hand.
class LedgerReports : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    LedgerReports() : ShellFixture(test::UsableEngine(GetParam())) {}

    // The shipped subjects and tree, with: income 500 in March and 2000 in
    // all, expense 300 and 1200; assets 1000 (cash opening 100, 500 in
    // March), liabilities 400. Subjects inside a class come by number, then id.
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        auto set = accountSet();
        // With every number blank the id decides the order. The two numbers set next then sort
        // behind the blanks, 12 with "00" before 9 with "01", which shows that the number comes
        // ahead of the id.
        set->execute(u"UPDATE subject SET number = ''"_s);
        for (const auto &[id, number] : {std::pair{9, u"01"_s}, std::pair{12, u"00"_s}})
            set->execute(u"UPDATE subject SET number = ? WHERE id = ?"_s, {number, id});
        // These are the cumulative amounts. With the subjects added below, income is 1800 + 200 =
        // 2000, expense 1000 + 200 = 1200, and assets 600 + 400 = 1000.
        for (const auto &[id, cumulative] :
             {std::pair{8, 1800}, std::pair{18, 1000}, std::pair{1, 600}, std::pair{6, 400}})
            set->execute(u"UPDATE subject SET ljmoney = ? WHERE id = ?"_s, {cumulative, id});
        set->execute(u"UPDATE subject SET qcmoney = 100 WHERE id = 1"_s);
        const QString subject = u"INSERT INTO subject (id, number, name, class, qcmoney, ljmoney, bymoney) "
                                u"VALUES (?, ?, ?, ?, 0, ?, 0)"_s;
        // The three added subjects lie one level down, inside a subclass, so each class total has
        // to gather amounts from below as well as its own.
        set->execute(subject, {26, u"A1"_s, u"利息收入"_s, u"/收入成果类/其它收入合计"_s, 200});
        set->execute(subject, {27, u"B1"_s, u"房租"_s, u"/费用成本类/费用合计"_s, 200});
        set->execute(subject, {28, u"C1"_s, u"工商银行"_s, u"/资产类/银行存款合计"_s, 400});
        const QString document = u"INSERT INTO maincheck (id, number, djtype, rq, ifcheck, ifrollback) "
                                 u"VALUES (?, ?, '收款单', ?, 'true', 'false')"_s;
        // Document 2 falls on the last day of the period and carries all the expense, so an end
        // date taken as exclusive would turn the 300 into 0. Document 3 lies one day before the
        // period.
        set->execute(document, {1, u"D1"_s, u"2024-03-10"_s});
        set->execute(document, {2, u"D2"_s, u"2024-03-31"_s});
        set->execute(document, {3, u"D3"_s, u"2024-02-29"_s});
        const QString journal =
            u"INSERT INTO subchange (id, checkid, subjectid, zjmoney, jsmoney) VALUES (?, ?, ?, ?, ?)"_s;
        // Each row is id, document, subject, zjmoney, jsmoney, and a subject's movement is the
        // fourth less the fifth. In March income is 400 + (150 - 50) = 500 and expense 250 + 50 =
        // 300. The 999 belongs to document 3 and counts only when no dates are given.
        const QList<QVariantList> rows{{1, 1, 8, 400, 0}, {2, 1, 26, 150, 50}, {3, 2, 18, 250, 0},
                                       {4, 2, 27, 50, 0}, {5, 1, 1, 500, 0},   {6, 3, 8, 999, 0}};
        for (const QVariantList &row : rows)
            set->execute(journal, row);
    }

    // Sets no conditions and runs nothing; a test that needs dates fills them in by tag before the
    // run.
    std::unique_ptr<client::HeadlessQueryWindow> window(client::TFmain &main, const QString &kind)
    {
        auto window = std::make_unique<client::HeadlessQueryWindow>(data_, data_.Dbsetdata(), data_.Dbywdata(),
                                                                    main.login(), operations_, kind);
        // The tree comes from the account set itself rather than from a literal, so the class
        // order in the expected rows is that of the stored tree.
        window->state().ClassTree = client::StoredClassTree(data_, u"科目类别"_s);
        return window;
    }

    // Each grid row's cells from the hidden key on, "行号" left out, joined by "|".
    static QStringList Rows(client::ResultGrid &grid)
    {
        QStringList rows;
        // The row number decides where the result ends, not the key, because some rows of the
        // balance sheet have an empty key and would stop the loop too early.
        for (int row = 1; !grid.cell(1, row).isEmpty(); ++row) {
            QStringList cells{grid.cell(0, row)};
            for (int column = 2; column < grid.gridColumns(); ++column)
                cells << grid.cell(column, row);
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Cuts each row at its first bar, leaving the subject id, or the class path for a class row,
    // so that the order can be checked apart from the amounts.
    static QStringList Keys(const QStringList &rows)
    {
        QStringList keys;
        for (const QString &row : rows)
            keys << row.section(u'|', 0, 0);
        return keys;
    }

    // Reads what a run stored for a condition. A caption that is not found gives "?", so a missing
    // row cannot pass for a condition stored as empty.
    QString content(const QString &kind, const QString &caption)
    {
        for (const client::ReadsetRow &row : client::ReadReadsetRows(data_.Dbsetdata(), kind, client::kConditionRows))
            if (row.cfname == caption)
                return row.content;
        return u"?"_s;
    }

    client::QueryOperations operations_;
};

TEST_P(LedgerReports, ProfitAndLossListsTheClassesInPreOrderAndTheProfit)
{
    auto main = loggedIn();
    auto report = window(*main, u"经营情况查询"_s);
    client::InstallSpecialReports(operations_);
    report->conditions = {{1, u"2024-03-01"_s}, {2, u"2024-03-31"_s}};
    report->engine().RunCommonTab();

    const QStringList rows = Rows(report->grid());
    // A class comes first, then its own subjects, then each subclass followed by its subjects.
    // Number 12 before 9 at the end of the income subjects follows from the numbers given in
    // SetUp.
    EXPECT_EQ(Keys(rows), (QStringList{u"类别/收入成果类"_s,
                                       u"8"_s,
                                       u"10"_s,
                                       u"11"_s,
                                       u"13"_s,
                                       u"14"_s,
                                       u"15"_s,
                                       u"16"_s,
                                       u"17"_s,
                                       u"12"_s,
                                       u"9"_s,
                                       u"类别/收入成果类/其它收入合计"_s,
                                       u"26"_s,
                                       u"类别/费用成本类"_s,
                                       u"18"_s,
                                       u"19"_s,
                                       u"20"_s,
                                       u"21"_s,
                                       u"22"_s,
                                       u"23"_s,
                                       u"类别/费用成本类/费用合计"_s,
                                       u"27"_s,
                                       u"利润"_s}));
    // Fields are key, number, indented name, the amount in the period and the cumulative amount.
    // The profit is income less expense in both columns: 500 - 300 = 200 and 2000 - 1200 = 800.
    for (const QString &row :
         {u"类别/收入成果类||【收入成果类】|500|2000"_s, u"8||    销售收入|400|1800"_s, u"12|00|    商品报溢收入|0|0"_s,
          u"类别/收入成果类/其它收入合计||   『其它收入合计』|100|200"_s, u"26|A1|       利息收入|100|200"_s,
          u"类别/费用成本类||【费用成本类】|300|1200"_s, u"利润||【利润】|200|800"_s})
        EXPECT_TRUE(rows.contains(row)) << row.toStdString();
    EXPECT_EQ(content(u"经营情况查询"_s, u"起始日期"_s), u"2024-03-01"_s);

    // Without dates every document counts; the second run replaces the rows.
    report->conditions = {{1, QString()}, {2, QString()}};
    report->engine().RunCommonTab();
    const QStringList all = Rows(report->grid());
    // The same number of rows as before shows that the second run did not append to the first.
    EXPECT_EQ(all.size(), rows.size());
    // Without dates the 999 of document 3 joins the 500, giving 1499, and the profit becomes 1499
    // - 300 = 1199. The cumulative column does not depend on the dates and stays as it was.
    EXPECT_EQ(all.first(), u"类别/收入成果类||【收入成果类】|1499|2000"_s);
    EXPECT_EQ(all.last(), u"利润||【利润】|1199|800"_s);
    // The emptied date is stored as well and replaces the one the first run left.
    EXPECT_EQ(content(u"经营情况查询"_s, u"起始日期"_s), QString());
}

TEST_P(LedgerReports, TheTreeBalanceSheetCarriesTheOpeningAmounts)
{
    auto main = loggedIn();
    auto report = window(*main, u"资产负债表(树形表)查询"_s);
    client::InstallSpecialReports(operations_);
    report->conditions = {{1, u"2024-03-01"_s}, {2, u"2024-03-31"_s}};
    report->engine().RunCommonTab();

    const QStringList rows = Rows(report->grid());
    // The last field is the opening amount, which the profit statement does not have. Cash alone
    // brings in the 500 of the period and the opening 100, while the bank's 400 lifts the
    // cumulative amount from 600 to 1000.
    EXPECT_EQ(rows.value(0), u"类别/资产类||【资产类】|500|1000|100"_s);
    EXPECT_EQ(rows.value(1), u"1||    现金|500|600|100"_s);
    EXPECT_TRUE(rows.contains(u"类别/负债类||【负债类】|0|400|0"_s));
    // Unlike the profit statement, this one ends without a profit row, and the equity class is
    // left out of it altogether.
    EXPECT_FALSE(Keys(rows).contains(u"利润"_s));
    EXPECT_FALSE(Keys(rows).contains(u"类别/所有者权益类"_s));
}

// Assets 1000 and liabilities 400: equity 600, "利润" income less expense,
// both totals 1000; the right column fills the rows from the top and a
// row's key is the subject of the side written last.
TEST_P(LedgerReports, TheBalanceSheetBalances)
{
    auto main = loggedIn();
    auto report = window(*main, u"资产负债表(平衡表)查询"_s);
    client::InstallSpecialReports(operations_);
    // No conditions are set: the sheet is made from the cumulative amounts, so the journal rows
    // and the opening 100 do not appear in it.
    report->engine().RunCommonTab();
    // Row 2 has key 6, the payables on the right, though cash stands on its left. Row 4 keeps the
    // key 3 of its left side, since a class heading brings no subject. The equity heading's 600 is
    // 1000 - 400, not the sum of the lines under it, where the profit shows 2000 - 1200 = 800.
    EXPECT_EQ(Rows(report->grid()), (QStringList{
                                        u"|【资产类】|1000|【负债类】|400"_s,
                                        u"6|    现金|600|    应付款|400"_s,
                                        u"7|    应收款|0|    借进商品|0"_s,
                                        u"3|    库存商品|0|【所有者权益类】|600"_s,
                                        u"24|    借出商品|0|    期初资本|0"_s,
                                        u"25|    待摊费用|0|    利润|800"_s,
                                        u"|   『银行存款合计』|400||"_s,
                                        u"28|       工商银行|400||"_s,
                                        u"|   『固定资产合计』|0||"_s,
                                        u"|资产合计：|1000|负债及权益合计：|1000"_s,
                                    }));
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerReports, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// The window opens the balance sheet with its result at once.
class LedgerReportWindow : public test::ShellFixture
{};

// Nothing here calls a run; the result must be in the grid once the window has been opened.
TEST_F(LedgerReportWindow, TheBalanceSheetShowsAtOnce)
{
    auto set = accountSet();
    // Cash 1000 and payables 400 are the only amounts set, so equity has to come out as 600.
    set->execute(u"UPDATE subject SET ljmoney = 1000 WHERE id = 1"_s);
    set->execute(u"UPDATE subject SET ljmoney = 400 WHERE id = 6"_s);
    client::QueryOperations operations;
    client::RegisterQueryWindows(windows_, operations);
    auto main = loggedIn();
    client::TFquery query(*main, windows_, operations, {u"资产负债表(平衡表)查询"_s});
    query.show();
    const client::ResultGrid &grid = query.grid();
    // The right side holds the liabilities heading and its two subjects in rows 1 to 3, so the
    // equity heading lands in row 4.
    EXPECT_EQ(grid.cell(grid.lastColumnOf(u"负债及所有者权益"_s), 4), u"【所有者权益类】"_s);
    EXPECT_EQ(grid.cell(grid.lastColumnOf(u"负债及权益金额"_s), 4), u"600"_s);
    test::SaveScreenshot(query, u"report_balance_sheet.png"_s);
}

} // namespace ledger_reports_test
