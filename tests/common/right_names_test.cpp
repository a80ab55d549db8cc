#include "common/right_names.h"

#include <gtest/gtest.h>

namespace right_names_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

TEST(RightNames, RetailAndWholesaleBillsShareTheSalesRights)
{
    struct Case {
        QString kind;
        QString entry;
        QString audit;
    } cases[] = {
        {u"零售单"_s, u"销售单录入权限"_s, u"销售单审核权限"_s},
        {u"批发单"_s, u"销售单录入权限"_s, u"销售单审核权限"_s},
        {u"销售退货单"_s, u"销售退货单录入权限"_s, u"销售退货单审核权限"_s},
        {u"进货单"_s, u"进货单录入权限"_s, u"进货单审核权限"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EntryRightName(c.kind), c.entry) << c.kind.toStdString();
        EXPECT_EQ(AuditRightName(c.kind), c.audit) << c.kind.toStdString();
    }
}

} // namespace right_names_test
