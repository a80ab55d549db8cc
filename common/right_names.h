#pragma once
// The rights that client and server ask by name, spelled as the rights
// template (data/template/rightinfo.tsv) ships them, and the rights to enter
// and to audit a kind of document.

#include <QString>

namespace kalvo {

// The operator who holds every right.
inline const QString kSuperUser = QStringLiteral("超级用户");

// The operator's right to give a discount on a sale; its parameter is the lowest rate.
inline const QString kDiscountRight = QStringLiteral("销售打折权限");
inline const QString kBackupRight = QStringLiteral("数据备份权限");
inline const QString kBatchAuditRight = QStringLiteral("批量审核权限");
inline const QString kCostRight = QStringLiteral("查看成本及毛利权限");
inline const QString kCustomerSalesQueryRight = QStringLiteral("客户销售查询权限");
inline const QString kGoodsEntryRight = QStringLiteral("商品录入权限");
inline const QString kPartnerQueryRight = QStringLiteral("往来客商查询权限");
inline const QString kBalanceQueryRight = QStringLiteral("应收应付查询权限");
inline const QString kPayrollRight = QStringLiteral("工资管理权限");
inline const QString kPurchaseOrderRight = QStringLiteral("进货订货权限");
inline const QString kPurchaseOrderReceiptRight = QStringLiteral("进货订货收货权限");
inline const QString kRetailCustomerEntryRight = QStringLiteral("零售客户录入权限");
inline const QString kSalesBillEntryRight = QStringLiteral("销售单录入权限");
inline const QString kSalesOrderRight = QStringLiteral("销售订货权限");
inline const QString kSalesOrderDeliveryRight = QStringLiteral("销售订货发货权限");
inline const QString kSmsRight = QStringLiteral("短信管理权限");
inline const QString kStockMinimumRight = QStringLiteral("库存下限报警权限");
inline const QString kTemplateRight = QStringLiteral("业务模板管理权限");

// Two classes of rights, the tabs of the rights window.
inline const QString kQueryRightsClass = QStringLiteral("业务查询权限");
inline const QString kOtherRightsClass = QStringLiteral("其它权限");

// A kind's own name with "录入权限" or "审核权限", except the retail and the
// wholesale sale, which share the sale's rights ("销售单录入权限", "销售单审核权限").
QString EntryRightName(const QString &kind);
QString AuditRightName(const QString &kind);

} // namespace kalvo
