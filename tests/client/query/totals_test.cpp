/*
 * Runs ResultTotals over small grids and compares the panels it returns, their texts and widths,
 * with the expected ones. The call has two effects: it gives back the panels for the bar, or
 * nothing for kinds without totals, and for some kinds it also writes into the grid, such as
 * shares, undelivered quantities or the sums of a cross table. Columns are matched by caption, so
 * each test lays out the captions its kind looks for. The last test compares grids filled from
 * records with grids holding the same texts.
 */
#include "client/query/eyewear_grids.h"
#include "client/query/grid_figures.h"
#include "client/query/grid_fill.h"
#include "client/query/query_kinds.h"
#include "client/query/query_state.h"
#include "client/query/totals.h"
#include "platform/db/db_error.h"
#include "tests/client/query/result_layout.h"

#include <gtest/gtest.h>

namespace totals_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace kalvo::test;
using namespace Qt::StringLiterals;

// Divides evenly by 2, 3 and 4, so that equal panels come out as 300, 200 and 150.
constexpr int kBarWidth = 600;

// `grid` laid out with `captions` (after one hidden column and "行号") holding `rows`.
void Grid(ResultGrid &grid, const QStringList &captions, const QList<QStringList> &rows)
{
    // The hidden column takes index 0 and 行号 index 1, so caption n, counted from 0, stands in
    // column n + 2. Row 0 holds the captions, so record n goes to row n + 1. Cells beyond the end
    // of a short row stay blank.
    QStringList layout{u"id:"_s};
    for (const QString &caption : captions)
        layout << u"x:"_s + caption;
    LayOut(grid, layout);
    for (int row = 0; row < rows.size(); ++row) {
        grid.setCell(1, row + 1, QString::number(row + 1));
        for (int column = 0; column < rows[row].size(); ++column)
            grid.setCell(column + 2, row + 1, rows[row][column]);
    }
}

QStringList PanelTexts(const QList<TotalPanel> &panels)
{
    QStringList texts;
    for (const TotalPanel &panel : panels)
        texts << panel.text;
    return texts;
}

QList<int> Widths(const QList<TotalPanel> &panels)
{
    QList<int> widths;
    // -1 stands for a panel without a width of its own, so that the lists compare as plain
    // numbers.
    for (const TotalPanel &panel : panels)
        widths << panel.width.value_or(-1);
    return widths;
}

