/*
 * Checks how a partner's class path is sorted into a partner class and which classes a document
 * kind accepts. The path decides the class, the class is then matched against the side that the
 * kind deals with, and a mismatch yields a refusal text naming the partner. The same sides also
 * give the path tops from which an SQL condition is built.
 */
#include "common/partner_classes.h"

#include <QString>
#include <gtest/gtest.h>

namespace partner_classes_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Only the first part of the path counts, and it needs its leading slash: /员工/供货商 is Other
// although a supplier name follows, and 零售客户 without the slash is Other as well.
TEST(PartnerClasses, TheTopOfTheClassPathDecides)
{
    const struct Case {
        QString path;
        PartnerClass expected;
    } cases[] = {
        {u"/零售客户"_s, PartnerClass::RetailCustomer},
        {u"/零售客户/会员"_s, PartnerClass::RetailCustomer},
        {u"/批发客户/华东"_s, PartnerClass::WholesaleCustomer},
        {u"/批发客户/零售客户转来"_s, PartnerClass::WholesaleCustomer},
        {u"/供货商/镜片"_s, PartnerClass::Supplier},
        {u"/员工/供货商"_s, PartnerClass::Other},
        {u"零售客户"_s, PartnerClass::Other},
        {QString(), PartnerClass::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PartnerClassOf(c.path), c.expected) << c.path.toStdString();
    EXPECT_TRUE(IsCustomer(PartnerClass::WholesaleCustomer));
    EXPECT_FALSE(IsCustomer(PartnerClass::Supplier));
}

// The refusal has two wordings: a partner of a known class is told what it is, while one of class
// Other is told what it is not. 借出单 and 借进单 accept even a supplier or Other.
TEST(PartnerClasses, AKindTakesThePartnersOfItsSideAndNamesTheOneItRefuses)
{
    const struct Case {
        QString kind;
        PartnerClass partner;
        QString refusal; // empty: taken
    } cases[] = {
        {u"销售退货单"_s, PartnerClass::RetailCustomer, {}},
        {u"销售退货单"_s, PartnerClass::WholesaleCustomer, {}},
        {u"销售退货单"_s, PartnerClass::Supplier, u"往来单位【甲】是供货商，销售退货单只能选择客户。"_s},
        {u"收款单"_s, PartnerClass::Other, u"往来单位【甲】不是客户，收款单只能选择客户。"_s},
        {u"付款单"_s, PartnerClass::Supplier, {}},
        {u"付款单"_s, PartnerClass::RetailCustomer, u"往来单位【甲】是零售客户，付款单只能选择供货商。"_s},
        {u"进货订单"_s, PartnerClass::WholesaleCustomer, u"往来单位【甲】是批发客户，进货订单只能选择供货商。"_s},
        {u"借出单"_s, PartnerClass::Supplier, {}},
        {u"借进单"_s, PartnerClass::Other, {}},
    };
    for (const Case &c : cases) {
        const DocumentKind &kind = KindNamed(c.kind);
        EXPECT_EQ(PartnerClassRefusal(kind, u"甲"_s, c.partner), c.refusal) << c.kind.toStdString();
        // The yes-or-no answer must agree with the refusal text: a partner fits exactly when the
        // text is empty.
        EXPECT_EQ(PartnerFits(kind, c.partner), c.refusal.isEmpty()) << c.kind.toStdString();
    }
}

// The parentheses hold the OR together when the condition is joined to others with AND. The column
// is class unless another is given, as with p.class for a joined table.
TEST(PartnerClasses, TheTopsOfASideAsAnSqlCondition)
{
    EXPECT_EQ(ClassUnderSql(PartnerClassTops(PartnerSide::Customer)),
              u"(class LIKE '/零售客户%' OR class LIKE '/批发客户%')"_s);
    EXPECT_EQ(ClassUnderSql(PartnerClassTops(PartnerSide::Supplier), u"p.class"), u"(p.class LIKE '/供货商%')"_s);
    // A caller has to leave out the joining AND when it gets this empty text.
    EXPECT_EQ(ClassUnderSql(PartnerClassTops(PartnerSide::Any)), QString()) << "any partner: no condition";
}

} // namespace partner_classes_test
