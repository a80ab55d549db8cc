#pragma once
// The families of posted kinds, one file each; the catalogue lists them all.

#include "server/posting/kind_catalogue.h"

namespace kalvo::server::posting {

QList<KindBlocks> PurchaseKinds();       // 进货单, 进货退货单
QList<KindBlocks> SalesKinds();          // 零售单 and 批发单, 销售退货单
QList<KindBlocks> ReceiptPaymentKinds(); // 收款单, 付款单
QList<KindBlocks> VoucherKinds();        // 会计凭证

} // namespace kalvo::server::posting
