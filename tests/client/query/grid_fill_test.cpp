/*
 * Pins what FillGridRows writes into a result grid for the query kinds: figures, computed columns,
 * hidden costs, journal lines and the lens and frame tables. Most tests go through FillCase, which
 * lays out a grid, runs records into it and reads a row back as text joined by bars.
 * QueryState.FillRow carries the next free row from one run to the next, so repeated runs on one
 * FillCase append. The lens and frame tests call FillGridRows directly, because there a record's
 * values choose its cell instead of the next free row.
 */
#include "client/query/eyewear_grids.h"
#include "client/query/grid_fill.h"
#include "client/query/query_kinds.h"
#include "client/query/query_state.h"
#include "common/decimal_text.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/client/query/result_layout.h"

#include <gtest/gtest.h>

namespace grid_fill_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace kalvo::test;
using namespace Qt::StringLiterals;

// One grid with the state of its window, filled by one or more runs. A layout entry is
// "field:title"; one with an empty title, such as "goods.id:", becomes a hidden key column left of
// the row number.
struct FillCase {
    explicit FillCase(const QString &kind, const QStringList &layout)
    {
        state.QueryKind = kind;
        state.QueryMode = kCommonQueryMode;
        state.CanSeeCost = true;
        // Row 0 holds the headings, so filling starts at 1.
        state.FillRow = 1;
        LayOut(grid, layout);
    }
    void run(const db::RowSet &records, const QString &classText = {}, int moneyDecimals = kMoneyDecimals)
    {
        // The day is fixed at 2024-03-10, so the day counts in the tests do not depend on the
        // clock.
        FillGridRows(grid, state, records, classText, u"2024-03-10"_s, moneyDecimals);
    }
    // Starts right of the row number, leaving out the hidden keys: a full row "7|1|茶|0" would read
    // "茶|0".
    QString shown(int row) const { return RowText(grid, row, grid.rowNumberColumn() + 1); }

    ResultGrid grid;
    QueryState state;
};

// A quantity is cut to two decimals, a price (money) rounded.
TEST(GridFill, HiddenKeysRowNumbersAndFloatText)
{
    FillCase fill(u"库存查询"_s, {u"goods.id:"_s, u"goods.name:商品名称"_s, u"a:数量"_s, u"b:单价"_s, u"c:数"_s});
    fill.run(Records({u"id:i"_s, u"name"_s, u"a:f"_s, u"b:f"_s, u"c:f"_s},
                     {{7, u"茶"_s, 0.000004, 3.14159, 1.5e-05},
                      {8, u"水"_s, -0.000004, 12.3456, 7.0},
                      {9, u"酒"_s, 0.29, 123456789012.345, QVariant()}}));
    // A full row, with key 7 and row number 1 in front. The tiny quantity 0.000004 shows as a
    // plain 0, while 1.5e-05 in the last column keeps its decimals as 0.00.
    EXPECT_EQ(RowText(fill.grid, 1, 0), u"7|1|茶|0|3.14|0.00"_s);
    // A tiny negative quantity shows 0 without a minus sign.
    EXPECT_EQ(fill.shown(2), u"水|0|12.35|7"_s);
    // 0.29 must stay 0.29: multiplied by 100 as a double it falls just under 29, so a plain cut of
    // that product would give 0.28. The missing value in the last column shows as 0.
    EXPECT_EQ(fill.shown(3), u"酒|0.29|123456789012.35|0"_s);
    EXPECT_EQ(fill.state.FillRow, 4);
    // The grid is longer than its three records need; the rows from 4 on are spare.
    EXPECT_EQ(fill.grid.gridRows(), 17);

    FillCase balance(u"资产负债表(平衡表)查询"_s, {u"a:科目"_s, u"b:余额"_s});
    // For the balance sheet a missing value stays blank, where the stock query above shows 0.
    balance.run(Records({u"a"_s, u"b:f"_s}, {{u"现金"_s, QVariant()}}));
    EXPECT_EQ(balance.shown(1), u"现金|"_s);
    EXPECT_EQ(balance.grid.gridRows(), 2) << "the statement grid ends at its last row";
}

