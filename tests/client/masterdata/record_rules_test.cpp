// The save's rules of a record's values by kind: default categories, the
// category each kind must lie under, and lens powers.

#include "client/masterdata/record_rules.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace record_rules_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(RecordRules, EachKindKeepsToItsCategory)
{
    const struct {
        QString kind;
        QString category;
        QString refusal;
    } cases[] = {
        {u"零售客户录入"_s, u"/零售客户/2026年"_s, QString()},
        {u"零售客户录入"_s, u"/批发客户"_s, QString()},
        {u"零售客户录入"_s, u"/供货商"_s, u"类别必需包含[/零售客户]或[/批发客户]"_s},
        {u"批发客户录入"_s, u"/批发客户/供货商"_s, u"类别不能包含[供货商]。"_s},
        {u"供货商录入"_s, u"/供货商/客户"_s, u"类别不能包含[客户]。"_s},
        {u"供货商录入"_s, u"/零售客户"_s, u"类别必需包含[/供货商]"_s},
        {u"银行帐户录入"_s, u"/资产类/银行存款合计/工行"_s, QString()},
        {u"费用类型录入"_s, u"/资产类"_s, u"类别必需包含[/费用成本类/费用合计]"_s},
        {u"科目录入"_s, u"/负债类"_s, QString()},
        {u"科目录入"_s, u"/其它"_s, u"会计科目所属类别有错，请检查。"_s},
        {u"镜片录入"_s, u"/镜架"_s, u"类别必需包含[/镜片]"_s},
        {u"服务项目录入"_s, u"/服务项目/验光"_s, QString()},
        {u"其它商品录入"_s, u"/护理液"_s, QString()},
        {u"其它商品录入"_s, u"/护理液/隐形眼镜"_s,
         u"类别不能包含[/镜架]，[/镜片]，[/隐形眼镜]，[/设备]，[/服务项目]"_s},
        {u"商品录入"_s, u"/镜片"_s, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CategoryRefusal(c.kind, c.category), c.refusal) << c.kind.toStdString() << c.category.toStdString();
    EXPECT_EQ(DefaultCategory(u"零售客户录入"_s), u"/零售客户"_s);
    EXPECT_EQ(DefaultCategory(u"隐形眼镜录入"_s), u"/隐形眼镜"_s);
    EXPECT_EQ(DefaultCategory(u"商品录入"_s), QString());
}

TEST(RecordRules, LensPowersAreUnsignedTwoDecimalQuarters)
{
    const struct {
        QString qgd;
        QString sgd;
        QString refusal;
    } cases[] = {
        {u"1.25"_s, u"0.50"_s, QString()},
        {u"0.00"_s, u"10.75"_s, QString()},
        {u"+1.25"_s, u"0.50"_s, u"屈光度前不能加正负号。"_s},
        {u"1.25"_s, u"-0.50"_s, u"散光度前不能加正负号。"_s},
        {u"1.3"_s, u"0.50"_s, u"屈光度的格式不对，应为'0.00'"_s},
        {QString(), u"0.50"_s, u"屈光度的格式不对，应为'0.00'"_s},
        {u"1.25"_s, u"0.5"_s, u"散光度的格式不对，应为'0.00'"_s},
        {u"1.30"_s, u"0.50"_s, u"屈光度的度数不对，应为'0.25'的倍数"_s},
        {u"1.25"_s, u"0.60"_s, u"散光度的度数不对，应为'0.25'的倍数"_s},
        {u"1.x5"_s, u"0.50"_s, u"屈光度或散光度输入不正确。"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LensPowerRefusal(c.qgd, c.sgd), c.refusal) << c.qgd.toStdString() << " " << c.sgd.toStdString();
}

} // namespace record_rules_test
