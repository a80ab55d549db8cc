#include "common/right_names.h"

#include <QFile>
#include <QSet>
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

// Each right the code names is a right or a class of rights that the template ships.
TEST(RightNames, EveryNamedRightIsInTheShippedTemplate)
{
    QFile file(QStringLiteral(KALVO_RIGHTS_TEMPLATE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> shipped;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (!line.startsWith(u'#') && fields.size() >= 3)
            shipped << fields[1] << fields[2];
    }
    for (const QString &right : {kDiscountRight,
                                 kBackupRight,
                                 kBatchAuditRight,
                                 kCostRight,
                                 kCustomerSalesQueryRight,
                                 kGoodsEntryRight,
                                 kPartnerQueryRight,
                                 kBalanceQueryRight,
                                 kPayrollRight,
                                 kPurchaseOrderRight,
                                 kPurchaseOrderReceiptRight,
                                 kRetailCustomerEntryRight,
                                 kSalesBillEntryRight,
                                 kSalesOrderRight,
                                 kSalesOrderDeliveryRight,
                                 kSmsRight,
                                 kStockMinimumRight,
                                 kTemplateRight,
                                 kQueryRightsClass,
                                 kOtherRightsClass,
                                 EntryRightName(u"零售单"_s),
                                 AuditRightName(u"拆装/生产单"_s)})
        EXPECT_TRUE(shipped.contains(right)) << right.toStdString();
    EXPECT_FALSE(shipped.contains(u"零售单录入权限"_s));
}
} // namespace right_names_test
