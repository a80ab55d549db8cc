/*
 * Checks RepriceStockRows, which switches a filled stock grid from one price basis to another by
 * rewriting the price heading, the prices and the amounts in place. Prices come from the goods'
 * records, found by the hidden id, while the average cost is worked out again from the query's
 * result. Each call names the basis the grid shows now, so calls in a row must hand on the basis
 * the last one set.
 */
#include "client/query/price_basis.h"
#include "tests/client/query/result_layout.h"

#include <gtest/gtest.h>

namespace price_basis_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace kalvo::test;
using namespace Qt::StringLiterals;

// Goods 1 to 3 valued at the average cost, and a row whose goods are gone.
void StockGrid(ResultGrid &grid)
{
    // Columns 3 to 5 hold quantity, price and amount, which the tests read back. Goods 3 has an
    // empty quantity, and 99 does not occur in kGoods.
    LayOut(grid,
           {u"goods.id:"_s, u"goods.name:商品全名"_s, u"kcsl:库存数量"_s, u"truth-1:成本均价"_s, u"kcje:库存金额"_s});
    const QStringList rows[] = {{u"1"_s, u"1"_s, u"茶"_s, u"3"_s, u"2"_s, u"6"_s},
                                {u"2"_s, u"2"_s, u"水"_s, u"1"_s, u"0.1"_s, u"0.1"_s},
                                {u"3"_s, u"3"_s, u"酒"_s, u""_s, u"5"_s, u"7"_s},
                                {u"99"_s, u"4"_s, u"醋"_s, u"2"_s, u"1"_s, u"2"_s}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column)
            grid.setCell(column, row + 1, rows[row][column]);
}

const db::RowSet kGoods = Records({u"id:i"_s, u"jhprice:f"_s, u"lsprice:f"_s, u"dbprice:f"_s},
                                  {{1, 2.0, 2.675, 2.5}, {2, 0.2, 0.29, 0.25}, {3, 4.0, 6.0, 5.0}});
// Goods 2 differs on purpose from its grid row, 10.0 against 0.1, to show where the average cost
// is read from.
const db::RowSet kResults =
    Records({u"id:i"_s, u"kcje:f"_s, u"kcsl:f"_s}, {{1, 6.0, 3.0}, {2, 10.0, 0.0}, {3, 7.0, 0.0}});

// The amount is quantity times price, cut to two decimals: 3 * 2.675 = 8.025 gives 8.02. The
// retail price shows although the right to see costs is false.
TEST(PriceBasis, RetailPricesForEveryOperatorAmountsCutOnTheProductsText)
{
    ResultGrid grid;
    StockGrid(grid);
    RepriceStockRows(grid, kAverageCost, u"零售价"_s, false, kGoods, kResults);
    EXPECT_EQ(RowText(grid, 0, 3), u"库存数量|零售价|库存金额"_s);
    EXPECT_EQ(RowText(grid, 1, 3), u"3|2.675|8.02"_s);
    EXPECT_EQ(RowText(grid, 2, 3), u"1|0.29|0.29"_s);
    EXPECT_EQ(RowText(grid, 3, 3), u"|6|7"_s) << "an empty quantity keeps the amount";
    EXPECT_EQ(RowText(grid, 4, 3), u"2|1|2"_s) << "goods not found keep their cells";
}

TEST(PriceBasis, CostPricesNeedTheRightAndTheAverageComesBackFromTheResult)
{
    ResultGrid grid;
    StockGrid(grid);
    RepriceStockRows(grid, kAverageCost, u"零售价"_s, false, kGoods, kResults);
    RepriceStockRows(grid, u"零售价"_s, u"进货价"_s, false, kGoods, kResults);
    EXPECT_EQ(RowText(grid, 0, 4), u"进货价|库存金额"_s);
    EXPECT_EQ(RowText(grid, 1, 4), u"...|..."_s);
    EXPECT_EQ(RowText(grid, 5, 4), u"|"_s) << "spare rows stay empty";

    // The dots left by the call before do no harm, as the amount is worked out anew from the
    // quantity: 3 * 2.5 = 7.5.
    RepriceStockRows(grid, u"进货价"_s, u"调拨价"_s, true, kGoods, kResults);
    EXPECT_EQ(RowText(grid, 1, 3), u"3|2.5|7.5"_s);
    RepriceStockRows(grid, u"调拨价"_s, kAverageCost, true, kGoods, kResults);
    EXPECT_EQ(RowText(grid, 0, 4), u"成本均价|库存金额"_s);
    EXPECT_EQ(RowText(grid, 1, 3), u"3|2|6"_s);
    // The result has quantity 0 for goods 2, so the average is 0 rather than a division by zero,
    // and the amount 10 is the result's own.
    EXPECT_EQ(RowText(grid, 2, 3), u"1|0|10"_s);
}

// The grid shows 成本均价 but the call says it shows 零售价. With no column under that heading, nothing
// is changed.
TEST(PriceBasis, AGridWithoutTheStockColumnsIsLeftAlone)
{
    ResultGrid grid;
    StockGrid(grid);
    RepriceStockRows(grid, u"零售价"_s, u"进货价"_s, true, kGoods, kResults);
    EXPECT_EQ(RowText(grid, 0, 3), u"库存数量|成本均价|库存金额"_s);
    EXPECT_EQ(RowText(grid, 1, 3), u"3|2|6"_s);
}

} // namespace price_basis_test