// Blank cells add nothing and a column without rows totals 0, while in the two journals a column
// missing from the grid leaves its panel without a number. Where 库存金额 stands twice the last one
// counts: 99 and 1.5 give 1.5.
TEST(Totals, PanelsPerKind)
{
    struct Case {
        QString kind;
        // When false, the cost and profit panels read "...", even where the grid has no such
        // column, as in 销售成本查询.
        bool canSeeCost;
        QStringList captions;
        QList<QStringList> rows;
        QStringList texts;
        // Often equal parts of the bar, but not always: 销售成本查询 gives each panel 200 when costs are
        // seen and the full 600 when not, and the five panels of 商品销售查询 with tax take 100 + 120 +
        // 110 + 150 + 120 = 600.
        QList<int> widths; // -1: the default width
    } cases[] = {
        {u"进货查询"_s,
         true,
         {u"进货数量"_s, u"进货金额"_s},
         {{u"5"_s, u"0.1"_s}, {u"-1"_s, u"0.2"_s}, {u""_s, u"-0.3"_s}},
         {u"     合计数量：4"_s, u"     合计金额：0"_s},
         {300, 300}},
        {u"进货查询"_s,
         true,
         {u"进货数量"_s, u"进货金额"_s},
         {},
         {u"     合计数量：0"_s, u"     合计金额：0"_s},
         {300, 300}},
        {u"职员验光次数查询"_s,
         true,
         {u"验光次数"_s},
         {{u"0.00001"_s}, {u"12345678901234"_s}},
         {u"     验光次数合计：12345678901234"_s},
         {-1}},
        {u"库存查询"_s,
         false,
         {u"库存数量"_s, u"库存金额"_s},
         {{u"3"_s, u"..."_s}},
         {u"     合计数量：3"_s, u"     合计金额：..."_s},
         {300, 300}},
        {u"库存查询"_s,
         true,
         {u"库存数量"_s, u"库存金额"_s, u"库存金额"_s},
         {{u"3"_s, u"99"_s, u"1.5"_s}},
         {u"     合计数量：3"_s, u"     合计金额：1.5"_s},
         {300, 300}},
        {u"销售成本查询"_s,
         true,
         {u"销售金额"_s, u"销售成本"_s, u"销售毛利"_s},
         {},
         {u" 合计销售额：0"_s, u" 合计成本：0"_s, u" 合计毛利：0"_s},
         {200, 200, 200}},
        {u"销售成本查询"_s,
         false,
         {u"销售金额"_s},
         {{u"8"_s}},
         {u" 合计销售额：8"_s, u" 合计成本：..."_s, u" 合计毛利：..."_s},
         {600, 600, 600}},
        {u"销售流水帐查询"_s,
         true,
         {u"成交金额"_s, u"收付金额"_s, u"应收金额"_s},
         {{u"100"_s, u"80"_s, u"20"_s}},
         {u"     金额合计："_s, u"     成交金额合计：100"_s, u"     实收金额合计：80"_s, u"     应收金额合计：20"_s},
         {150, 150, 150, 150}},
        {u"进货流水帐查询"_s,
         true,
         {u"金额"_s, u"应付金额"_s},
         {{u"5"_s, u"-2"_s}},
         {u"     金额合计：5"_s, u"     成交金额合计："_s, u"     实付金额合计："_s, u"     应付金额合计：-2"_s},
         {150, 150, 150, 150}},
        {u"商品销售查询"_s,
         true,
         {u"销售数量"_s, u"销售金额"_s, u"销售毛利"_s},
         {{u"2"_s, u"30"_s, u"9"_s}},
         {u" 合计数量：2"_s, u" 合计金额：30"_s, u" 合计毛利：9"_s},
         {180, 200, 200}},
        {u"商品销售查询"_s,
         false,
         {u"销售数量"_s, u"销售金额"_s, u"税额"_s, u"不含税金额"_s, u"销售毛利"_s},
         {{u"2"_s, u"30"_s, u"3"_s, u"27"_s, u"..."_s}},
         {u" 合计数量：2"_s, u" 合计金额：30"_s, u" 总税额：3"_s, u" 总不含税金额：27"_s, u"     合计毛利：..."_s},
         {100, 120, 110, 150, 120}},
        {u"职员销售统计"_s,
         false,
         {u"销售收入"_s, u"销售毛利"_s, u"本期创利"_s},
         {{u"10"_s, u"..."_s, u"..."_s}},
         {u" 合计"_s, u" 销售收入：10"_s, u" 销售毛利：..."_s, u" 本期创利：..."_s},
         {40, 185, 185, 185}},
    };
    for (Case &c : cases) {
        ResultGrid grid;
        Grid(grid, c.captions, c.rows);
        const auto panels = ResultTotals(c.kind, c.canSeeCost, grid, kBarWidth);
        ASSERT_TRUE(panels) << c.kind.toStdString();
        EXPECT_EQ(PanelTexts(*panels), c.texts) << c.kind.toStdString();
        EXPECT_EQ(Widths(*panels), c.widths) << c.kind.toStdString();
    }
}

TEST(Totals, LensGridSumsEveryBodyCell)
{
    ResultGrid grid;
    LayOutLensGrid(grid, 1, false);
    // The two cells lie far apart in the body and both count: 4 + 2.5 = 6.5.
    grid.setCell(3, 10, u"4"_s);
    grid.setCell(1, 1, u"2.5"_s);
    const auto panels = ResultTotals(u"镜片销售查询"_s, true, grid, kBarWidth);
    ASSERT_TRUE(panels);
    EXPECT_EQ(*panels, (QList<TotalPanel>{{u"     合计销售数量：6.5"_s, std::nullopt}}));
}

TEST(Totals, KindsWithoutTotalsKeepTheBar)
{
    ResultGrid grid;
    Grid(grid, {u"零售价"_s}, {{u"1"_s}});
    EXPECT_FALSE(ResultTotals(u"商品价格查询"_s, true, grid, kBarWidth));
}

TEST(Totals, SharesCutToTwoDecimals)
{
    ResultGrid grid;
    // The share columns, 4 and 5, are left for ResultTotals to fill. Both totals are 3, so 1 gives
    // 33.33% and 2 gives 66.66%, where rounding would give 66.67%. The blank profit of row 3 gets
    // a blank share.
    Grid(grid, {u"销售金额"_s, u"销售毛利"_s, u"销售比重"_s, u"毛利比重"_s},
         {{u"1"_s, u"1"_s}, {u"1"_s, u"2"_s}, {u"1"_s, u""_s}});
    ResultTotals(u"品牌销售查询"_s, true, grid, kBarWidth);
    EXPECT_EQ(RowText(grid, 1, 4), u"33.33%|33.33%"_s);
    EXPECT_EQ(RowText(grid, 2, 4), u"33.33%|66.66%"_s);
    EXPECT_EQ(RowText(grid, 3, 4), u"33.33%|"_s);
    EXPECT_EQ(RowText(grid, 4, 4), u"|"_s) << "a spare row stays empty";

    ResultGrid hidden;
    Grid(hidden, {u"销售金额"_s, u"销售毛利"_s, u"毛利比重"_s}, {{u"1"_s, u"..."_s}});
    // With costs hidden, a profit of "..." makes its share "..." too instead of failing as a
    // number. Row 2 is spare and stays empty.
    ResultTotals(u"商品销售查询"_s, false, hidden, kBarWidth);
    EXPECT_EQ(hidden.cell(4, 1), u"..."_s);
    EXPECT_EQ(hidden.cell(4, 2), QString());
}

