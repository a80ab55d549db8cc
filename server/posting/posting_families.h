#pragma once
// The families of posted kinds, one file each; the catalogue lists them all.

#include "server/posting/kind_catalogue.h"

namespace kalvo::server::posting {

QList<KindBlocks> PurchaseKinds();       // 进货单, 进货退货单
QList<KindBlocks> SalesKinds();          // 零售单 and 批发单, 销售退货单
QList<KindBlocks> ReceiptPaymentKinds(); // 收款单, 付款单
QList<KindBlocks> VoucherKinds();        // 会计凭证
QList<KindBlocks> AdjustmentKinds(); // 应收款减少单, 应收款增加单, 应付款增加单, 应付款减少单
QList<KindBlocks> TransferKinds();   // 同价调拨单, 变价调拨单
QList<KindBlocks> LossGiftKinds();   // 报损单, 赠送单, 获赠单, 报溢单
QList<KindBlocks> RevaluationAssemblyKinds(); // 商品调价单, 拆装/生产单
QList<KindBlocks> LendingKinds(); // 借出单, 借出还回单, 借转销售单, 借进单, 借进还出单, 借进转进货单
// 现金费用单, 一般费用单, 其它收入单, 提现/存现/转帐单, 固定资产购置单, 固定资产变卖单, 固定资产折旧单,
// 待摊费用发生单, 待摊费用摊销单, 资金减少单, 资金增加单, 收入转期初单, 费用转期初单
QList<KindBlocks> MoneyDocumentKinds();

} // namespace kalvo::server::posting
