#pragma once
// The subjects that the blocks of more than one family find by name.

#include <QString>

namespace kalvo::server::posting::subject {

inline const QString kStock = QStringLiteral("库存商品");
inline const QString kReceivable = QStringLiteral("应收款");
inline const QString kPayable = QStringLiteral("应付款");
inline const QString kPurchaseDiscountIncome = QStringLiteral("进货打折收入");
inline const QString kSaleDiscountLoss = QStringLiteral("销售打折亏损");
inline const QString kRevenue = QStringLiteral("销售收入");
inline const QString kCostOfSales = QStringLiteral("销售成本");

} // namespace kalvo::server::posting::subject
