// 进货单 (goods come into the receiving store from a supplier) and 进货退货单
// (goods go back from the sending store at their average cost). The audit and
// the reversal of a kind share its booking: every movement runs the other
// way on a reversal, without journal rows.

#include "common/system_subjects.h"
#include "platform/db/connection.h"
#include "server/posting/block_checks.h"
#include "server/posting/partner_movement.h"
#include "server/posting/posting_families.h"
#include "server/posting/stock_movements.h"
#include "server/posting/subject_movement.h"
#include "server/posting/trade_bookings.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// The latest purchase price of the line's goods; a line without a price fails the audit.
void SetPurchasePrice(Posting &posting, const Record &line)
{
    if (line.value(u"price").isNull())
        Fail(u"a purchase line without a price"_s);
    posting.db().execute(u"UPDATE goods SET jhprice = ? WHERE id = ?"_s,
                         {line.number(u"price"), line.integer(u"goodsid")});
}

// The settlement of a purchase worth `goods`, and the goods into stock.
void BookPurchase(Posting &posting, double goods, const QString &missingPartner)
{
    BookPurchaseSettlement(posting, goods, missingPartner, BySign);
    if (goods != 0)
        SubjectMovement(posting, subject::kStock, goods, Increase(goods));
}

void AuditPurchase(Posting &posting)
{
    RequireReference(posting.header(), u"jhstoreid", text::kEnterReceivingStore);
    RequireReference(posting.header(), u"customerid", text::kEnterPartner);
    RequireLines(posting, u"请录入进货的商品。"_s);
    StockBook &store = posting.stock(u"jhstoreid");
    double goods = 0;
    for (Record *line : posting.lines()) {
        Record &row = StockMovement(store, line->integer(u"goodsid"), line->number(u"number"), line->number(u"je"));
        line->set(u"rknumber", line->number(u"number"));
        line->set(u"rkmoney", line->number(u"je"));
        goods += line->number(u"je");
        SetPurchasePrice(posting, *line);
        NegativeStockCheck(posting, row);
    }
    BookPurchase(posting, goods, text::kPartnerMissing);
}

void ReversePurchase(Posting &posting)
{
    StockBook &store = posting.stock(u"jhstoreid");
    double goods = 0;
    for (const Record *line : posting.lines()) {
        NegativeStockCheck(
            posting, StockMovement(store, line->integer(u"goodsid"), -line->number(u"number"), -line->number(u"je")));
        goods += line->number(u"je");
    }
    BookPurchase(posting, goods, u"此往来客商尚未录入，请先在供货商信息里录入再审核。"_s);
}

// What a purchase return moved: the goods at their agreed value (the lines' -je), at cost,
// and the difference between the two.
struct ReturnTotals {
    double goods = 0;
    double cost = 0;
    double difference = 0;
};

// The settlement of a purchase return: the partner and 应付款 back by the part not received,
// the account by the part received, the discount loss, the goods out of stock at cost and the
// price difference.
void BookPurchaseReturn(Posting &posting, const ReturnTotals &totals)
{
    const Record &header = posting.header();
    const double agreed = header.number(u"cjmoney");
    const double received = header.number(u"sfmoney");
    if (received != agreed) {
        PartnerBalanceMovement(posting, received - agreed, text::kPartnerMissing);
        SubjectMovement(posting, subject::kPayable, received - agreed, BySign(received - agreed));
    }
    if (received != 0)
        AccountMovement(posting, received, Increase(received), text::kEnterReceivingAccount);
    if (agreed != totals.goods)
        SubjectMovement(posting, subject::kPurchaseReturnDiscountLoss, totals.goods - agreed,
                        Increase(totals.goods - agreed));
    if (totals.cost != 0)
        SubjectMovement(posting, subject::kStock, -totals.cost, Decrease(totals.cost));
    if (totals.difference != 0)
        SubjectMovement(posting, subject::kPurchaseReturnDifference, totals.difference, BySign(totals.difference));
}

void AuditPurchaseReturn(Posting &posting)
{
    RequireReference(posting.header(), u"chstoreid", text::kEnterSendingStore);
    RequireReference(posting.header(), u"customerid", text::kEnterPartner);
    RequireLines(posting, u"请录入退货的商品。"_s);
    StockBook &store = posting.stock(u"chstoreid");
    ReturnTotals totals;
    for (Record *line : posting.lines()) {
        const double value =
            CostedIssue(posting, store.require(line->integer(u"goodsid")), *line, -line->number(u"number"));
        totals.difference += -line->number(u"je") - value;
        totals.cost += value;
        totals.goods += -line->number(u"je");
    }
    BookPurchaseReturn(posting, totals);
}

// Puts back exactly what the audit took out of stock.
void ReversePurchaseReturn(Posting &posting)
{
    StockBook &store = posting.stock(u"chstoreid");
    ReturnTotals totals;
    for (const Record *line : posting.lines()) {
        NegativeStockCheck(posting, StockMovement(store, line->integer(u"goodsid"), line->number(u"cknumber"),
                                                  line->number(u"ckmoney")));
        totals.cost += line->number(u"ckmoney");
        totals.goods += -line->number(u"je");
    }
    totals.difference = totals.goods - totals.cost;
    BookPurchaseReturn(posting, totals);
}

} // namespace

QList<KindBlocks> PurchaseKinds()
{
    KindBlocks purchase = Kind(u"进货单"_s, AuditPurchase, ReversePurchase,
                               {subject::kPayable, subject::kPurchaseDiscountIncome, subject::kStock});
    purchase.auditFailure = u"单据审核失败。"_s;
    purchase.reversalFailure = u"单据反冲失败。"_s;
    return {purchase, Kind(u"进货退货单"_s, AuditPurchaseReturn, ReversePurchaseReturn,
                           {subject::kPayable, subject::kPurchaseReturnDiscountLoss, subject::kStock,
                            subject::kPurchaseReturnDifference})};
}

} // namespace kalvo::server::posting
