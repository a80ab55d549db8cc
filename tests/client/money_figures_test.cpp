// Which grid columns show their figures as money.

#include "client/core/money_figures.h"

#include <gtest/gtest.h>

namespace money_figures_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The caption alone decides, and similar captions differ: 累计销售额 is money but 累计销售量 is not; 销售毛利
// is, but 毛利比重 and 毛利率(%) are not, although all three contain 毛利.
TEST(MoneyFigures, AmountsAndPricesAreMoneyRatesSharesAndQuantitiesAreNot)
{
    for (const QString &caption :
         {u"成交金额"_s, u"应收金额"_s, u"销售毛利"_s, u"销售成本"_s, u"成本均价"_s, u"零售价"_s, u"税额"_s,
          u"本期创利"_s, u"提成"_s, u"累计销售额"_s, u"应收增加"_s, u"应付余额"_s})
        EXPECT_TRUE(IsMoneyCaption(caption)) << caption.toStdString();
    for (const QString &caption :
         {u"数量"_s, u"累计销售量"_s, u"销售比重"_s, u"毛利比重"_s, u"毛利率(%)"_s, u"折扣"_s, u"单据编号"_s})
        EXPECT_FALSE(IsMoneyCaption(caption)) << caption.toStdString();
}

} // namespace money_figures_test