// Only the two money columns follow the decimals passed to the run; the quantity between them is
// cut to two places in each case, 2.999 to 2.99.
TEST(GridFill, MoneyColumnsShowTheSetsDecimalsRoundedHalfAwayFromZero)
{
    // `first` and `second` are the expected texts of rows 1 and 2. 196.375 is exact in binary, so
    // two decimals meet a true tie: it goes to 196.38, and its negative to -196.38. With four
    // decimals no trailing zero is added.
    const struct {
        int decimals;
        QString first, second;
    } cases[] = {
        {2, u"196.38|2.99|196.38"_s, u"-196.38|-2.99|0"_s},
        {0, u"196|2.99|196"_s, u"-196|-2.99|0"_s},
        {4, u"196.375|2.99|196.375"_s, u"-196.375|-2.99|0.0001"_s},
    };
    for (const auto &c : cases) {
        FillCase fill(u"经营历程查询"_s, {u"a:成交金额"_s, u"b:数量"_s, u"c:销售毛利"_s});
        fill.run(Records({u"a:f"_s, u"b:f"_s, u"c:f"_s}, {{196.375, 2.999, 196.375}, {-196.375, -2.999, 0.00005}}), {},
                 c.decimals);
        EXPECT_EQ(fill.shown(1), c.first) << c.decimals;
        EXPECT_EQ(fill.shown(2), c.second) << c.decimals;
    }
}

// A sum over no rows still comes back from SQL as one row holding NULL. Such a record must neither
// take a row nor move FillRow.
TEST(GridFill, AResultWithoutValuesWritesNothingAndByClassFillsAppend)
{
    FillCase fill(u"进货查询"_s, {u"sum(a):进货数量"_s});
    fill.run(Records({u"a:f"_s}, {{QVariant()}}));
    EXPECT_EQ(fill.state.FillRow, 1);
    EXPECT_TRUE(fill.shown(1).isEmpty());

    FillCase byClass(u"进货查询"_s, {u"a:进货数量"_s, u"b:商品类别"_s});
    // The class text given to the run replaces the record's own field in the 商品类别 column, so "x"
    // does not show. FillRow persists between the runs, which is why the second record lands in
    // row 2 with number 2.
    byClass.run(Records({u"a:f"_s, u"b"_s}, {{2.0, u"x"_s}}), u"饮料"_s);
    byClass.run(Records({u"a:f"_s, u"b"_s}, {{3.0, u"y"_s}}), u"/食品"_s);
    EXPECT_EQ(RowText(byClass.grid, 1, 0), u"1|2|饮料"_s);
    EXPECT_EQ(RowText(byClass.grid, 2, 0), u"2|3|/食品"_s);
    byClass.run(Records({u"a:f"_s, u"b"_s}, {{4.0, u"z"_s}}));
    EXPECT_EQ(RowText(byClass.grid, 3, 0), u"3|4|z"_s) << "without a class text the field shows";
}

