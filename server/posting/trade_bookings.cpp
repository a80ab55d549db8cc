/*
 * Splits a settlement into subject movements worked out from the header's agreed and paid amounts,
 * skipping parts that are zero. Both functions leave the stock rows to the caller; the sale also
 * books the goods subject, revenue and cost, which the purchase does not.
 */
#include "server/posting/trade_bookings.h"

#include "common/system_subjects.h"
#include "server/posting/partner_movement.h"
#include "server/posting/posting_texts.h"

namespace kalvo::server::posting {

void BookPurchaseSettlement(Posting &posting, double goods, const QString &missingPartner, JournalRule payableJournal)
{
    const Record &header = posting.header();
    const double agreed = header.number(u"cjmoney");
    const double paid = header.number(u"sfmoney");
    // On an audit, goods of 100, agreed at 95 with 60 paid, move 应付款 by 35, the account by -60 and
    // the discount income by 5, which together account for the 100.
    if (paid != agreed) {
        PartnerBalanceMovement(posting, agreed - paid, missingPartner);
        SubjectMovement(posting, subject::kPayable, agreed - paid, payableJournal(agreed - paid));
    }
    if (paid != 0)
        AccountMovement(posting, -paid, Decrease(paid), text::kEnterPaymentAccount);
    if (agreed != goods)
        SubjectMovement(posting, subject::kPurchaseDiscountIncome, goods - agreed, Increase(goods - agreed));
}

void BookSale(Posting &posting, const SaleTotals &totals, const QString &goodsSubject, const QString &missingPartner)
{
    const Record &header = posting.header();
    const double agreed = header.number(u"cjmoney");
    const double paid = header.number(u"sfmoney");
    // On an audit with revenue 100, cost 70, agreed 95 and paid 60, the partner step is given -35
    // while 应收款 rises by 35, the account by 60 and the discount loss by 5; the goods subject then
    // falls by 70.
    if (paid != agreed) {
        PartnerBalanceMovement(posting, paid - agreed, missingPartner);
        SubjectMovement(posting, subject::kReceivable, agreed - paid, Increase(agreed - paid));
    }
    if (paid != 0)
        AccountMovement(posting, paid, Increase(paid), text::kEnterReceivingAccount);
    if (agreed != totals.revenue)
        SubjectMovement(posting, subject::kSaleDiscountLoss, totals.revenue - agreed,
                        Increase(totals.revenue - agreed));
    if (totals.cost != 0)
        SubjectMovement(posting, goodsSubject, -totals.cost, Decrease(totals.cost));
    if (totals.revenue != 0)
        SubjectMovement(posting, subject::kRevenue, totals.revenue, Increase(totals.revenue));
    if (totals.cost != 0)
        SubjectMovement(posting, subject::kCostOfSales, totals.cost, Increase(totals.cost));
}

} // namespace kalvo::server::posting
