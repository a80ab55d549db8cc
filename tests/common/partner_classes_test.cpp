#include "common/partner_classes.h"

#include <QString>
#include <gtest/gtest.h>

namespace partner_classes_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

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

} // namespace partner_classes_test
