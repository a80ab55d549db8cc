#include "client/query/query_kinds.h"

#include <gtest/gtest.h>

namespace query_kinds_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(QueryKinds, SeventySixKindsTwelveComputedSevenEyewear)
{
    EXPECT_EQ(QueryKinds().size(), 76);
    EXPECT_EQ(std::count_if(QueryKinds().begin(), QueryKinds().end(), IsComputedKind), 12);
    EXPECT_EQ(std::count_if(QueryKinds().begin(), QueryKinds().end(), IsEyewearKind), 7);
}

TEST(QueryKinds, RulesPerKind)
{
    const QueryKindRules plain = RulesOfKind(u"进货查询"_s);
    EXPECT_TRUE(plain.commonTab && plain.customTab && plain.commonByClass && plain.statusBar && plain.conditionArea);
    EXPECT_EQ(plain.classTree, u"商品类别"_s);
    EXPECT_FALSE(plain.asksCostRight);

    const QueryKindRules custom = RulesOfKind(u"应收应付查询"_s);
    EXPECT_FALSE(custom.commonTab);
    EXPECT_TRUE(custom.customTab);
    EXPECT_FALSE(custom.customByClass);

    const QueryKindRules eyewear = RulesOfKind(u"镜片库存查询"_s);
    EXPECT_FALSE(eyewear.customTab);
    EXPECT_FALSE(eyewear.commonByClass);

    EXPECT_FALSE(RulesOfKind(u"现金银行查询"_s).conditionArea);
    EXPECT_FALSE(RulesOfKind(u"资产负债表(平衡表)查询"_s).statusBar);
    EXPECT_EQ(RulesOfKind(u"客户销售查询"_s).classTree, u"客商类别"_s);
    EXPECT_TRUE(RulesOfKind(u"借转销售查询"_s).asksCostRight);
    EXPECT_TRUE(RulesOfKind(u"库存查询"_s).asksCostRight);
    EXPECT_FALSE(RulesOfKind(u"职员销售查询"_s).customByClass);
}

TEST(QueryKinds, DefinitionNames)
{
    EXPECT_EQ(KindStem(u"商品销售查询"_s), u"商品销售"_s);
    EXPECT_EQ(ConditionRowsName(u"往来客商查询"_s), u"往来客商自定义查询"_s);
    EXPECT_EQ(ConditionRowsName(u"进货查询"_s), u"进货查询"_s);
    EXPECT_EQ(ByClassRowsName(u"库存查询"_s), u"库存按类查询"_s);
    EXPECT_EQ(ByClassRowsName(u"进销存变动表"_s), u"进销存变动表按类查询"_s);
}

} // namespace query_kinds_test
