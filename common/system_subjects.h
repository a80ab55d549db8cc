#pragma once
// The 25 subjects that posting keeps (the account set's template ships them):
// never deleted, their name and class never changed. Client and server both
// ask them by exact name.

#include <QString>
#include <QStringList>

namespace kalvo {

namespace subject {
inline const QString kCash = QStringLiteral("现金");
inline const QString kPrepaidExpenses = QStringLiteral("待摊费用");
inline const QString kReceivable = QStringLiteral("应收款");
inline const QString kLentGoods = QStringLiteral("借出商品");
inline const QString kPayable = QStringLiteral("应付款");
inline const QString kBorrowedGoods = QStringLiteral("借进商品");
inline const QString kStock = QStringLiteral("库存商品");
inline const QString kRevenue = QStringLiteral("销售收入");
inline const QString kStockSurplusIncome = QStringLiteral("商品报溢收入");
inline const QString kGiftReceivedIncome = QStringLiteral("商品获赠收入");
inline const QString kRevaluationIncome = QStringLiteral("成本调价收入");
inline const QString kTransferDifference = QStringLiteral("变价调拨差价");
inline const QString kAssemblyDifference = QStringLiteral("商品拆装/生产差价");
inline const QString kBorrowedSettlementDifference = QStringLiteral("借转进货结算与成本差");
inline const QString kCostOfSales = QStringLiteral("销售成本");
inline const QString kStockLoss = QStringLiteral("商品报损");
inline const QString kGiftGiven = QStringLiteral("商品赠出");
inline const QString kDepreciation = QStringLiteral("固定资产折旧");
inline const QString kPurchaseDiscountIncome = QStringLiteral("进货打折收入");
inline const QString kPurchaseReturnDiscountLoss = QStringLiteral("进货退货打折亏损");
inline const QString kPurchaseReturnDifference = QStringLiteral("进货退货差价");
inline const QString kSaleDiscountLoss = QStringLiteral("销售打折亏损");
inline const QString kSalesReturnDiscountIncome = QStringLiteral("销售退货打折收入");
inline const QString kOpeningCapital = QStringLiteral("期初资本");
inline const QString kProfit = QStringLiteral("利润");
} // namespace subject

// All of them.
const QStringList &SystemSubjects();

} // namespace kalvo
