// What the record chooser decides when it manages records: the kind and the
// right of an add, a partner's kind, the saved record's condition and the
// lens-attribute choice.

#include "client/masterdata/choose_actions.h"

#include <gtest/gtest.h>

namespace choose_actions_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(ChooseActions, AnAddOpensTheKindOfTheModeOrOfTheSelectedNode)
{
    struct Case {
        QString mode, classPath;
        std::optional<QString> kind;
        QString right;
    };
    // A retail partner list without a category gives no kind, so nothing can be added. For goods
    // the last node of the path decides: /眼镜/镜片 adds a 镜片, while /镜片/树脂 adds plain 商品. The right
    // follows the goods mode either way, and an empty right is expected for kinds such as 民族.
    const QList<Case> cases{
        {u"零售客户选择"_s, {}, std::nullopt, {}},
        {u"批发客户选择"_s, u"/零售客户/会员"_s, u"零售客户"_s, u"零售客户录入权限"_s},
        {u"供货商选择"_s, u"/供货商"_s, u"供货商"_s, u"供货商录入权限"_s},
        {u"商品选择"_s, {}, u"商品"_s, u"商品录入权限"_s},
        {u"商品选择"_s, u"/眼镜/镜片"_s, u"镜片"_s, u"商品录入权限"_s},
        {u"商品选择"_s, u"/镜片/树脂"_s, u"商品"_s, u"商品录入权限"_s},
        {u"员工选择"_s, u"/销售部"_s, u"员工"_s, u"员工录入权限"_s},
        {u"科目选择"_s, {}, u"科目"_s, u"科目录入权限"_s},
        {u"分店仓库选择"_s, {}, u"分店仓库"_s, {}},
        {u"民族选择"_s, {}, u"民族"_s, {}},
    };
    for (const Case &c : cases) {
        const std::optional<QString> kind = AddedKind(c.mode, c.classPath);
        EXPECT_EQ(kind, c.kind) << c.mode.toStdString() << " " << c.classPath.toStdString();
        // Without a kind there is nothing to ask a right for, and *kind would be undefined.
        if (kind) {
            EXPECT_EQ(AddRight(c.mode, *kind), c.right) << c.mode.toStdString();
        }
    }
}

TEST(ChooseActions, APartnersKindIsTheLastOfTheThreeKindsItsCategoryNames)
{
    // 会员 is none of the three kinds, so the node above it decides. Where a path names two, the
    // fixed order 零售客户, 批发客户, 供货商 settles it: /供货商/零售客户 gives 供货商, although 零售客户 stands last in
    // the path.
    EXPECT_EQ(PartnerKind(u"/零售客户/会员"_s), u"零售客户"_s);
    EXPECT_EQ(PartnerKind(u"/零售客户/批发客户"_s), u"批发客户"_s);
    EXPECT_EQ(PartnerKind(u"/供货商/零售客户"_s), u"供货商"_s) << "the last of the three kinds, not of the path";
    EXPECT_EQ(PartnerKind(u"/日常往来"_s), QString());
    EXPECT_EQ(ModeEntry(u"职业选择"_s), u"职业录入"_s);
}

TEST(ChooseActions, TheSavedRecordIsFoundByItsIdAndGoodsByTheGoodsId)
{
    // Goods name the table with the id, because their list may be joined with storegoods.
    EXPECT_EQ(SavedRecordFilter(u"商品选择"_s, 42), u"goods.id=42"_s);
    EXPECT_EQ(SavedRecordFilter(u"民族选择"_s, 7), u"id=7"_s);
    EXPECT_EQ(PickEntryDeleteSql(7), u"delete from systemparam where id=7"_s);
}

TEST(ChooseActions, ALensValueNarrowsTheListAsAQuotedLiteral)
{
    // The list already has a where clause, so the choice can be added with "and". The mode picks
    // the column, pm for 品名选择 and hd for 弧度选择, and a quote in the value is doubled.
    const QString list = u"select distinct pm from goods where pm<>'' and class like '/镜片%'"_s;
    EXPECT_EQ(LensChoiceSql(u"品名选择"_s, list, u"O'Neil"_s), list + u" and pm='O''Neil'"_s);
    EXPECT_EQ(LensChoiceSql(u"弧度选择"_s, u"select distinct hd from goods where hd<>''"_s, u"8.6"_s),
              u"select distinct hd from goods where hd<>'' and hd='8.6'"_s);
    EXPECT_TRUE(IsLensMode(u"含水量选择"_s));
    EXPECT_FALSE(IsLensMode(u"商品选择"_s));
}

} // namespace choose_actions_test
