// The categories a master record of each entry kind may lie under, and the
// category a record without one gets.

#include "common/category_rules.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace category_rules_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// The top of the path has to fit the entry kind, and some kinds also refuse a word further down:
// /批发客户/供货商 starts at an accepted top and is still refused for 供货商.
TEST(CategoryRules, EachKindKeepsToItsCategory)
{
    // An empty refusal means that the category is accepted. Refusals are compared as whole texts,
    // so changed wording or punctuation fails here too.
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
    // The kind and category are printed on failure because many rows share the same expected text.
    for (const auto &c : cases)
        EXPECT_EQ(CategoryRefusal(c.kind, c.category), c.refusal) << c.kind.toStdString() << c.category.toStdString();
    EXPECT_EQ(DefaultCategory(u"零售客户录入"_s), u"/零售客户"_s);
    EXPECT_EQ(DefaultCategory(u"隐形眼镜录入"_s), u"/隐形眼镜"_s);
    // 商品录入 has no category of its own to fall back on, so its default is empty.
    EXPECT_EQ(DefaultCategory(u"商品录入"_s), QString());
}

} // namespace category_rules_test