// 0.1 + 0.2 - 0.3 is 5.55e-17, not 0: the total shows 0 and no share is given.
TEST(Totals, NoSharesOfATotalShownAsZero)
{
    for (const QStringList &amounts : {QStringList{u"0.1"_s, u"0.2"_s, u"-0.3"_s}, QStringList{u"5"_s, u"-5"_s}}) {
        SCOPED_TRACE(amounts.join(u' ').toStdString());
        ResultGrid grid;
        QList<QStringList> rows;
        // The shares start as 9% so that the check below proves they are cleared, not merely left
        // unwritten. Dividing by the raw sum would give 0.1 / 5.55e-17, a share of about 1.8e17%.
        for (const QString &amount : amounts)
            rows << QStringList{amount, u"9%"_s};
        Grid(grid, {u"销售金额"_s, u"销售比重"_s}, rows);
        const auto panels = ResultTotals(u"商品销售查询"_s, true, grid, kBarWidth);
        ASSERT_TRUE(panels);
        EXPECT_EQ(panels->value(1).text, u" 合计金额：0"_s);
        for (int row = 1; row <= amounts.size(); ++row)
            EXPECT_EQ(grid.cell(3, row), QString()) << row;
    }
}

TEST(Totals, UndeliveredOrderQuantities)
{
    ResultGrid grid;
    // Ordered less delivered: a blank delivery counts as 0 and leaves 10, and 4 - 4 is written as
    // 0, not left blank. The cells are filled although the kind returns no panels.
    Grid(grid, {u"订货数量"_s, u"到货数量"_s, u"未到货数量"_s}, {{u"10"_s, u""_s}, {u"4"_s, u"4"_s}});
    EXPECT_FALSE(ResultTotals(u"进货订单统计"_s, true, grid, kBarWidth));
    EXPECT_EQ(grid.cell(4, 1), u"10"_s);
    EXPECT_EQ(grid.cell(4, 2), u"0"_s);
    EXPECT_EQ(grid.cell(4, 3), QString());
}

TEST(Totals, FrameCrossTabTotals)
{
    ResultGrid grid;
    LayOutFrameGrid(grid, {u"M1"_s, u"M2"_s}, {u"红"_s, u"黑"_s});
    grid.setCell(1, 1, u"1"_s);
    grid.setCell(2, 1, u"2"_s);
    grid.setCell(1, 2, u"3"_s);
    grid.setCell(2, 2, u"4"_s);
    // The last row and column hold the sums: 1 + 2 = 3 and 3 + 4 = 7 across, 4 and 6 down, and 10
    // in the corner, which the panel repeats.
    const auto panels = ResultTotals(qkind::kFrameStock, true, grid, kBarWidth);
    ASSERT_TRUE(panels);
    EXPECT_EQ(*panels, (QList<TotalPanel>{{u"     合计数量：10"_s, std::nullopt}}));
    EXPECT_EQ(RowText(grid, 1, 1), u"1|2|3"_s);
    EXPECT_EQ(RowText(grid, 2, 1), u"3|4|7"_s);
    EXPECT_EQ(RowText(grid, 3, 1), u"4|6|10"_s);

    // With no counts the row and column sums stay blank and only the corner shows 0.
    ResultGrid empty;
    LayOutFrameGrid(empty, {u"M1"_s}, {u"红"_s});
    ResultTotals(qkind::kFrameStock, true, empty, kBarWidth);
    EXPECT_EQ(RowText(empty, 1, 1), u"|"_s);
    EXPECT_EQ(RowText(empty, 2, 1), u"|0"_s);
}

