#pragma once
// The kinds of the detail window the code asks by name: the definitions in
// `readset` a drill from a query opens.

#include <QString>

namespace kalvo::client::dkind {

inline const QString kStaffCollections = QStringLiteral("职员回款详情");
inline const QString kCustomerCollections = QStringLiteral("客户回款详情");
inline const QString kStocktakeDifferences = QStringLiteral("盘盈盘亏");
inline const QString kStockMovementDetail = QStringLiteral("进销存变动表明细查询");
inline const QString kSingleGoodsAnalysis = QStringLiteral("商品销售单品分析查询");
inline const QString kGoodsSalesByMonth = QStringLiteral("商品销售每月比较查询");
inline const QString kReceivableDocumentDetail = QStringLiteral("应收单据明细查询");
inline const QString kReceivableDetail = QStringLiteral("应收明细查询");
inline const QString kPayableDetail = QStringLiteral("应付明细查询");
inline const QString kStockDetail = QStringLiteral("库存明细查询");
inline const QString kAttendanceDetail = QStringLiteral("职员签到明细查询");
inline const QString kGoodsByStore = QStringLiteral("商品分布查询");
inline const QString kStoreLimits = QStringLiteral("单仓库上下限设置");
inline const QString kPurchaseChannels = QStringLiteral("进货渠道查询");

} // namespace kalvo::client::dkind
