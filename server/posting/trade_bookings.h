#pragma once
// The settlements that a purchase and a sale book, shared with the kinds that
// settle goods lent or borrowed as a sale or a purchase. Each moves the other
// way on a reversal, without journal rows.

#include "server/posting/subject_movement.h"

namespace kalvo::server::posting {

// The part of a purchase worth `goods` that is not paid moves the partner and 应付款 (its journal
// row by `payableJournal`); the part paid (`sfmoney`) leaves the header's account; a deal
// (`cjmoney`) below `goods` is 进货打折收入.
void BookPurchaseSettlement(Posting &posting, double goods, const QString &missingPartner, JournalRule payableJournal);

// What a sale moved: the line total (for a sales return the lines' -je) and the cost of the goods.
struct SaleTotals {
    double revenue = 0;
    double cost = 0;
};

// The settlement of a sale: the partner and 应收款 by the part not paid, the header's account by
// the part paid, the discount (销售打折亏损), the cost off `goodsSubject` (库存商品, or 借出商品
// for goods sold to their borrower), the revenue and its cost.
void BookSale(Posting &posting, const SaleTotals &totals, const QString &goodsSubject, const QString &missingPartner);

} // namespace kalvo::server::posting
