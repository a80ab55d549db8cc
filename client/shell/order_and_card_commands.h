#pragma once
// "用负库存商品生成进货订单": the server orders the goods with negative stock
// and the order opens for review. "刷卡": a partner found by the number typed
// or swiped opens in its record window, for an operator with the entry right
// of its kind.

#include <QString>

namespace kalvo::client {

class ClientContext;

inline const QString kCardMode = QStringLiteral("刷卡");

void OrderNegativeStock(ClientContext &context);
void LookUpCard(ClientContext &context);

// The record window of a partner of class `partnerClass`: "零售客户录入",
// "批发客户录入" or "供货商录入"; a class under none of them is a retail customer.
QString PartnerEntry(const QString &partnerClass);

} // namespace kalvo::client