// A "truth-N" column is worked out by the fill and has no field in the record. The fields must
// therefore not be matched by position: the column after a computed one still has to show its own
// value.
TEST(GridFill, ComputedColumnsTakeNoFieldAndTheNextColumnShowsItsOwn)
{
    // The expected figures: 12.5 - 10 = 2.5 for the price difference, but 0 when the purchase
    // price is 0; (1000 - 500) * 3.11 / 100 = 15.55 for the commission; nine days from 2024-03-01
    // to the fixed day, blank without a date; 10 / 3 = 3.33 for the average cost, 0 when the
    // quantity is 0; 10 / 30 = 33.33 percent for the margin. The share in truth-2 is left blank by
    // the fill.
    struct Case {
        QString kind;
        QStringList layout;
        QStringList columns;
        QVariantList record;
        QString shown;
    } cases[] = {
        {u"商品价格查询"_s,
         {u"goods.id:"_s, u"truth-1:进销差价"_s, u"goods.number:商品编号"_s},
         {u"id:i"_s, u"number"_s, u"lsprice:f"_s, u"jhprice:f"_s},
         {1, u"G1"_s, 12.5, 10.0},
         u"2.5|G1"_s},
        {u"商品价格查询"_s,
         {u"goods.id:"_s, u"truth-1:进销差价"_s, u"goods.number:商品编号"_s},
         {u"id:i"_s, u"number"_s, u"lsprice:f"_s, u"jhprice:f"_s},
         {1, u"G1"_s, 12.5, 0.0},
         u"0|G1"_s},
        {u"职员提成查询"_s,
         {u"xsje:销售金额"_s, u"truth-1:提成"_s, u"n:职员名称"_s},
         {u"xsje:f"_s, u"n"_s},
         {1000.0, u"张三"_s},
         u"1000|15.55|张三"_s},
        {u"回访客户查询"_s,
         {u"pjrq:配镜日期"_s, u"truth-1:使用天数"_s, u"n:名称"_s},
         {u"pjrq"_s, u"n"_s},
         {u"2024-03-01"_s, u"李"_s},
         u"2024-03-01|9|李"_s},
        {u"回访客户查询"_s,
         {u"pjrq:配镜日期"_s, u"truth-1:使用天数"_s, u"n:名称"_s},
         {u"pjrq"_s, u"n"_s},
         {QString(), u"李"_s},
         u"||李"_s},
        {u"库存查询"_s,
         {u"truth-1:成本均价"_s, u"kcje:库存金额"_s, u"kcsl:库存数量"_s},
         {u"kcje:f"_s, u"kcsl:f"_s},
         {10.0, 3.0},
         u"3.33|10|3"_s},
        {u"库存查询"_s,
         {u"truth-1:成本均价"_s, u"kcje:库存金额"_s, u"kcsl:库存数量"_s},
         {u"kcje:f"_s, u"kcsl:f"_s},
         {10.0, 0.0},
         u"0|10|0"_s},
        {u"商品销售查询"_s,
         {u"xsje:销售金额"_s, u"xsml:销售毛利"_s, u"truth-1:毛利率(%)"_s, u"truth-2:销售比重"_s, u"n:商品名称"_s},
         {u"xsje:f"_s, u"xsml:f"_s, u"n"_s},
         {30.0, 10.0, u"茶"_s},
         u"30|10|33.33||茶"_s},
        {u"应收单据查询"_s,
         {u"ysrq:超期天数"_s, u"n:单据编号"_s},
         {u"ysrq"_s, u"n"_s},
         {u"2024-03-01"_s, u"D1"_s},
         u"9|D1"_s},
    };
    for (const Case &c : cases) {
        FillCase fill(c.kind, c.layout);
        // Task and rate are texts in the state, set for each case though they matter to the
        // commission one: sales above 500 earn 3.11 percent.
        fill.state.CommissionTask = u"500"_s;
        fill.state.CommissionRate = u"3.11"_s;
        fill.run(Records(c.columns, {c.record}));
        EXPECT_EQ(fill.shown(1), c.shown) << c.kind.toStdString() << " " << c.layout.join(u',').toStdString();
    }
}

// Without the right, the average cost and the stock amount become dots, while quantity and unit
// stay readable.
TEST(GridFill, CostColumnsShowDotsWithoutTheRight)
{
    FillCase fill(u"库存查询"_s,
                  {u"goods.id:"_s, u"truth-1:成本均价"_s, u"kcje:库存金额"_s, u"kcsl:库存数量"_s, u"n:单位"_s});
    fill.state.CanSeeCost = false;
    fill.run(Records({u"id:i"_s, u"kcje:f"_s, u"kcsl:f"_s, u"n"_s}, {{1, 10.0, 3.0, u"瓶"_s}}));
    EXPECT_EQ(fill.shown(1), u"...|...|3|瓶"_s);
}

// The second record has a null customer name. It uses up neither a grid row nor a row number, so
// the record with key 3 is numbered 2 and FillRow ends at 3.
TEST(GridFill, RowsWithoutANameAreLeftOutAndTheNextTakesTheirRow)
{
    FillCase fill(u"客户销售查询"_s, {u"c.id:"_s, u"c.name:客商全名"_s, u"xsje:销售金额"_s});
    fill.run(Records({u"id:i"_s, u"name"_s, u"xsje:f"_s}, {{1, u"甲"_s, 5.0}, {2, QString(), 6.0}, {3, u"丙"_s, 7.0}}));
    EXPECT_EQ(RowText(fill.grid, 1, 0), u"1|1|甲|5"_s);
    EXPECT_EQ(RowText(fill.grid, 2, 0), u"3|2|丙|7"_s);
    EXPECT_EQ(RowText(fill.grid, 3, 0), u"|||"_s);
    EXPECT_EQ(fill.state.FillRow, 3);
}

