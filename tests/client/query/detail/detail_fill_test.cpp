// The detail grid's fill, re-pricing and totals on records made by the test.

#include "client/query/detail/detail_run.h"
#include "client/query/detail/detail_view.h"
#include "tests/client/query/result_layout.h"

#include <gtest/gtest.h>

namespace detail_fill_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace kalvo::test;
using namespace Qt::StringLiterals;

// One grid with the state and layout rows that belong to it. A test may change the state between
// two fills, because fill() hands over the current one each time.
struct FilledCase {
    ResultGrid grid;
    DetailState state;
    QList<ReadsetRow> rows;

    // Each layout text is a field and its caption. A field without a caption is hidden and stands
    // before the row number column, so with one hidden field column 0 is the key, 1 the row number
    // and 2 the first visible field.
    FilledCase(const QString &kind, const QStringList &layout, bool canSeeCost = true)
    {
        state.DetailKind = kind;
        state.CanSeeCost = canSeeCost;
        rows = LayoutRows(layout);
        LayOutResultColumns(grid, rows);
    }
    void fill(const db::RowSet &records) { FillDetailRows(grid, state, rows, records); }
};

TEST(DetailFill, WithoutTheCostRightTheCostColumnsShowDotsAndTheNextColumnsTheirOwnFields)
{
    // The records below have no field for the two truth- columns, which are computed, but they do
    // have one for the masked kcmoney. 单位 comes last to show that neither case shifts the fields
    // behind it.
    FilledCase stocktake(u"盘盈盘亏"_s,
                         {u"storegoods.id:"_s, u"goods.name:商品全名"_s, u"kcnumber:库存数量"_s, u"kcmoney:库存金额"_s,
                          u"reallynumber:盘点数量"_s, u"truth-pd:盘点金额"_s, u"yknumber:盈亏数量"_s,
                          u"truth-yk:盈亏金额"_s, u"goods.unit:单位"_s},
                         false);
    const db::RowSet records = Records(
        {u"id:i"_s, u"name"_s, u"kcnumber:f"_s, u"kcmoney:f"_s, u"reallynumber:f"_s, u"yknumber:f"_s, u"unit"_s},
        {{7, u"茶"_s, 3.0, 10.0, 4.0, 1.0, u"包"_s}});
    stocktake.fill(records);
    EXPECT_EQ(RowText(stocktake.grid, 1, 0), u"7|1|茶|3|...|4|...|1|...|包"_s);

    // The columns are not laid out again: the right is read at the fill, so the same grid now
    // shows the amounts.
    stocktake.state.CanSeeCost = true;
    stocktake.fill(records);
    EXPECT_EQ(RowText(stocktake.grid, 1, 0), u"7|1|茶|3|10|4|13.33|1|3.33|包"_s) << "4 × 10 / 3 and 1 × 10 / 3, cut";

    // The 编号 column at the end catches a shift here: the masked cbjj and kcmoney must still use up
    // their fields for 5 to land in it.
    FilledCase distribution(u"商品分布查询"_s,
                            {u"id:"_s, u"storename:仓库名称"_s, u"kcnumber:库存数量"_s, u"cbjj:成本均价"_s,
                             u"kcmoney:库存金额"_s, u"id:编号"_s},
                            false);
    distribution.fill(Records({u"id:i"_s, u"storename"_s, u"kcnumber:f"_s, u"cbjj:f"_s, u"kcmoney:f"_s, u"id2:i"_s},
                              {{5, u"总店"_s, 3.0, 3.33, 10.0, 5}}));
    EXPECT_EQ(RowText(distribution.grid, 1, 0), u"5|1|总店|3|...|...|5"_s) << "cbjj is a selected field there";
}

TEST(DetailFill, TheRunningSumsAreSharedByTheirCaptionGroup)
{
    FilledCase moves(u"进货明细查询"_s, {u"id:"_s, u"sl:数量"_s, u"truth-a:累计进货量"_s, u"truth-b:累计销售量"_s,
                                         u"je:金额"_s, u"truth-c:累计进货额"_s});
    moves.fill(Records({u"id:i"_s, u"sl:f"_s, u"je:f"_s}, {{1, 1.0, 10.5}, {2, 2.0, 0.255}}));
    // The two quantity columns add to one sum from left to right: row 1 gives 1 and 1 + 1 = 2, row
    // 2 goes on with 2 + 2 = 4 and 4 + 2 = 6. The amount column 累计进货额 has a sum of its own, which
    // starts at 10.5.
    EXPECT_EQ(RowText(moves.grid, 1, 1), u"1|1|1|2|10.5|10.5"_s) << "each cell of the group adds the row's sl";
    EXPECT_EQ(RowText(moves.grid, 2, 1), u"2|2|4|6|0.26|10.76"_s) << "money rounds, quantities are cut";
}

