// The sales statistics per staff member and per customer and the staff
// members' receivables and payables, run through the query button on a real
// server: the figures, the totals, the cost right, the document-kind boxes,
// the ranking's order and the remembered condition values.

#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "client/query/readset_rows.h"
#include "client/query/reports/special_reports.h"
#include "client/query/result_grid.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace sales_statistics_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

const QString kStaffSales = u"职员销售统计"_s;
const QString kCustomerSales = u"客户销售统计"_s;
const QString kStaffBalances = u"职员应收应付款统计"_s;

// The tags of the shipped conditions: the period, the person, then the boxes.
constexpr int kFrom = 1;
constexpr int kTo = 2;
constexpr int kPerson = 3;
constexpr int kFirstBox = 4;
// Tags 4 to 10, in the order of the box list in TheTickedBoxesChooseTheDocumentKinds.
constexpr int kSalesBoxes = 7;
// Tags 4 to 20; the receipt's box, the eighth, is tag 11.
constexpr int kBalanceBoxes = 17;

// Fills an account set directly with documents and lines or journal entries, then runs a report in
// a window without widgets. A test adds its data first, logs in, gets a window, adjusts its
// conditions or rights, and runs the query.
class SalesStatistics : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    SalesStatistics() : ShellFixture(test::UsableEngine(GetParam())) { client::InstallSpecialReports(operations_); }

    // Stops here when the engine of the parameter cannot be used; the constructor has already
    // given the base a usable one.
    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // An audited document of 张三 (agent 1, customer 11) or 李四 (2, 12).
    void addDocument(db::Connection &set, qint64 id, qint64 person, const QString &djtype,
                     const QString &rq = u"2024-03-10"_s, const QString &rollback = u"false"_s)
    {
        // The customer's id is the agent's plus 10, so a document of person 1 counts for 张三 among
        // the staff and for 甲公司 among the customers. Both reports can therefore be checked against
        // the same figures.
        set.execute(u"INSERT INTO maincheck (id, number, djtype, rq, agentid, customerid, ifcheck, ifrollback) "
                    u"VALUES (?, ?, ?, ?, ?, ?, 'true', ?)"_s,
                    {id, u"D%1"_s.arg(id), djtype, rq, person, person + 10, rollback});
    }

    void addLine(db::Connection &set, qint64 checkId, double je, double ml = 0)
    {
        // The counter never goes back, so ids stay distinct as long as documents get their lines
        // in ascending order: document 1 gets 10 and 11, document 2 gets 22.
        set.execute(u"INSERT INTO detailcheck (id, checkid, je, ml) VALUES (?, ?, ?, ?)"_s,
                    {checkId * 10 + nextLine_++, checkId, je, ml});
    }

    void addPeople(db::Connection &set)
    {
        set.execute(u"INSERT INTO employee (id, number, name) VALUES (1, 'E01', '张三'), (2, 'E02', '李四')"_s);
        set.execute(u"INSERT INTO customer (id, number, name, class) VALUES (11, 'C01', '甲公司', '/批发客户'), "
                    u"(12, 'C02', '乙公司', '/批发客户')"_s);
    }

    // 张三 sells, takes a return, earns other income and spends; 李四 only
    // earns other income. A reversed sale and one after the period do not count.
    void addSales()
    {
        // 张三 sells 60+40+200-30=270 with a margin of 25+15+50-10=80; with 20 of other income and
        // 15 of expenses the profit is 80+20-15=85. 李四 has 25 of other income and the same profit.
        auto set = accountSet();
        addPeople(*set);
        addDocument(*set, 1, 1, u"零售单"_s);
        addLine(*set, 1, 60, 25);
        addLine(*set, 1, 40, 15);
        addDocument(*set, 2, 1, u"批发单"_s);
        addLine(*set, 2, 200, 50);
        addDocument(*set, 3, 1, u"销售退货单"_s);
        addLine(*set, 3, -30, -10);
        addDocument(*set, 4, 1, u"其它收入单"_s);
        addLine(*set, 4, 20);
        addDocument(*set, 5, 1, u"现金费用单"_s);
        addLine(*set, 5, 15);
        addDocument(*set, 6, 2, u"其它收入单"_s);
        addLine(*set, 6, 25);
        // The large amounts of this document and the next make it plain in the figures if one of
        // them is counted by mistake. This one differs from a counted sale by its rollback flag
        // alone.
        addDocument(*set, 7, 1, u"零售单"_s, u"2024-03-10"_s, u"true"_s);
        addLine(*set, 7, 1000, 500);
        // The day after the period ends on 2024-03-31.
        addDocument(*set, 8, 1, u"零售单"_s, u"2024-04-01"_s);
        addLine(*set, 8, 1000, 500);
    }

    void addJournal(db::Connection &set, qint64 checkId, const QString &subject, double zj, double js)
    {
        // The subject's id is taken from its name. A name the subject table lacks inserts no row
        // and raises no error, so a mistyped name shows up only as a wrong figure.
        set.execute(u"INSERT INTO subchange (id, subjectid, zjmoney, jsmoney, checkid) "
                    u"SELECT ?, id, ?, ?, ? FROM subject WHERE name = ?"_s,
                    {checkId * 10 + nextLine_++, zj, js, checkId, subject});
    }

    // 张三: 应收款 +200 −150, 应付款 +300, 现金 +150; 李四 only 现金.
    void addJournals()
    {
        // The receivables net to 200-150=50 and the payables to 300. The cash entries belong to
        // neither column, yet 李四's one keeps him in the result with zeros.
        auto set = accountSet();
        addPeople(*set);
        addDocument(*set, 1, 1, u"零售单"_s);
        addJournal(*set, 1, u"应收款"_s, 200, 0);
        addDocument(*set, 2, 1, u"收款单"_s);
        addJournal(*set, 2, u"应收款"_s, 0, 150);
        addJournal(*set, 2, u"现金"_s, 150, 0);
        addDocument(*set, 3, 1, u"进货单"_s);
        addJournal(*set, 3, u"应付款"_s, 300, 0);
        addDocument(*set, 4, 2, u"其它收入单"_s);
        addJournal(*set, 4, u"现金"_s, 80, 0);
    }

    // The kind's window over March 2024, every box ticked.
    std::unique_ptr<client::HeadlessQueryWindow> window(client::TFmain &main, const QString &kind, int boxes)
    {
        auto window = std::make_unique<client::HeadlessQueryWindow>(data_, data_.Dbsetdata(), data_.Dbywdata(),
                                                                    main.login(), operations_, kind);
        // Granted by default here, since without it margin and profit show as "..."; a test on the
        // missing right takes it away again before it runs the query.
        window->state().CanSeeCost = true;
        // Replaces the whole map, so only the tags set here have a control. The empty person
        // leaves the report open to everyone.
        window->conditions = {{kFrom, u"2024-03-01"_s}, {kTo, u"2024-03-31"_s}, {kPerson, QString()}};
        for (int box = kFirstBox; box < kFirstBox + boxes; ++box)
            window->conditions[box] = u"true"_s;
        return window;
    }

    // The shown cells of each written row from the person's number on, "|"-joined.
    static QStringList Rows(client::HeadlessQueryWindow &window)
    {
        client::ResultGrid &grid = window.grid();
        QStringList rows;
        // Starts below the caption row and stops at the first row without a number, which is where
        // the written rows end.
        for (int row = 1; row < grid.gridRows() && !grid.cell(grid.rowNumberColumn(), row).isEmpty(); ++row) {
            QStringList cells;
            for (int column = grid.rowNumberColumn() + 1; column < grid.gridColumns(); ++column)
                cells << grid.cell(column, row);
            rows << cells.join(u'|');
        }
        return rows;
    }

    client::QueryOperations operations_;
    // Shared by addLine and addJournal as the changing part of their ids.
    qint64 nextLine_ = 0;
};

