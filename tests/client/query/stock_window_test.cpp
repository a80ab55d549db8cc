/*
 * Drives the result columns, the row fill and the price basis of a stock query against a fake
 * window instead of a real one. The column definitions come from `readset` rows, the stock rows
 * from a local record set and the prices from the goods table. The steps build on each other:
 * columns first, then the fill, then a change of price, all reading and changing the same window
 * state.
 */
#include "client/query/grid_fill.h"
#include "client/query/price_basis.h"
#include "client/query/result_columns.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/query/result_layout.h"
#include "tests/client/shell_fixture.h"

#include <gtest/gtest.h>

namespace stock_window_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace kalvo::test;
using namespace Qt::StringLiterals;

const QString kStockQuery = u"库存查询样例"_s;

class StockQueryWindow : public ShellFixture
{
protected:
    // Ids 1 and 2 are fixed because the test's local stock rows refer to these goods by id, which
    // is how the prices are matched.
    void SetUp() override
    {
        accountSet()->execute(u"INSERT INTO goods (id, number, name, jhprice, lsprice, dbprice) "
                              "VALUES (1, 'A', '茶', 2, 2.675, 2.5), (2, 'B', '水', 0.2, 0.29, 0.25)"_s);
    }

    // The result rows of a stock query, in "health" once the client has logged in.
    void addResultRows()
    {
        // Each row is caption, field and width; `ord` numbers them from 1 in this order.
        const QStringList rows[] = {{QString(), u"goods.id"_s, u"-1"_s},
                                    {u"商品全名"_s, u"goods.name"_s, u"120"_s},
                                    {u"库存数量"_s, u"kcsl"_s, u"80"_s},
                                    {u"成本均价"_s, u"truth-成本均价"_s, u"80"_s},
                                    {u"库存金额"_s, u"kcje"_s, u"80"_s}};
        int ord = 0;
        for (const QStringList &row : rows)
            data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, cfname, efname, width, ord, ifr) "
                                      "VALUES (?, '查询结果', ?, ?, ?, ?, 'true')"_s,
                                      {kStockQuery, row[0], row[1], row[2].toInt(), ++ord});
    }
};

TEST_F(StockQueryWindow, AnOperatorWithoutTheCostRightSeesRetailValuesAndDotsForCost)
{
    auto main = loggedIn();
    addResultRows();
    FakeQueryWindow window(data_, main->login(), u"库存查询"_s);
    window.state().CanSeeCost = false;
    // The `truth-` field is left out of the select list, though it still has its grid column.
    EXPECT_EQ(SetUpResultColumns(window, window, kStockQuery), u"goods.id,goods.name,kcsl,kcje"_s);

    window.state().LocalRows =
        Records({u"id:i"_s, u"name"_s, u"kcsl:f"_s, u"kcje:f"_s}, {{1, u"茶"_s, 3.0, 6.0}, {2, u"水"_s, 1.0, 0.1}});
    // Row 0 holds the captions, so filling starts at row 1.
    window.state().FillRow = 1;
    FillResultRows(window, window, {});
    EXPECT_FALSE(window.state().LocalRows) << "the local copy is read once";
    EXPECT_EQ(RowText(window.grid(), 1, 0), u"1|1|茶|3|...|..."_s);

    window.state().PriceBasis = u"零售价"_s;
    ApplyPriceBasis(window, window);
    EXPECT_EQ(RowText(window.grid(), 0, 2), u"商品全名|库存数量|零售价|库存金额"_s);
    // 3 * 2.675 = 8.025 is shown as 8.02, not 8.03. The retail price and its amount are readable
    // even without the cost right.
    EXPECT_EQ(RowText(window.grid(), 1, 2), u"茶|3|2.675|8.02"_s);
    EXPECT_EQ(RowText(window.grid(), 2, 2), u"水|1|0.29|0.29"_s);
    // The count covers the fill and the repricing together, and is the base for the next two
    // checks.
    EXPECT_EQ(window.calls_.count(u"ShowTotals"_s), 1);

    ChangePriceBasis(window, window, u"零售价"_s);
    EXPECT_EQ(window.calls_.count(u"ShowTotals"_s), 1) << "the price shown changes nothing";
    ChangePriceBasis(window, window, u"进货价"_s);
    EXPECT_EQ(RowText(window.grid(), 0, 4), u"进货价|库存金额"_s);
    // The purchase price is hidden like the cost, and so is the amount worked out from it.
    EXPECT_EQ(RowText(window.grid(), 1, 4), u"...|..."_s);
    EXPECT_EQ(window.state().PriceBasis, u"进货价"_s);
}

} // namespace stock_window_test