TEST(Totals, ANonNumberStopsBeforeThePanels)
{
    ResultGrid grid;
    Grid(grid, {u"进货数量"_s, u"进货金额"_s}, {{u"5"_s, u"abc"_s}});
    EXPECT_THROW(ResultTotals(u"进货查询"_s, true, grid, kBarWidth), db::DbError);
    ResultGrid hidden;
    Grid(hidden, {u"库存数量"_s, u"库存金额"_s}, {{u"..."_s, u"1"_s}});
    EXPECT_THROW(ResultTotals(u"库存查询"_s, true, hidden, kBarWidth), db::DbError)
        << "only the figures that may be hidden skip \"...\"";
}

// The totals of rows made from records read their figures straight from the
// numbers where the texts would show them as they are: each such cell adds
// what its text reads as, to the bit, and the panels are those of the same
// texts written. The values mix figures shown as they are with ones the cut,
// the rounding or the 15 digits change, NULLs, whole numbers and the
// journals' blank and turned cells.
TEST(Totals, MadeRowsAddWhatTheirTextsReadAs)
{
    const QList<QVariant> values{0.1 + 0.2, 1.005, 12.345, 2.999,    -196.375,       123456789012.345,
                                 1e15,      1e-6,  -0.0,   0.29,     QVariant(),     12.34,
                                 -80.5,     7.0,   1e300,  0.000004, 98765432109.87, 3.0};
    const struct {
        QString kind;
        QStringList layout;
        QStringList columns;
    } kinds[] = {
        {u"销售流水帐查询"_s,
         {u"maincheck.id:"_s, u"maincheck.cjmoney:"_s, u"djtype:单据类型"_s, u"sl:数量"_s, u"a:金额"_s,
          u"je:成交金额"_s, u"sf:收付金额"_s, u"ys:应收金额"_s},
         {u"id:i"_s, u"cjmoney:f"_s, u"djtype"_s, u"sl:f"_s, u"a:f"_s, u"je:f"_s, u"sf:f"_s, u"ys:f"_s}},
        {u"进货查询"_s, {u"goods.id:"_s, u"q:进货数量"_s, u"a:进货金额"_s}, {u"id:i"_s, u"q:i"_s, u"a:f"_s}},
    };
    const QStringList types{u"销售单"_s, u"销售退货单"_s, u"收款单"_s, u"付款单"_s};
    for (const auto &kind : kinds) {
        for (const int decimals : {0, 2, 4}) {
            QList<QVariantList> rows;
            for (qsizetype i = 0; i < values.size(); ++i) {
                const QVariant &value = values[i];
                const QVariant whole = value.isNull() ? QVariant() : QVariant(qint64(value.toDouble() * 3));
                // Where i is not a multiple of 3 the purchase rows take powers of two from 2^51 to
                // 2^61, whole numbers of more than 15 digits that a double still holds exactly. In
                // the journal i / 2 gives two neighbouring rows the same id and type: rows 0 and 1
                // are 销售单, 2 and 3 销售退货单.
                if (kind.columns.size() == 3)
                    rows.append({i, i % 3 == 0 ? whole : QVariant(qint64(1) << (50 + i % 12)), value});
                else
                    rows.append({i / 2, value, types[i / 2 % 4], value, value, value, value, value});
            }
            QueryState state;
            state.QueryKind = kind.kind;
            state.QueryMode = kCommonQueryMode;
            state.CanSeeCost = true;
            state.FillRow = 1;
            ResultGrid made;
            LayOut(made, kind.layout);
            FillGridRows(made, state, Records(kind.columns, rows), {}, u"2024-03-10"_s, decimals);

            ResultGrid written;
            LayOut(written, kind.layout);
            int fast = 0;
            for (int row = 1; row < made.gridRows(); ++row) {
                for (int column = 0; column < made.gridColumns(); ++column) {
                    const QString text = made.cell(column, row);
                    written.setCell(column, row, text);
                    // ++fast is never 0 here, so it only counts the cells that offer a summand. An
                    // empty text is expected to add 0 and is not passed to CellNumber.
                    if (const std::optional<double> summand = made.summand(column, row); summand && ++fast) {
                        EXPECT_EQ(*summand, text.isEmpty() ? 0.0 : CellNumber(text))
                            << kind.kind.toStdString() << " " << decimals << " row " << row << ": "
                            << text.toStdString();
                    }
                }
            }
            // With no summands at all the loop above would check nothing. There are 18 values, so
            // each kind and number of decimals needs more than 9.
            EXPECT_GT(fast, values.size() / 2) << "the made cells add without their texts";
            EXPECT_EQ(ResultTotals(kind.kind, true, made, kBarWidth), ResultTotals(kind.kind, true, written, kBarWidth))
                << kind.kind.toStdString() << " " << decimals;
        }
    }
}

} // namespace totals_test