TEST_P(SalesStatistics, EachPersonsAmountsAreSortedByDocumentKindAndSummed)
{
    addSales();
    auto main = loggedIn();
    // One login serves both kinds. Only the person columns differ, because each person has exactly
    // one customer.
    for (const QString &kind : {kStaffSales, kCustomerSales}) {
        SCOPED_TRACE(kind.toStdString());
        auto report = window(*main, kind, kSalesBoxes);
        report->engine().RunCommonTab();
        const QString person = kind == kStaffSales ? u"E01|张三"_s : u"C01|甲公司"_s;
        const QString other = kind == kStaffSales ? u"E02|李四"_s : u"C02|乙公司"_s;
        EXPECT_EQ(Rows(*report), (QStringList{person + u"|270|80|20|15|85"_s, other + u"|0|0|25|0|25"_s}));
        // The sums of the two rows: other income 20+25=45, profit 85+25=110.
        EXPECT_EQ(report->StatusPanelTexts(), (QStringList{u" 合计"_s, u" 销售收入：270"_s, u" 销售毛利：80"_s,
                                                           u" 其它收入：45"_s, u" 费用：15"_s, u" 本期创利：110"_s}));
        // The statement kept is the one sent, its grouping included.
        EXPECT_TRUE(report->state().CurrentSql.trimmed().endsWith(u".name,maincheck.djtype"_s));
    }
}

TEST_P(SalesStatistics, WithoutTheCostRightMarginAndProfitAreHidden)
{
    addSales();
    auto main = loggedIn();
    auto report = window(*main, kStaffSales, kSalesBoxes);
    // Has to come before the run. Profit is hidden with the margin because the margin could be
    // worked out from it: 85-20+15=80.
    report->state().CanSeeCost = false;
    report->engine().RunCommonTab();
    EXPECT_EQ(Rows(*report), (QStringList{u"E01|张三|270|...|20|15|..."_s, u"E02|李四|0|...|25|0|..."_s}));
    EXPECT_EQ(report->StatusPanelTexts(), (QStringList{u" 合计"_s, u" 销售收入：270"_s, u" 销售毛利：..."_s,
                                                       u" 其它收入：45"_s, u" 费用：15"_s, u" 本期创利：..."_s}));
}

