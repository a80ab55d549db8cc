// The row drill-downs: the detail condition they start from, the monthly and
// single-goods rows, and the drills on a real server (what they open, with
// which fields, and the rows they leave in readtemp for the detail window).

#include "client/query/detail/open_detail.h"
#include "client/query/drill/current_condition.h"
#include "client/query/drill/drill_downs.h"
#include "client/query/drill/month_comparisons.h"
#include "client/query/drill/row_drills.h"
#include "client/query/drill/single_goods_analysis.h"
#include "client/query/readset_rows.h"
#include "client/core/document_doors.h"
#include "client/core/record_doors.h"
#include "platform/db/counters.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/inserted_row.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace row_drills_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(RowDrillConditions, TheCurrentQueryGivesItsWhereOrItsJoins)
{
    // The condition starts at the first join or, without one, at the where. A right join is
    // rewritten as a left join. The last case holds "left", "where" and "right" inside quoted
    // text, where they must neither start the condition nor be rewritten.
    const struct {
        const char *name;
        QString sql;
        QString condition;
    } cases[] = {
        {"no where", u"select a from goods"_s, QString()},
        {"where", u"select a from goods where goods.id=1"_s, u"where goods.id=1"_s},
        {"a left join", u"select a from maincheck left outer join store on (x) where y"_s,
         u"left outer join store on (x) where y"_s},
        {"a right join made left",
         u"select a from maincheck left outer join store on (x) right outer join b on (z) where y"_s,
         u"left outer join store on (x) left outer join b on (z) where y"_s},
        {"words in literals", u"select a from goods where goods.name='lefty where' and c='bright'"_s,
         u"where goods.name='lefty where' and c='bright'"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CurrentCondition(c.sql), c.condition) << c.name;
    // An empty condition gets its own "where", with a leading blank so that it can be appended to
    // a query; one that is already there is extended with "and".
    EXPECT_EQ(WithCondition(QString(), u"a=1"_s), u" where a=1"_s);
    EXPECT_EQ(WithCondition(u"where b='where'"_s, u"a=1"_s), u"where b='where' and a=1"_s);
    // The class itself is matched exactly and its subclasses by the path followed by a slash, so a
    // class whose name merely begins alike stays out. The quote in the name is doubled for SQL.
    EXPECT_EQ(ClassTreeCondition(u"goods.class"_s, u"/O'Neil"_s),
              u"(goods.class='/O''Neil' or goods.class like '/O''Neil/%')"_s);
}

// January and February closed, March the open month.
void FirstQuarterMonths(db::Connection &set)
{
    // The months already in the set are removed, since the drills make a row or a column for each
    // month they find.
    set.execute(u"DELETE FROM monthtable"_s);
    test::InsertRow(set, u"monthtable"_s,
                    {{u"yf"_s, u"一月"_s}, {u"qsdate"_s, u"2024-01-01"_s}, {u"zzdate"_s, u"2024-01-31"_s}});
    test::InsertRow(set, u"monthtable"_s,
                    {{u"yf"_s, u"二月"_s}, {u"qsdate"_s, u"2024-02-01"_s}, {u"zzdate"_s, u"2024-02-29"_s}});
    // The open month has no end date; the drills use the business date of the login in its place.
    test::InsertRow(set, u"monthtable"_s, {{u"yf"_s, u"本月"_s}, {u"qsdate"_s, u"2024-03-01"_s}});
}

QStringList Texts(const QList<QVariantList> &rows)
{
    QStringList texts;
    for (const QVariantList &row : rows) {
        QStringList cells;
        // Starts at 1 because cell 0 is the row's hidden key, which these tests do not compare.
        for (qsizetype i = 1; i < row.size(); ++i)
            cells << (row[i].isNull() ? u"-"_s : row[i].toString());
        texts << cells.join(u'|');
    }
    return texts;
}

TEST(RowDrillRows, MonthlyAmountsRunFromTheOpening)
{
    // Closed months add up from the opening: 100 + 20 = 120 and 120 + 30 = 150. The open month's
    // 10 and its balance of 160 come from the last argument.
    EXPECT_EQ(Texts(MonthlyAmountRows(100, {{u"一月"_s, 20}, {u"二月"_s, 30}}, {0, 10, 160})),
              (QStringList{u"期初|-|100"_s, u"一月|20|120"_s, u"二月|30|150"_s, u"本月|10|160"_s}));
    // Without closed months the sum would be 100 + 10 = 110, yet 160 is expected: the open month's
    // balance is taken as given and not added up.
    EXPECT_EQ(Texts(MonthlyAmountRows(100, {}, {0, 10, 160})), (QStringList{u"期初|-|100"_s, u"本月|10|160"_s}));
    const QList<AccountMonth> months{{1, u"2024-01"_s, u"2024-01-01"_s, u"2024-01-31"_s}, {2, u"本月"_s, {}, {}}};
    // Sales are matched to months by id, here 2. A month without sales still gets a row of zeros,
    // and an open month with neither date takes the business date for both.
    EXPECT_EQ(Texts(MonthlySalesRows(months, {{2, {4, 60, 0}}}, u"2024-03-31"_s)),
              (QStringList{u"2024-01|2024-01-01|2024-01-31|0|0|0|0"_s, u"本月|2024-03-31|2024-03-31|4|4|60|60"_s}));
}

TEST(RowDrillRows, SingleGoodsAnalysisHasThirteenRows)
{
    // Each entry is a month's quantity, amount and margin. The goods sold 2 pieces for 100 with a
    // margin of 40 in the first month and nothing in the second.
    const SalesSeries goods{{2, 100, 40}, {0, 0, 0}};
    const SalesSeries all{{4, 400, 80}, {1, 100, 20}};
    // Columns are the year and then the months. The share of all goods in quantity is 2 / (4 + 1)
    // = 40 for the year and 2 / 4 = 50 for the first month; in amount it is 100 / 500 = 20 and 100
    // / 400 = 25. A month's share of the year has no year value, hence "-". Without a class series
    // the class rows read 0 for the year and 100 for each month.
    QStringList rows = Texts(SingleGoodsRows({goods, std::nullopt, all, true}));
    EXPECT_EQ(rows, (QStringList{
                        u"销售数量|2|2|0"_s, u"销售金额|100|100|0"_s, u"销售毛利|40|40|0"_s, u"销售毛利率(%)|40|40|0"_s,
                        u"当月销售量占全年销售量的百分比(%)|-|100|0"_s, u"当月销售额占全年销售额的百分比(%)|-|100|0"_s,
                        u"当月销售毛利占全年销售毛利的百分比(%)|-|100|0"_s,
                        u"销售数量占本类商品的百分比(%)|0|100|100"_s, u"销售金额占本类商品的百分比(%)|0|100|100"_s,
                        u"销售毛利占本类商品的百分比(%)|0|100|100"_s, u"销售数量占全部商品的百分比(%)|40|50|0"_s,
                        u"销售金额占全部商品的百分比(%)|20|25|0"_s, u"销售毛利占全部商品的百分比(%)|40|50|0"_s}));
    rows = Texts(SingleGoodsRows({goods, SalesSeries{{4, 200, 80}, {0, 0, 0}}, all, false}));
    // With the last argument false, the five rows that would reveal the margin show zeros; the
    // month's share of the year's margin keeps its empty year cell.
    for (const int margin : {2, 3, 6, 9, 12})
        EXPECT_TRUE(rows[margin].endsWith(u"|0|0|0"_s) || rows[margin].endsWith(u"|-|0|0"_s))
            << rows[margin].toStdString();
    // With a class series the share is really divided, 2 / 4 = 50; the second month, where both
    // are zero, gives 0 rather than a division by zero.
    EXPECT_EQ(rows[7], u"销售数量占本类商品的百分比(%)|50|50|0"_s);
}

// A real server with the shipped layouts; the drills on a window without widgets.
class RowDrills : public test::ShellFixture
{
protected:
    // The engine is a parameter so that RowDrillsOnEngines can reuse this fixture; the plain tests
    // run on SQLite.
    explicit RowDrills(db::Engine engine = db::Engine::SQLite) : ShellFixture(engine) {}

    using Values = test::ColumnValues;

    // A grid of `captions` (the hidden key, "行号", then the shown ones) with one row.
    static void setRow(test::FakeQueryWindow &window, const QStringList &captions, const QStringList &cells)
    {
        ResultGrid &grid = window.grid();
        grid.setGridColumns(int(captions.size()));
        grid.setGridRows(3);
        grid.setFixedColumns(2);
        for (int column = 0; column < captions.size(); ++column) {
            grid.setCell(column, 0, captions[column]);
            // value() yields an empty text past the end of `cells`, so a test may leave trailing
            // cells out.
            grid.setCell(column, 1, cells.value(column));
        }
        window.setCurrentRow(1);
    }

    // Reads back what a drill wrote into the condition rows of the detail kind `rname`. Since
    // "(none)" is returned when no shown row has the caption, a hidden condition can be told from
    // one that is shown but empty.
    QString content(const QString &rname, const QString &caption)
    {
        for (const ReadsetRow &row : ShownReadsetRows(data_.Dbsetdata(), rname, kConditionRows))
            if (row.cfname == caption)
                return row.content;
        return u"(none)"_s;
    }
};

// Records readtemp as the detail window reads it, the cells of a row joined by "|".
class ReadingWindow : public test::FakeQueryWindow
{
public:
    using FakeQueryWindow::FakeQueryWindow;
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override
    {
        // Cleared on each call, so the list holds the rows of the latest window and not those of
        // earlier drills.
        readTemp.clear();
        const db::RowSet rows = scratch().query(u"SELECT * FROM readtemp"_s);
        for (const db::Row row : rows) {
            QStringList cells;
            // The columns are taken in the table's own order, beginning with the key, so a row
            // with an empty key starts with "|". A null reads as an empty text here.
            for (qsizetype i = 0; i < rows.columnCount(); ++i)
                cells << row.text(i);
            readTemp << cells.join(u'|');
        }
        return FakeQueryWindow::OpenWindow(window, fields);
    }
    QStringList readTemp;
};

TEST_F(RowDrills, DocumentAndRecordViews)
{
    auto main = loggedIn();
    auto set = accountSet();
    // Stored as 收款单 on purpose, so that the type shown in the grid and the one in the table differ
    // and the test can tell which was used.
    const qint64 document =
        test::InsertRow(*set, u"maincheck"_s, {{u"djtype"_s, u"收款单"_s}, {u"rq"_s, u"2024-03-01"_s}});
    const qint64 supplier =
        test::InsertRow(*set, u"customer"_s, {{u"name"_s, u"华光"_s}, {u"class"_s, u"/供货商/眼镜"_s}});

    test::FakeQueryWindow journal(data_, main->login(), u"经营历程查询"_s);
    // The shown document name decides the entry: 批发单 opens 批发单录入 although the table says 收款单.
    setRow(journal, {{}, u"行号"_s, u"单据名称"_s}, {QString::number(document), u"1"_s, u"批发单"_s});
    OpenRowDocument(journal, journal);
    // Without a 单据名称 column the type has to be looked up by the document's id.
    setRow(journal, {{}, u"行号"_s}, {QString::number(document), u"1"_s});
    OpenRowDocument(journal, journal);
    // A key that is not a whole number is no document id, so this call opens nothing and the count
    // below stays at 2.
    setRow(journal, {{}, u"行号"_s}, {u"4.5"_s, u"1"_s});
    OpenRowDocument(journal, journal);
    ASSERT_EQ(journal.openedFields_.size(), 2);
    EXPECT_EQ(DocumentEditor::argsOf({{}, journal.openedFields_[0]}).entryName, u"批发单录入"_s);
    EXPECT_EQ(DocumentEditor::argsOf({{}, journal.openedFields_[1]}),
              (DocumentEditor::Args{.entryName = u"收款单录入"_s, .action = u"查看"_s, .documentId = document}))
        << "read from maincheck";

    // An empty class cell falls back on the record's own class, 供货商; a filled one wins over it, as
    // in the second and third cases. Wages have their own entry whatever the class cell says. The
    // action is 修改 for the partner query and for the preset of customers due today, and 查看 in the
    // other two.
    const struct {
        QString kind;
        QString preset;
        QString classCell;
        QString entry;
        QString action;
    } cases[] = {
        {u"往来客商查询"_s, {}, {}, u"供货商录入"_s, u"修改"_s},
        {u"消费群查询"_s, {}, u"/零售客户"_s, u"零售客户录入"_s, u"查看"_s},
        {u"回访客户查询"_s, u"查询今天需复查的客户"_s, u"/批发客户"_s, u"批发客户录入"_s, u"修改"_s},
        {u"职员工资查询"_s, {}, u"/零售客户"_s, u"工资录入"_s, u"查看"_s},
    };
    for (const auto &c : cases) {
        test::FakeQueryWindow window(data_, main->login(), c.kind);
        window.state().QueryPreset = c.preset;
        // The same supplier's id serves in each case, so the differences in the result come from
        // the query kind, the preset and the class cell.
        setRow(window, {{}, u"行号"_s, u"类别"_s}, {QString::number(supplier), u"1"_s, c.classCell});
        OpenRowRecord(window, window);
        ASSERT_EQ(window.openedFields_.size(), 1) << c.kind.toStdString();
        EXPECT_EQ(RecordEditor::argsOf({{}, window.openedFields_[0]}),
                  (RecordEditor::Args{.entryName = c.entry, .action = c.action, .recordId = supplier}))
            << c.kind.toStdString();
        EXPECT_EQ(window.state().QueryKind, c.kind) << "the window stays the caller";
    }
}

TEST_F(RowDrills, CollectionsAndChannels)
{
    auto main = loggedIn();
    test::FakeQueryWindow staff(data_, main->login(), u"职员回款统计"_s);
    // The query has no where, so the drill has to begin one itself.
    staff.state().CurrentSql = u"select employee.id from maincheck,employee\n"_s;
    setRow(staff, {{}, u"行号"_s, u"职员名称"_s}, {u"7"_s, u"1"_s, u"李明"_s});
    ShowCollectionDetail(staff, staff);
    ASSERT_EQ(staff.openedFields_.size(), 1);
    // Here mid(1) strips the newline and leaves the blank before "where", the form WithCondition
    // gives when there was no condition.
    EXPECT_EQ(staff.openedFields_[0].value(1).second,
              u"\n where maincheck.sfmoney>0 and maincheck.customerid=customer.id and employee.id=7"_s.mid(1));
    EXPECT_EQ(content(u"职员回款详情"_s, u"职员名称"_s), u"李明"_s);

    // The key is still valid here; it is the empty name that stops the drill.
    setRow(staff, {{}, u"行号"_s, u"职员名称"_s}, {u"7"_s, u"1"_s, QString()});
    ShowCollectionDetail(staff, staff);
    staff.state().QueryMode = kCommonByClassMode;
    setRow(staff, {{}, u"行号"_s, u"职员名称"_s}, {u"7"_s, u"1"_s, u"李明"_s});
    ShowCollectionDetail(staff, staff);
    EXPECT_EQ(staff.openedFields_.size(), 1) << "an empty compared cell, and by class: nothing";

    test::FakeQueryWindow purchases(data_, main->login(), u"进货查询"_s);
    // The literal 'bright' contains "right", which must survive when right joins are turned into
    // left ones.
    purchases.state().CurrentSql = u"select goods.id from detailcheck,goods,maincheck\nleft outer join customer on "
                                   u"(maincheck.customerid=customer.id)\n"
                                   u" where goods.name='bright'\n"_s;
    purchases.state().QueryMode = kCommonByClassMode;
    // The result is shown inside the class 资产类. The row names just its own class, so the path is
    // put together from both: /资产类 and 固定资产 give /资产类/固定资产.
    purchases.state().ClassTree.nodes = {{0, u"资产类"_s}};
    purchases.state().CurrentClass = 0;
    setRow(purchases, {{}, u"行号"_s, u"商品类别"_s}, {u"固定资产"_s, u"1"_s, u"固定资产"_s});
    ShowPurchaseChannels(purchases, purchases);
    ASSERT_EQ(purchases.openedFields_.size(), 1);
    // The part from the join onwards is carried over with its line breaks, and the class condition
    // is added behind the existing where with "and".
    EXPECT_EQ(purchases.openedFields_[0].value(1).second,
              u"left outer join customer on (maincheck.customerid=customer.id)\n where goods.name='bright'\n and "
              u"(goods.class='/资产类/固定资产' or goods.class like '/资产类/固定资产/%')"_s);
    EXPECT_EQ(content(u"进货渠道查询"_s, u"商品类别"_s), u"/资产类/固定资产"_s);
}

TEST_F(RowDrills, ChartOfTheWholeResult)
{
    auto main = loggedIn();
    test::FakeQueryWindow window(data_, main->login(), u"客户职业统计"_s);
    // No grid row is selected; the chart works on the data set, so both of its rows have to
    // arrive.
    window.dataSet(1).open(u"select 'a' as business, 2 as number union all select 'b', 3"_s);
    ShowChart(window, window);
    EXPECT_EQ(window.calls_, QStringList{u"OpenChart 客户职业统计图"_s});
    EXPECT_EQ(window.chart_.LabelField, u"business"_s);
    EXPECT_EQ(window.chartedRows_, 2);
}

TEST_F(RowDrills, ComparisonsByMonth)
{
    // The login date matters: it is the business date that ends the open month.
    auto main = loggedIn(u"超级用户"_s, test::kTestPassword, u"2024-03-31"_s);
    auto set = accountSet();
    set->execute(u"DELETE FROM monthtable"_s);
    const qint64 january = test::InsertRow(
        *set, u"monthtable"_s, {{u"yf"_s, u"一月"_s}, {u"qsdate"_s, u"2024-01-01"_s}, {u"zzdate"_s, u"2024-01-31"_s}});
    const qint64 february = test::InsertRow(
        *set, u"monthtable"_s, {{u"yf"_s, u"二月"_s}, {u"qsdate"_s, u"2024-02-01"_s}, {u"zzdate"_s, u"2024-02-29"_s}});
    test::InsertRow(*set, u"monthtable"_s, {{u"yf"_s, u"本月"_s}, {u"qsdate"_s, u"2024-03-01"_s}});
    // The subject's opening amount is 100, its open month 10 and its balance 160, the same figures
    // as in the row test above.
    const qint64 assets = test::InsertRow(*set, u"subject"_s,
                                          {{u"name"_s, u"设备"_s},
                                           {u"class"_s, u"/资产类/固定资产"_s},
                                           {u"qcmoney"_s, 100},
                                           {u"bymoney"_s, 10},
                                           {u"ljmoney"_s, 160}});
    // The class path begins with the same characters as 固定资产 but is a sibling, not a subclass. Its
    // 999s would show up in the result if the class were matched by a bare prefix.
    test::InsertRow(*set, u"subject"_s,
                    {{u"name"_s, u"清理"_s},
                     {u"class"_s, u"/资产类/固定资产清理"_s},
                     {u"qcmoney"_s, 999},
                     {u"bymoney"_s, 999},
                     {u"ljmoney"_s, 999}});
    // February is written before January, so the right order of the rows cannot come from the
    // order of insertion.
    test::InsertRow(*set, u"submonth"_s, {{u"monthid"_s, february}, {u"subjectid"_s, assets}, {u"bymoney"_s, 30}});
    test::InsertRow(*set, u"submonth"_s, {{u"monthid"_s, january}, {u"subjectid"_s, assets}, {u"bymoney"_s, 20}});

    ReadingWindow window(data_, main->login(), u"资产负债表(树形表)查询"_s);
    setRow(window, {{}, u"行号"_s}, {u"类别/资产类/固定资产"_s, u"1"_s});
    CompareByMonth(window, window);
    // The class row leads to 100, 100 + 20 = 120, 120 + 30 = 150 and the open month's stored 160,
    // with nothing from the sibling class.
    EXPECT_EQ(window.readTemp, (QStringList{u"|期初||100"_s, u"|一月|20|120"_s, u"|二月|30|150"_s, u"|本月|10|160"_s}));
    EXPECT_EQ(content(u"资产负债表(树形表)每月比较查询"_s, u"科目类别"_s), u"/资产类/固定资产"_s);
    EXPECT_ANY_THROW(window.scratch().query(u"SELECT * FROM readtemp"_s)) << "dropped after the window";

    // Goods sales: an executed order is not counted; the open month runs to the business date.
    const qint64 goods = test::InsertRow(*set, u"goods"_s, {{u"name"_s, u"X"_s}, {u"class"_s, u"/镜架"_s}});
    // Both documents are checked and carry the same line, so counting the order as well would give
    // 8 and 120 instead of 4 and 60.
    for (const QString &kind : {u"零售单"_s, u"销售订单"_s}) {
        const qint64 id = test::InsertRow(*set, u"maincheck"_s,
                                          {{u"djtype"_s, kind},
                                           {u"rq"_s, u"2024-03-05"_s},
                                           {u"ifcheck"_s, u"true"_s},
                                           {u"ifrollback"_s, u"false"_s}});
        test::InsertRow(*set, u"detailcheck"_s,
                        {{u"checkid"_s, id}, {u"goodsid"_s, goods}, {u"number"_s, 4}, {u"je"_s, 60}});
    }
    ReadingWindow sales(data_, main->login(), u"商品销售查询"_s);
    setRow(sales, {{}, u"行号"_s, u"商品全名"_s}, {QString::number(goods), u"1"_s, u"X"_s});
    CompareByMonth(sales, sales);
    // The open month starts on its stored date, 2024-03-01, and ends on the business date; the
    // closed months stay in the list with zeros.
    EXPECT_EQ(sales.readTemp,
              (QStringList{u"|一月|2024-01-01|2024-01-31|0|0|0|0"_s, u"|二月|2024-02-01|2024-02-29|0|0|0|0"_s,
                           u"|本月|2024-03-01|2024-03-31|4|4|60|60"_s}));
    EXPECT_EQ(content(u"商品销售每月比较查询"_s, u"商品全名"_s), u"X"_s);

    AnalyseSingleGoods(sales, sales);
    ASSERT_EQ(sales.readTemp.size(), 13);
    // The key is empty, then come the item, the year's total of 4, nothing in January and
    // February, and 4 in the open month.
    EXPECT_EQ(sales.readTemp[0], u"|销售数量|4|0|0|4"_s);
    // The analysis has one column per month, so its result rows in readset depend on the month
    // table; this reads the captions that the detail window would use.
    const QStringList months = [&] {
        QStringList names;
        for (const ReadsetRow &row : ShownReadsetRows(data_.Dbsetdata(), u"商品销售单品分析查询"_s, kResultRows))
            names << row.cfname;
        return names;
    }();
    // The empty first caption belongs to the hidden key column.
    EXPECT_EQ(months, (QStringList{{}, u"分析项目"_s, u"全年合计"_s, u"一月"_s, u"二月"_s, u"本月"_s}));
}

// The same on SQLite and PostgreSQL.
class RowDrillsOnEngines : public RowDrills, public testing::WithParamInterface<db::Engine>
{
protected:
    // The base fixture is built before SetUp has a chance to skip, so it is given the engine that
    // UsableEngine returns for the parameter. GetParam is static in GoogleTest and may be called
    // before its own base is constructed.
    RowDrillsOnEngines() : RowDrills(test::UsableEngine(GetParam())) {}
    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // Sets the three amounts of the subject named `name`.
    static void setAmounts(db::Connection &set, const QString &name, double qcmoney, double bymoney, double ljmoney)
    {
        // The values are bound by position, so their order must follow the question marks, with
        // the name last.
        set.execute(u"UPDATE subject SET qcmoney = ?, bymoney = ?, ljmoney = ? WHERE name = ?"_s,
                    {qcmoney, bymoney, ljmoney, name});
    }
    static qint64 subjectId(db::Connection &set, const QString &name)
    {
        // first() relies on the subject being there, so `name` has to be one that the account set
        // contains.
        return set.query(u"SELECT id FROM subject WHERE name = ?"_s, {name}).first().integer(0);
    }
};

// The profit line's open month is income less expense, owners' equity's is
// assets less liabilities; neither takes the amounts of its own subjects.
TEST_P(RowDrillsOnEngines, ProfitAndEquityByMonth)
{
    auto main = loggedIn(u"超级用户"_s, test::kTestPassword, u"2024-03-31"_s);
    auto set = accountSet();
    set->execute(u"DELETE FROM monthtable"_s);
    const qint64 january = test::InsertRow(
        *set, u"monthtable"_s, {{u"yf"_s, u"一月"_s}, {u"qsdate"_s, u"2024-01-01"_s}, {u"zzdate"_s, u"2024-01-31"_s}});
    // The two 999s are decoys: the open month's figures must come from income and expense, while
    // the opening 100 is really used.
    setAmounts(*set, u"利润"_s, 100, 999, 999);
    setAmounts(*set, u"期初资本"_s, 1000, 0, 0);
    // Income less cost is 500 - 200 = 300 for the month and 900 - 300 = 600 for the balance.
    setAmounts(*set, u"销售收入"_s, 0, 500, 900);
    setAmounts(*set, u"销售成本"_s, 0, 200, 300);
    // Assets less liabilities are 400 - 100 = 300 for the month and 1700 - 250 = 1450 for the
    // balance.
    setAmounts(*set, u"现金"_s, 0, 400, 1700);
    setAmounts(*set, u"应付款"_s, 0, 100, 250);
    test::InsertRow(*set, u"submonth"_s,
                    {{u"monthid"_s, january}, {u"subjectid"_s, subjectId(*set, u"利润"_s)}, {u"bymoney"_s, 20}});
    test::InsertRow(*set, u"submonth"_s,
                    {{u"monthid"_s, january}, {u"subjectid"_s, subjectId(*set, u"期初资本"_s)}, {u"bymoney"_s, 5}});

    ReadingWindow profit(data_, main->login(), u"经营情况查询"_s);
    setRow(profit, {{}, u"行号"_s}, {u"利润"_s, u"1"_s});
    CompareByMonth(profit, profit);
    // The last balance is 600 and not 120 + 300 = 420, because it is worked out from the balances
    // of income and expense.
    EXPECT_EQ(profit.readTemp, (QStringList{u"|期初||100"_s, u"|一月|20|120"_s, u"|本月|300|600"_s}));
    EXPECT_EQ(content(u"经营情况每月比较查询"_s, u"科目全名"_s), u"利润"_s);

    ReadingWindow equity(data_, main->login(), u"资产负债表(平衡表)查询"_s);
    setRow(equity, {{}, u"行号"_s}, {u"1"_s, u"1"_s});
    CompareEquityByMonth(equity, equity);
    // Equity adds up profit and capital: 100 + 1000 = 1100 at the opening and 20 + 5 = 25 in
    // January, giving 1125. The open month then shows 1450 from assets less liabilities, not 1125
    // + 300.
    EXPECT_EQ(equity.readTemp, (QStringList{u"|期初||1100"_s, u"|一月|25|1125"_s, u"|本月|300|1450"_s}));
    EXPECT_EQ(content(u"资产负债表(平衡表)每月比较查询"_s, u"科目类别"_s), u"/所有者权益类"_s);
    // Unlike the class comparison in ComparisonsByMonth, this drill leaves readtemp in place after
    // the window, so it can still be queried here.
    EXPECT_EQ(equity.scratch().query(u"SELECT * FROM readtemp"_s).size(), 3) << "kept until the query window closes";
}

// A goods item without a class shares 100 of no class series in every month;
// a class no tree holds is still the goods' class series.
TEST_P(RowDrillsOnEngines, SingleGoodsWithoutAClass)
{
    auto main = loggedIn(u"超级用户"_s, test::kTestPassword, u"2024-03-31"_s);
    auto set = accountSet();
    FirstQuarterMonths(*set);
    const qint64 unclassed = test::InsertRow(*set, u"goods"_s, {{u"name"_s, u"A"_s}, {u"class"_s, QString()}});
    const qint64 stray = test::InsertRow(*set, u"goods"_s, {{u"name"_s, u"B"_s}, {u"class"_s, u"/旧类"_s}});
    const qint64 sibling = test::InsertRow(*set, u"goods"_s, {{u"name"_s, u"C"_s}, {u"class"_s, u"/旧类"_s}});
    // Each goods item sells in a month of its own: A in January, C in February and B in March. C
    // shares B's class, so B's yearly share must fall below 100.
    const struct {
        qint64 goods;
        QString rq;
        int number;
        double je;
    } sales[] = {
        {unclassed, u"2024-01-12"_s, 2, 100}, {sibling, u"2024-02-08"_s, 1, 50}, {stray, u"2024-03-05"_s, 4, 200}};
    for (const auto &sale : sales) {
        const qint64 id = test::InsertRow(
            *set, u"maincheck"_s,
            {{u"djtype"_s, u"零售单"_s}, {u"rq"_s, sale.rq}, {u"ifcheck"_s, u"true"_s}, {u"ifrollback"_s, u"false"_s}});
        test::InsertRow(*set, u"detailcheck"_s,
                        {{u"checkid"_s, id},
                         {u"goodsid"_s, sale.goods},
                         {u"number"_s, sale.number},
                         {u"je"_s, sale.je},
                         {u"ml"_s, sale.je / 2}});
    }
    ReadingWindow window(data_, main->login(), u"商品销售查询"_s);
    // With this flag the analysis works out the margin rows; the last line compared below is one
    // of them.
    window.state().CanSeeCost = true;
    setRow(window, {{}, u"行号"_s, u"商品全名"_s}, {QString::number(unclassed), u"1"_s, u"A"_s});
    AnalyseSingleGoods(window, window);
    ASSERT_EQ(window.readTemp.size(), 13);
    // Rows 7 to 9 are the shares of the goods' class. Behind the item come the year at 0 and then
    // three months at 100, even those in which A sold nothing.
    EXPECT_EQ(window.readTemp.mid(7, 3), (QStringList{u"|销售数量占本类商品的百分比(%)|0|100|100|100"_s,
                                                      u"|销售金额占本类商品的百分比(%)|0|100|100|100"_s,
                                                      u"|销售毛利占本类商品的百分比(%)|0|100|100|100"_s}));

    setRow(window, {{}, u"行号"_s, u"商品全名"_s}, {QString::number(stray), u"1"_s, u"B"_s});
    AnalyseSingleGoods(window, window);
    ASSERT_EQ(window.readTemp.size(), 13);
    // B sold 4 of the class's 4 + 1 pieces, which is 80 for the year. January has no sales in the
    // class and February has just C's, so both give 0; in March B made the whole 4.
    EXPECT_EQ(window.readTemp[7], u"|销售数量占本类商品的百分比(%)|80|0|0|100"_s);
    // In amount the year is 200 / (200 + 50) = 80 as well.
    EXPECT_EQ(window.readTemp[8], u"|销售金额占本类商品的百分比(%)|80|0|0|100"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, RowDrillsOnEngines, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// Opens the real detail window, as the registry does, for the picture of each drill.
class ShowingWindow : public test::FakeQueryWindow
{
public:
    // Keeps a reference to `main`, which must therefore outlive this window; it serves as the
    // parent of the detail windows too.
    ShowingWindow(client::Tdata &data, TFmain &main, const QString &kind)
        : FakeQueryWindow(data, main.login(), kind), main_(main)
    {}
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override
    {
        // WindowCall looks the fields up by name, so the detail kind and condition are found
        // regardless of their position in the list.
        const WindowCall call{window, fields};
        // The real window is opened before the call goes on to the fake, while the readtemp that
        // it displays is still there.
        OpenDetail(main_, {call.field(u"DetailKind"), call.field(u"DetailWhere")}, &main_);
        return FakeQueryWindow::OpenWindow(window, fields);
    }

private:
    TFmain &main_;
};

// The analysis and the comparison of one goods item, in the detail window on screen.
TEST_F(RowDrills, SalesDrillsOnScreen)
{
    auto main = loggedIn(u"超级用户"_s, test::kTestPassword, u"2024-03-31"_s);
    auto set = accountSet();
    FirstQuarterMonths(*set);
    // Two items share the class 镜架, so the class shares are not simply 100: in February this one
    // sold 2 of 2 + 4 pieces.
    const qint64 frame = test::InsertRow(*set, u"goods"_s, {{u"name"_s, u"钛金镜架"_s}, {u"class"_s, u"/镜架"_s}});
    const qint64 other = test::InsertRow(*set, u"goods"_s, {{u"name"_s, u"板材镜架"_s}, {u"class"_s, u"/镜架"_s}});
    const struct {
        qint64 goods;
        QString rq;
        int number;
        double je;
        double ml;
    } sales[] = {{frame, u"2024-01-12"_s, 3, 540, 210},
                 {frame, u"2024-02-08"_s, 2, 360, 140},
                 {frame, u"2024-03-05"_s, 5, 900, 350},
                 {other, u"2024-02-20"_s, 4, 320, 96}};
    for (const auto &sale : sales) {
        const qint64 id = test::InsertRow(
            *set, u"maincheck"_s,
            {{u"djtype"_s, u"零售单"_s}, {u"rq"_s, sale.rq}, {u"ifcheck"_s, u"true"_s}, {u"ifrollback"_s, u"false"_s}});
        test::InsertRow(*set, u"detailcheck"_s,
                        {{u"checkid"_s, id},
                         {u"goodsid"_s, sale.goods},
                         {u"number"_s, sale.number},
                         {u"je"_s, sale.je},
                         {u"ml"_s, sale.ml}});
    }
    ShowingWindow window(data_, *main, u"商品销售查询"_s);
    window.state().CanSeeCost = true;
    setRow(window, {{}, u"行号"_s, u"商品全名"_s}, {QString::number(frame), u"1"_s, u"钛金镜架"_s});
    const auto picture = [](const QString &name) {
        // The name is captured by value because the returned step runs later, when the outer
        // call's argument no longer exists. Rejecting the dialog closes it, so the drill that
        // opened it can return.
        return [name](QDialog &dialog) {
            test::SaveScreenshot(dialog, name);
            dialog.reject();
        };
    };
    // The steps are queued before the drills run, as the dialogs appear during those calls, and in
    // the same order: the analysis first, the comparison second.
    driver_.then(picture(u"drill_single_goods.png"_s)).then(picture(u"drill_month_comparison.png"_s));
    AnalyseSingleGoods(window, window);
    CompareByMonth(window, window);
    EXPECT_TRUE(driver_.done());
    // The first two titles come from logging in; the detail windows drop the "查询" at the end of
    // their kind's name.
    EXPECT_EQ(driver_.seen(), (QStringList{u"用户登录"_s, u"当前日期"_s, u"单品分析"_s, u"商品销售每月比较"_s}));
}

TEST_F(RowDrills, StockByStore)
{
    auto main = loggedIn();
    auto set = accountSet();
    const qint64 goods = test::InsertRow(*set, u"goods"_s, {{u"name"_s, u"X"_s}});
    // Y has no stock row in either store, the case of the second drill below.
    const qint64 bare = test::InsertRow(*set, u"goods"_s, {{u"name"_s, u"Y"_s}});
    const qint64 shop = test::InsertRow(*set, u"store"_s, {{u"name"_s, u"甲店"_s}});
    const qint64 other = test::InsertRow(*set, u"store"_s, {{u"name"_s, u"乙店"_s}});
    // A negative quantity with a positive amount gives a negative price, and four decimals show
    // how the price is shortened.
    test::InsertRow(*set, u"storegoods"_s,
                    {{u"storeid"_s, shop}, {u"goodsid"_s, goods}, {u"kcnumber"_s, -1}, {u"kcmoney"_s, 12.3456}});
    // No pieces but an amount of 5 remains, so there is nothing to divide by.
    test::InsertRow(*set, u"storegoods"_s,
                    {{u"storeid"_s, other}, {u"goodsid"_s, goods}, {u"kcnumber"_s, 0}, {u"kcmoney"_s, 5}});

    ReadingWindow window(data_, main->login(), u"库存查询"_s);
    setRow(window, {{}, u"行号"_s, u"商品全名"_s}, {QString::number(goods), u"1"_s, u"X"_s});
    ShowGoodsByStore(window, window);
    // The columns are key, store, quantity, price and amount. The price is 12.3456 / -1 cut off,
    // not rounded, to -12.34; for 乙店 it is left empty. The total divides the sums, 17.3456 / -1,
    // which is cut to -17.34.
    EXPECT_EQ(window.readTemp, (QStringList{u"%1|甲店|-1|-12.34|12.3456"_s.arg(goods), u"%1|乙店|0||5"_s.arg(goods),
                                            u"%1|全部仓库合计：|-1|-17.34|17.3456"_s.arg(goods)}));
    EXPECT_EQ(content(u"商品分布查询"_s, u"商品全名"_s), u"X"_s);

    setRow(window, {{}, u"行号"_s, u"商品全名"_s}, {QString::number(bare), u"1"_s, u"Y"_s});
    ShowGoodsByStore(window, window);
    // Goods without stock still get the total line, with 0 as its key, zero quantity and amount,
    // and no price.
    EXPECT_EQ(window.readTemp, QStringList{u"0|全部仓库合计：|0||0"_s});
    // Remembered so that the two calls below can be shown to open no further window.
    const int opened = int(window.openedFields_.size());
    setRow(window, {{}, u"行号"_s, u"商品全名"_s}, {QString::number(bare), u"1"_s, QString()});
    ShowGoodsByStore(window, window);
    window.state().QueryMode = kCommonByClassMode;
    setRow(window, {{}, u"行号"_s, u"商品全名"_s}, {QString::number(bare), u"1"_s, u"Y"_s});
    ShowGoodsByStore(window, window);
    EXPECT_EQ(window.openedFields_.size(), opened) << "an empty compared cell, and by class: nothing";
}

} // namespace row_drills_test