// The lists hold "id=count" entries matched against the hidden id: "5=2" gives the employee with
// id 5 two late mornings. An id without an entry leaves the cell blank, not 0.
TEST(GridFill, AttendanceCountsComeFromTheStateLists)
{
    FillCase fill(u"迟到早退查询"_s, {u"id:"_s, u"name:职员名称"_s, u"truth-1:上午迟到次数"_s, u"truth-2:缺勤次数"_s});
    fill.state.MorningLateCounts = {u"5=2"_s};
    fill.state.AbsenceCounts = {u"6=1"_s};
    fill.run(Records({u"id:i"_s, u"name"_s}, {{5, u"张三"_s}, {6, u"李四"_s}}));
    EXPECT_EQ(fill.shown(1), u"张三|2|"_s);
    EXPECT_EQ(fill.shown(2), u"李四||1"_s);
}

// Consecutive records with the same maincheck.id are lines of one document: the further line keeps
// its goods and quantity but blanks the document type and the amounts. A return turns its amounts
// negative, 50 to -50. Receipts and payments take the hidden cjmoney instead of their own fields:
// a receipt of 80 shows 80 and -80 receivable, a payment of 30 shows 30 and 30.
TEST(GridFill, JournalBlanksFurtherLinesAndTurnsSigns)
{
    FillCase fill(u"销售流水帐查询"_s,
                  {u"maincheck.id:"_s, u"maincheck.cjmoney:"_s, u"djtype:单据类型"_s, u"g:商品全名"_s, u"sl:数量"_s,
                   u"je:成交金额"_s, u"sf:收付金额"_s, u"ys:应收金额"_s});
    fill.run(Records({u"id:i"_s, u"cjmoney:f"_s, u"djtype"_s, u"g"_s, u"sl:f"_s, u"je:f"_s, u"sf:f"_s, u"ys:f"_s},
                     {{1, 0.0, u"销售单"_s, u"茶"_s, 2.0, 100.0, 100.0, 0.0},
                      {1, 0.0, u"销售单"_s, u"水"_s, 3.0, 150.0, 150.0, 0.0},
                      {2, 0.0, u"销售退货单"_s, u"茶"_s, 1.0, 50.0, 50.0, 0.000001},
                      {3, 80.0, u"收款单"_s, QString(), 0.0, 0.0, 0.0, 0.0},
                      {4, 30.0, u"付款单"_s, QString(), 0.0, 0.0, 0.0, 0.0}}));
    EXPECT_EQ(fill.shown(1), u"销售单|茶|2|100|100|0"_s);
    EXPECT_EQ(fill.shown(2), u"|水|3|||"_s);
    EXPECT_EQ(fill.shown(3), u"销售退货单|茶|1|-50|-50|0"_s);
    EXPECT_EQ(fill.shown(4), u"收款单||0|0|80|-80"_s);
    EXPECT_EQ(fill.shown(5), u"付款单||0|0|30|30"_s);
}

// A large result filled at once leaves the grid that filling the same
// records a part at a time leaves: further journal lines across parts (a
// part's first row looks at the row the part before made), and a record
// left out.
TEST(GridFill, ALargeResultFillsAsTheFillInTurnDoes)
{
    const QStringList layout{u"maincheck.id:"_s, u"djtype:单据类型"_s, u"c:客商全名"_s, u"g:商品全名"_s,
                             u"je:成交金额"_s};
    const QStringList columns{u"id:i"_s, u"djtype"_s, u"c"_s, u"g"_s, u"je:f"_s};
    const auto records = [&](qsizetype nameless) {
        QList<QVariantList> rows;
        for (int line = 0; line < 5000; ++line)
            rows.append({line / 3, line % 7 == 0 ? u"销售退货单"_s : u"销售单"_s,
                         line == nameless ? QString() : u"客%1"_s.arg(line / 3), u"品%1"_s.arg(line), line * 0.5});
        return rows;
    };
    for (const qsizetype nameless : {qsizetype(-1), qsizetype(4500)}) {
        const QList<QVariantList> all = records(nameless);
        FillCase atOnce(u"销售流水帐查询"_s, layout);
        atOnce.run(Records(columns, all));
        FillCase inTurn(u"销售流水帐查询"_s, layout);
        for (qsizetype part = 0; part < all.size(); part += 1000)
            inTurn.run(Records(columns, all.mid(part, 1000)));
        // Stops here on a difference, since comparing the rows would mean little if the two fills
        // ended at different places.
        ASSERT_EQ(atOnce.state.FillRow, inTurn.state.FillRow) << nameless;
        EXPECT_EQ(atOnce.state.FillRow, nameless < 0 ? 5001 : 5000);
        ASSERT_EQ(atOnce.grid.gridRows(), inTurn.grid.gridRows());
        for (int row = 1; row < atOnce.grid.gridRows(); ++row)
            ASSERT_EQ(RowText(atOnce.grid, row, 0), RowText(inTurn.grid, row, 0)) << "row " << row;
        EXPECT_EQ(atOnce.shown(2), u"||品1|"_s) << "a further line of the first document";
    }
}