// Each box lets its kind in; none ticked selects nothing. The boxes' states
// and the period are remembered.
TEST_P(SalesStatistics, TheTickedBoxesChooseTheDocumentKinds)
{
    addSales();
    auto main = loggedIn();
    struct Case {
        const char *name;
        QStringList ticked;
        QStringList rows;
    } cases[] = {
        {"sales only", {u"零售单"_s, u"批发单"_s, u"销售退货单"_s}, {u"E01|张三|270|80|0|0|80"_s}},
        {"retail only", {u"零售单"_s}, {u"E01|张三|100|40|0|0|40"_s}},
        {"other income only", {u"其它收入单"_s}, {u"E01|张三|0|0|20|0|20"_s, u"E02|李四|0|0|25|0|25"_s}},
        {"none", {}, {}},
    };
    // In the order of the box tags, since the index is added to kFirstBox below. 借转销售单 and 一般费用单
    // have no documents in the data.
    const QStringList boxes{u"零售单"_s,     u"批发单"_s,     u"销售退货单"_s, u"借转销售单"_s,
                            u"其它收入单"_s, u"现金费用单"_s, u"一般费用单"_s};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto report = window(*main, kStaffSales, kSalesBoxes);
        for (qsizetype i = 0; i < boxes.size(); ++i)
            report->conditions[kFirstBox + int(i)] = c.ticked.contains(boxes[i]) ? u"true"_s : u"false"_s;
        report->engine().RunCommonTab();
        EXPECT_EQ(Rows(*report), c.rows);
        // Read from the database after the run: a box's state is kept in etname, under its caption
        // in cfname.
        for (const db::Row &row : data_.Dbsetdata().query(
                 u"SELECT cfname, etname FROM readset WHERE rname = ? AND wobject = 'checkbox'"_s, {kStaffSales}))
            EXPECT_EQ(row.text(1), c.ticked.contains(row.text(0)) ? u"true"_s : u"false"_s)
                << row.text(0).toStdString();
    }
    const QList<client::ReadsetRow> conditions =
        client::ShownReadsetRows(data_.Dbsetdata(), kStaffSales, client::kConditionRows);
    // The second shown row is the start of the period; the index in this list is not the control's
    // place among the controls.
    EXPECT_EQ(conditions[1].content, u"2024-03-01"_s);
}

// The ranking's clause orders the person rows by the summed columns.
TEST_P(SalesStatistics, TheRankingOrdersByItsColumn)
{
    addSales();
    auto main = loggedIn();
    // Descending by other income puts 李四 with 25 before 张三 with 20, the reverse of the order
    // without a clause.
    client::StoreSortClause(data_.Dbsetdata(), kStaffSales, u"order by qtsr desc"_s);
    auto report = window(*main, kStaffSales, kSalesBoxes);
    report->engine().RunCommonTab();
    EXPECT_EQ(Rows(*report), (QStringList{u"E02|李四|0|0|25|0|25"_s, u"E01|张三|270|80|20|15|85"_s}));
}

TEST_P(SalesStatistics, ReceivablesAndPayablesAreNettedPerStaffMember)
{
    addJournals();
    auto main = loggedIn();
    auto report = window(*main, kStaffBalances, kBalanceBoxes);
    report->engine().RunCommonTab();
    EXPECT_EQ(Rows(*report), (QStringList{u"E01|张三|50|300"_s, u"E02|李四|0|0"_s}));
    EXPECT_EQ(report->StatusPanelTexts(), (QStringList{u"     合计应收款：50"_s, u"     合计应付款：300"_s}));

    // Stored while the window is already open: the next run picks it up. Ascending, 0 comes before
    // 50.
    client::StoreSortClause(data_.Dbsetdata(), kStaffBalances, u"order by ysmoney"_s);
    report->engine().RunCommonTab();
    EXPECT_EQ(Rows(*report), (QStringList{u"E02|李四|0|0"_s, u"E01|张三|50|300"_s}));

    // Only the receipt's box: its decrease alone.
    for (int box = kFirstBox; box < kFirstBox + kBalanceBoxes; ++box)
        report->conditions[box] = u"false"_s;
    // With the sale's box off, the receipt's 150 is no longer set against the 200, so the balance
    // goes below zero. 李四 has no receipt and drops out.
    report->conditions[kFirstBox + 7] = u"true"_s; // 收款单
    report->engine().RunCommonTab();
    EXPECT_EQ(Rows(*report), (QStringList{u"E01|张三|-150|0"_s}));
}

// Runs the suite once for each listed engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, SalesStatistics, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace sales_statistics_test
