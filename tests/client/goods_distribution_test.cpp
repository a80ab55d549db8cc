// The stock of one goods item per store: the average cost is cut, not
// rounded, and a store without quantity has none; the total row follows.

#include "client/core/goods_distribution.h"
#include "platform/db/row_set.h"

#include <gtest/gtest.h>

namespace goods_distribution_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(GoodsDistribution, EachStoreThenTheTotalWithTheCutAverageCost)
{
    db::RowSet stock({{u"goodsid"_s, db::ColumnType::Integer},
                      {u"storename"_s, db::ColumnType::Text},
                      {u"kcnumber"_s, db::ColumnType::Float},
                      {u"kcmoney"_s, db::ColumnType::Float}});
    stock.append({5, u"总店"_s, 3.0, 10.0});
    stock.append({5, u"分店"_s, 0.0, 0.0});
    stock.append({5, u"仓库"_s, 3.0, 8.0});
    const QList<StockShare> shares = GoodsDistribution(5, stock);
    EXPECT_EQ(shares, (QList<StockShare>{{5, u"总店"_s, 3, 3.33, 10},
                                         {5, u"分店"_s, 0, std::nullopt, 0},
                                         {5, u"仓库"_s, 3, 2.66, 8},
                                         {5, kDistributionTotal, 6, 3, 18}}));
    EXPECT_EQ(GoodsDistribution(9, db::RowSet(stock.columns())),
              (QList<StockShare>{{9, u"全部仓库合计："_s, 0, std::nullopt, 0}}));
}

} // namespace goods_distribution_test