TEST(DetailFill, TheReceivableBalanceFallsFromTheTradeAmount)
{
    for (const double start : {100.0, 0.0}) {
        FilledCase documents(u"应收单据明细查询"_s, {u"id:"_s, u"sfmoney:收款金额"_s, u"truth-ye:应收余额"_s});
        // The balance starts from this amount, so it has to be set before the fill. From 100 the
        // rows leave 70 and 44.445, shown as 44.45; from 0 the balance simply goes negative, to
        // -30 and -55.555, shown as -55.56.
        documents.state.DealAmount = start;
        documents.fill(Records({u"id:i"_s, u"sfmoney:f"_s}, {{1, 30.0}, {2, 25.555}}));
        EXPECT_EQ(documents.grid.cell(3, 1), start == 100 ? u"70"_s : u"-30"_s);
        EXPECT_EQ(documents.grid.cell(3, 2), start == 100 ? u"44.45"_s : u"-55.56"_s) << "money rounds";
    }
}

TEST(DetailFill, AverageCostsAndFieldsByType)
{
    FilledCase stock(u"库存明细查询"_s,
                     {u"id:"_s, u"jhje:"_s, u"jhsl:"_s, u"kcmoney:"_s, u"truth-pj:平均进价"_s, u"truth-cb:成本均价"_s,
                      u"kcnumber:库存数量"_s, u"rq:日期"_s, u"truth-x:未算列"_s, u"n:件数"_s});
    // Both averages of the first record are 10 / 3, cut to 3.33. In the second record the
    // quantities to divide by are 0, and the averages must come out as 0.
    stock.fill(Records({u"id:i"_s, u"jhje:f"_s, u"jhsl:f"_s, u"kcmoney:f"_s, u"kcnumber:f"_s, u"rq"_s, u"n:i"_s},
                       {{1, 10.0, 3.0, 10.0, 3.0, u"2026-01-02"_s, 4}, {2, 5.0, 0.0, 0.0, 0.0, u"2026-01-03"_s, 0}}));
    EXPECT_EQ(RowText(stock.grid, 1, 0), u"1|10|3|10|1|3.33|3.33|3|2026-01-02||4"_s) << "hidden fields as text";
    EXPECT_EQ(RowText(stock.grid, 2, 4), u"2|0|0|0|2026-01-03||0"_s) << "a computed column no rule fills stays empty";
}

TEST(DetailFill, ASumOverNoRowsLeavesTheGridEmptyAndAShorterRunKeepsItsHeight)
{
    FilledCase stock(u"库存明细查询"_s, {u"id:"_s, u"rknumber:入库数量"_s});
    stock.grid.setGridRows(3);
    stock.fill(Records({u"id:i"_s, u"rknumber:f"_s}, {{1, 1.0}, {2, 2.0}, {3, 3.0}, {4, 4.0}}));
    // Four records and the heading row make 5, more than the 3 set before.
    EXPECT_EQ(stock.grid.gridRows(), 5);
    stock.fill(Records({u"id:i"_s, u"rknumber:f"_s}, {{9, 9.0}}));
    EXPECT_EQ(stock.grid.gridRows(), 5) << "never fewer rows";
    EXPECT_EQ(RowText(stock.grid, 1, 0), u"9|1|9"_s);
    // The row number goes too, so nothing of the longer run stays visible below the new last row.
    EXPECT_EQ(RowText(stock.grid, 2, 0), u"||"_s);
    // A sum over no rows still returns one record, with nothing in it. The fill must not take it
    // for a data row with number 1.
    stock.fill(Records({u"s:f"_s, u"t"_s}, {{QVariant(), QString()}}));
    EXPECT_EQ(RowText(stock.grid, 1, 0), u"||"_s);
    // The total is 0 and not 9, so the cell of the run before was cleared as well.
    EXPECT_EQ(DetailTotals(u"库存明细查询"_s, stock.grid, 400).first().text, u"     入库数量合计：0"_s);
}