// Headings run in steps of 0.25 from index 1: column 25 is 24 * 0.25 = 6.00 and row 121 is 120 *
// 0.25 = 30.00. A cell is addressed by column, then row.
TEST(GridFill, LensRecordsLandBySphereAndCylinder)
{
    ResultGrid grid;
    LayOutLensGrid(grid, LensSignCase(u"+/-"_s), false);
    EXPECT_EQ(grid.gridColumns(), 26);
    EXPECT_EQ(grid.gridRows(), 122);
    EXPECT_EQ(grid.cell(0, 0), u"屈/散"_s);
    EXPECT_EQ(grid.cell(0, 2), u"+0.25"_s);
    EXPECT_EQ(grid.cell(0, 121), u"+30.00"_s);
    EXPECT_EQ(grid.cell(1, 0), u"-0.00"_s);
    EXPECT_EQ(grid.cell(25, 0), u"-6.00"_s);
    EXPECT_EQ(grid.columnWidth(5), 43);
    EXPECT_EQ(LensHeading(2, {}), u"0.50"_s);

    QueryState state;
    state.QueryKind = u"镜片库存查询"_s;
    state.FillRow = 1;
    // sgd picks the column and qgd the row: 0.5 / 0.25 + 1 = 3 and 2.25 / 0.25 + 1 = 10. The power
    // 2.3 lies on no step and its quantity lands in row 1.
    FillGridRows(
        grid, state,
        Records({u"qgd:f"_s, u"sgd:f"_s, u"kcnumber:f"_s}, {{2.25, 0.5, 4.0}, {2.3, 0.5, 6.0}, {1.0, 1.0, 0.0}}), {},
        {});
    EXPECT_EQ(grid.cell(3, 10), u"4"_s);
    EXPECT_EQ(grid.cell(3, 1), u"6"_s);
    EXPECT_EQ(grid.cell(5, 5), QString()) << "a quantity 0 leaves the cell empty";
}

// Models are the rows and colours the columns, with a total column after the last colour. M9 has
// no row and its record is dropped, a quantity 0 writes nothing, and the total cells are still
// blank after the fill.
TEST(GridFill, FrameRecordsLandByModelAndColour)
{
    ResultGrid grid;
    LayOutFrameGrid(grid, {u"M1"_s, u"M2"_s}, {u"红"_s, u"黑"_s});
    EXPECT_EQ(RowText(grid, 0, 0), u"型号\\颜色|红|黑|合计："_s);
    EXPECT_EQ(grid.cell(0, 3), u"合计："_s);
    EXPECT_EQ(grid.columnWidth(0), 137);
    QueryState state;
    state.QueryKind = qkind::kFrameStock;
    FillGridRows(grid, state,
                 Records({u"xh"_s, u"color"_s, u"kcnumber:f"_s},
                         {{u"M2"_s, u"黑"_s, 3.0}, {u"M9"_s, u"黑"_s, 5.0}, {u"M1"_s, u"红"_s, 0.0}}),
                 {}, {});
    EXPECT_EQ(RowText(grid, 1, 1), u"||"_s);
    EXPECT_EQ(RowText(grid, 2, 1), u"|3|"_s);
}

} // namespace grid_fill_test
