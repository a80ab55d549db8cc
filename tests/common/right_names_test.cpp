#include "common/iglasses_contract.h"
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

// The rows of a shipped table file, its comments left out.
QList<QStringList> TableRows(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (!line.startsWith(u'#') && !line.isEmpty())
            rows << line.split(u'\t');
    return rows;
}

// The rights and the classes of rights that the template ships.
QSet<QString> ShippedRights()
{
    QSet<QString> shipped;
    for (const QStringList &fields : TableRows(QStringLiteral(KALVO_RIGHTS_TEMPLATE)))
        if (fields.size() >= 3)
            shipped << fields[1] << fields[2];
    return shipped;
}

// Each right the code names is a right or a class of rights that the template ships.
TEST(RightNames, EveryNamedRightIsInTheShippedTemplate)
{
    const QSet<QString> shipped = ShippedRights();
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

// Every method says who may call it, and a right it asks is one the template ships.
TEST(RightNames, EveryMethodDeclaresItsCallers)
{
    const QSet<QString> shipped = ShippedRights();
    for (const MethodContract &method : IglassesContract()) {
        const MethodAccess &access = method.access;
        EXPECT_NE(access.caller, MethodAccess::Caller::Undeclared) << method.name.toStdString();
        if (access.caller == MethodAccess::Caller::RightHolder)
            EXPECT_TRUE(shipped.contains(access.right)) << method.name.toStdString();
        const bool refuses =
            access.caller == MethodAccess::Caller::RightHolder || access.caller == MethodAccess::Caller::SuperUser;
        EXPECT_EQ(access.refusal.isEmpty(), !refuses) << method.name.toStdString();
    }
}

// The rights that allow a client's own writes are rights or classes the template
// ships ("entry(…)" stands for the entry rights of a kind of document).
TEST(RightNames, EveryRightOfAProviderWriteIsInTheShippedTemplate)
{
    const QSet<QString> shipped = ShippedRights();
    const QList<QStringList> writes = TableRows(QStringLiteral(KALVO_PROVIDER_WRITES));
    ASSERT_FALSE(writes.isEmpty());
    ASSERT_EQ(writes.first().value(3), u"right"_s);
    for (const QStringList &write : writes.mid(1))
        for (const QString &right : write.value(3).split(u' ', Qt::SkipEmptyParts))
            if (!right.startsWith(u"entry("_s))
                EXPECT_TRUE(shipped.contains(right)) << write.join(u' ').toStdString();
}
} // namespace right_names_test