TEST(DetailFill, TheDistributionAtAnotherPriceRenamesTheColumnAndRepricesTheTotalRow)
{
    FilledCase distribution(u"商品分布查询"_s, {u"id:"_s, u"storename:仓库名称"_s, u"kcnumber:库存数量"_s,
                                                u"cbjj:成本均价"_s, u"kcmoney:库存金额"_s});
    const db::RowSet records = Records({u"id:i"_s, u"storename"_s, u"kcnumber:f"_s, u"cbjj:f"_s, u"kcmoney:f"_s},
                                       {{5, u"总店"_s, 3.0, 3.33, 10.0},
                                        {5, u"分店"_s, 0.0, QVariant(), 0.0},
                                        {5, u"全部仓库合计："_s, 3.0, 3.33, 10.0}});
    // The row of goods 4 comes first with prices of 1, so a lookup that took the first row instead
    // of the one matching the distribution's id 5 would show.
    const db::RowSet goods = Records({u"id:i"_s, u"jhprice:f"_s, u"dbprice:f"_s, u"lsprice:f"_s, u"price2:f"_s},
                                     {{4, 1.0, 1.0, 1.0, 1.0}, {5, 2.0, 2.5, 2.675, 2.2}});
    // The amount comes from the unrounded price: 3 × 2.675 = 8.025 gives 8.03, where 3 × 2.68
    // would give 8.04. 进货价 with the flag false keeps the filled 3.33 and 10 instead of using
    // jhprice 2.0, although the heading still changes.
    const QList<std::tuple<QString, bool, QString>> cases{{u"零售价"_s, false, u"总店|3|2.68|8.03"_s},
                                                          {u"批发价"_s, true, u"总店|3|2.2|6.6"_s},
                                                          {u"调拨价"_s, true, u"总店|3|2.5|7.5"_s},
                                                          {u"进货价"_s, false, u"总店|3|3.33|10"_s}};
    for (const auto &[basis, cost, first] : cases) {
        // Repricing overwrites cells, so each basis starts from freshly filled ones.
        distribution.fill(records);
        RepriceDistribution(distribution.grid, basis, cost, goods);
        EXPECT_EQ(RowText(distribution.grid, 1, 2), first) << basis.toStdString();
        EXPECT_EQ(distribution.grid.cell(4, 3), distribution.grid.cell(4, 1)) << "the total row too";
        EXPECT_EQ(distribution.grid.cell(4, 0), basis);
        // Puts the layout's own heading back, so that the heading check of the next basis cannot
        // pass on a name left from this one.
        LayOutResultColumns(distribution.grid, distribution.rows);
    }
}

TEST(DetailFill, TheTotalsOfTheThreeKindsSkipEmptyAndMaskedCells)
{
    ResultGrid grid;
    LayOut(grid, {u"id:"_s, u"a:应收增加"_s, u"b:应收减少"_s});
    for (int row = 1; row <= 3; ++row) {
        // Cells are addressed by column, then row. Column 2 adds up to 1 + 2 + 3 = 6; column 3 has
        // one number, one masked cell and one empty cell, which leaves 12.5.
        grid.setCell(2, row, QString::number(row));
        grid.setCell(3, row, row == 1 ? u"12.5"_s : row == 2 ? u"..."_s : QString());
    }
    // Two panels share the width of 600 evenly. The kind decides how many there are, not the grid:
    // this one has only the two 应收 columns, yet 库存明细查询 gets its four below.
    EXPECT_EQ(DetailTotals(u"应收明细查询"_s, grid, 600),
              (QList<TotalPanel>{{u"     应收增加合计：6"_s, 300}, {u"     应收减少合计：12.5"_s, 300}}));
    EXPECT_EQ(DetailTotals(u"应付明细查询"_s, grid, 600).size(), 2);
    EXPECT_EQ(DetailTotals(u"库存明细查询"_s, grid, 600).size(), 4);
    EXPECT_EQ(DetailTotals(u"盘盈盘亏"_s, grid, 600), QList<TotalPanel>());
}

} // namespace detail_fill_test
