// 零售单 and 批发单 (one pair of blocks: goods leave the issuing store at
// average cost) and 销售退货单 (goods come back into the receiving store at
// its average cost). The audit and the reversal of a kind share its booking:
// every movement runs the other way on a reversal, without journal rows.

#include "server/posting/block_checks.h"
#include "server/posting/partner_movement.h"
#include "server/posting/posting_families.h"
#include "server/posting/sales_customer.h"
#include "server/posting/stock_movements.h"
#include "server/posting/subject_movement.h"
#include "server/posting/trade_bookings.h"

#include "common/partner_classes.h"
#include "common/system_subjects.h"
#include "platform/db/settings_row.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// The points a sale gives: its lines' points plus the points of a purchase (none when empty).
double SalePoints(Posting &posting)
{
    double points = 0;
    for (const Record *line : posting.lines())
        points += line->number(u"jf");
    return points + db::SettingNumber(posting.db(), u"打折配置"_s, u"购买次数积分率"_s);
}

// A sale not paid in full needs its partner, and may ask about the receivable limit.
void CheckSalePartner(Posting &posting)
{
    const Record &header = posting.header();
    if (header.number(u"sfmoney") == header.number(u"cjmoney"))
        return;
    RequireReference(header, u"customerid", text::kEnterPartner);
    const Record *customer = posting.partner();
    if (!customer)
        Refuse(text::kPartnerMissing);
    ReceivableLimitCheck(posting, *customer);
}

void AuditSale(Posting &posting)
{
    Record &header = posting.header();
    RequireReference(header, u"chstoreid", text::kEnterSendingStore);
    RequireLines(posting, u"请录入销售的商品。"_s);
    PriceMemory prices(posting);
    StockBook &store = posting.stock(u"chstoreid");
    SaleTotals totals;
    for (Record *line : posting.lines()) {
        double cost = 0;
        if (Record *row = store.find(line->integer(u"goodsid")))
            cost = CostedIssue(posting, *row, *line, line->number(u"number"));
        line->set(u"ml", line->number(u"je") - cost);
        totals.cost += cost;
        totals.revenue += line->number(u"je");
        prices.remember(*line);
    }
    if (header.number(u"cjmoney") != totals.revenue && !posting.hasRight(u"收款去零头权限"_s))
        Refuse(u"对不起，您没有收款去零头的权限。"_s);
    const double points = SalePoints(posting);
    CustomerCounters(posting, points);
    CheckSalePartner(posting);
    BookSale(posting, totals, subject::kStock, text::kPartnerMissing);
    if (Record *customer = posting.partner();
        customer && PartnerClassOf(customer->text(u"class")) == PartnerClass::RetailCustomer)
        customer->set(u"pjrq", header.text(u"rq"));
    header.set(u"jfchange", points);
    header.set(u"skje", header.number(u"sfmoney"));
}

// Puts back exactly what the audit took out of stock; a line without a stock row moves nothing.
void ReverseSale(Posting &posting)
{
    StockBook &store = posting.stock(u"chstoreid");
    SaleTotals totals;
    for (const Record *line : posting.lines()) {
        if (Record *row = store.find(line->integer(u"goodsid"))) {
            StockMovement(*row, line->number(u"cknumber"), line->number(u"ckmoney"));
            NegativeStockCheck(posting, *row);
            totals.cost += line->number(u"ckmoney");
        }
        totals.revenue += line->number(u"je");
    }
    CustomerCounters(posting, posting.header().number(u"jfchange"));
    BookSale(posting, totals, subject::kStock, text::kPartnerMissingOnReversal);
}

// The settlement of a sales return: the customer's money spent and balance, 应收款, the refund
// from the account, the discount income, the goods back into stock, the revenue and its cost.
void BookSalesReturn(Posting &posting, const SaleTotals &totals)
{
    const Record &header = posting.header();
    const double agreed = header.number(u"cjmoney");
    const double refunded = header.number(u"sfmoney");
    if (refunded != 0 || agreed != 0) {
        Record *customer = posting.partner();
        if (!customer)
            Refuse(text::kPartnerMissing);
        customer->add(u"xfmoney", -refunded * posting.direction());
        if (refunded != agreed) {
            PartnerBalanceMovement(posting, agreed - refunded, text::kPartnerMissing);
            SubjectMovement(posting, subject::kReceivable, refunded - agreed, Decrease(agreed - refunded));
        }
    }
    if (refunded != 0)
        AccountMovement(posting, -refunded, Decrease(refunded), text::kEnterPaymentAccount);
    if (agreed != totals.revenue)
        SubjectMovement(posting, subject::kSalesReturnDiscountIncome, totals.revenue - agreed,
                        Increase(totals.revenue - agreed));
    if (totals.cost != 0)
        SubjectMovement(posting, subject::kStock, totals.cost, Increase(totals.cost));
    if (totals.revenue != 0)
        SubjectMovement(posting, subject::kRevenue, -totals.revenue, Decrease(totals.revenue));
    if (totals.cost != 0)
        SubjectMovement(posting, subject::kCostOfSales, -totals.cost, Decrease(totals.cost));
}

// The returned goods enter the receiving store at its own average cost.
void AuditSalesReturn(Posting &posting)
{
    RequireReference(posting.header(), u"jhstoreid", text::kEnterReceivingStore);
    RequireReference(posting.header(), u"customerid", text::kEnterPartner);
    RequireLines(posting, u"请录入销售退货的商品。"_s);
    StockBook &store = posting.stock(u"jhstoreid");
    SaleTotals totals;
    for (Record *line : posting.lines()) {
        const double quantity = -line->number(u"number");
        Record &row = store.require(line->integer(u"goodsid"));
        const double cost = AverageCost(posting, row, quantity);
        StockMovement(row, quantity, cost);
        NegativeStockCheck(posting, row);
        line->set(u"rknumber", quantity);
        line->set(u"rkmoney", cost);
        line->set(u"ml", line->number(u"je") + cost);
        totals.cost += cost;
        totals.revenue -= line->number(u"je");
    }
    BookSalesReturn(posting, totals);
}

// Takes out what the audit put in; a row emptied by it gives its remaining value to the cost.
void ReverseSalesReturn(Posting &posting)
{
    StockBook &store = posting.stock(u"jhstoreid");
    SaleTotals totals;
    for (const Record *line : posting.lines()) {
        Record &row =
            StockMovement(store, line->integer(u"goodsid"), -line->number(u"rknumber"), -line->number(u"rkmoney"));
        NegativeStockCheck(posting, row);
        totals.cost += RemainderSweep(row, line->number(u"rkmoney"));
        totals.revenue -= line->number(u"je");
    }
    BookSalesReturn(posting, totals);
}

} // namespace

QList<KindBlocks> SalesKinds()
{
    KindBlocks sale = Kind(
        u"零售单"_s, AuditSale, ReverseSale,
        {subject::kReceivable, subject::kSaleDiscountLoss, subject::kStock, subject::kRevenue, subject::kCostOfSales});
    sale.kinds << u"批发单"_s;
    sale.auditFailure = text::kFailedNoStop;
    KindBlocks salesReturn = Kind(u"销售退货单"_s, AuditSalesReturn, ReverseSalesReturn,
                                  {subject::kReceivable, subject::kSalesReturnDiscountIncome, subject::kStock,
                                   subject::kRevenue, subject::kCostOfSales});
    salesReturn.auditFailure = text::kFailedNoStop;
    return {sale, salesReturn};
}

} // namespace kalvo::server::posting
