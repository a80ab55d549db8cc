// Goods lent to a partner and goods borrowed from one, each on its side of
// the partner's lending rows. Lent out (`jcnumber`/`jcmoney`, 借出商品):
// 借出单 (the goods leave the sending store at average cost), 借出还回单
// (they come back into the receiving store at the balance's average value)
// and 借转销售单 (the partner keeps them: the balance falls at its average
// value and the document is booked as a sale whose cost comes off 借出商品).
// Borrowed in (`jjnumber`/`jjmoney`, 借进商品): 借进单 (the goods enter the
// receiving store at its own average cost), 借进还出单 (they leave the
// sending store at the balance's average value) and 借进转进货单 (the shop
// keeps them: the document is booked as a purchase, the borrowed value above
// the purchase amount on 借转进货结算与成本差). The sides mirror each other
// with their differences kept: 借进单 checks its incoming row for negative
// stock and 借进还出单 never checks; the borrowed value settled is made
// positive, the lent one is not. The audit and the reversal of a kind share
// its booking.

#include "common/system_subjects.h"
#include "server/posting/block_checks.h"
#include "server/posting/lending_movements.h"
#include "server/posting/posting_families.h"
#include "server/posting/stock_movements.h"
#include "server/posting/subject_movement.h"
#include "server/posting/trade_bookings.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// The checks of a lending document that moves stock, in their order: its store, its partner, its
// lines. Answers the stock rows of its store.
StockBook &RequireLendingDocument(Posting &posting, QStringView storeColumn, const QString &emptyStore,
                                  const QString &noLines)
{
    RequireReference(posting.header(), storeColumn, emptyStore);
    RequireReference(posting.header(), u"customerid", text::kEnterPartner);
    RequireLines(posting, noLines);
    return posting.stock(storeColumn);
}

// Goods worth `total` went out on loan or came in on loan (`sign` +1), or went back (-1): the
// lending subject of the side moves with the sign, stock against it when lent out, with it when
// borrowed in.
void BookLendingGoods(Posting &posting, LendingSide side, double sign, double total)
{
    if (total == 0)
        return;
    const bool lent = side == LendingSide::LentOut;
    const double stockSign = lent ? -sign : sign;
    SubjectMovement(posting, lent ? subject::kLentGoods : subject::kBorrowedGoods, sign * total, Toward(sign, total));
    SubjectMovement(posting, subject::kStock, stockSign * total, Toward(stockSign, total));
}

// Goods going out on loan or coming in on loan: each line's goods move in the store at the value
// `moveStock(line, quantity)` answers, which the side's balance takes on as the line's increase
// (`zj…`); then the total is booked.
template <class MoveStock>
void OpenLoans(Posting &posting, LendingSide side, const MoveStock &moveStock)
{
    LendingBook lending(posting, side);
    double total = 0;
    for (Record *line : posting.lines()) {
        const double quantity = line->number(u"number");
        const double value = moveStock(*line, quantity);
        line->set(u"zjnumber", quantity);
        line->set(u"zjmoney", value);
        total += value;
        LendingMovement(lending, *line, quantity, value, true);
    }
    BookLendingGoods(posting, side, 1, total);
}

void AuditLending(Posting &posting)
{
    StockBook &store = RequireLendingDocument(posting, u"chstoreid", text::kEnterSendingStore, u"请录入借出的商品。"_s);
    OpenLoans(posting, LendingSide::LentOut, [&](Record &line, double quantity) {
        return CostedIssue(posting, store.require(line.integer(u"goodsid")), line, quantity);
    });
}

// The goods come back into stock even when the lending row has gone.
void ReverseLending(Posting &posting)
{
    StockBook &store = posting.stock(u"chstoreid");
    LendingBook lending(posting, LendingSide::LentOut);
    double total = 0;
    for (const Record *line : posting.lines()) {
        NegativeStockCheck(posting, StockMovement(store, line->integer(u"goodsid"), line->number(u"cknumber"),
                                                  line->number(u"ckmoney")));
        total += line->number(u"ckmoney");
        LendingMovement(lending, *line, -line->number(u"cknumber"), -line->number(u"ckmoney"), false);
    }
    BookLendingGoods(posting, LendingSide::LentOut, 1, total);
}

// A return of the goods to their owner: each line's goods move at the average value of the
// side's balance, which falls by that value and keeps what its division leaves. Lent goods come
// back into the store (`rk…`); borrowed goods go back out of it (`ck…`), a row they empty handing
// its remaining value to them, and the store may go below zero whatever the negative-stock
// setting says. Then the total going back is booked.
void ReturnLoans(Posting &posting, StockBook &store, LendingSide side, const QString &beyondBalance)
{
    LendingBook lending(posting, side);
    const bool comingBack = side == LendingSide::LentOut;
    double total = 0;
    for (Record *line : posting.lines()) {
        Record &row = store.require(line->integer(u"goodsid"));
        const double quantity = line->number(u"number");
        double value = LendingValue(lending, LendingBalanceCheck(lending, *line, beyondBalance), quantity);
        if (comingBack) {
            StockMovement(row, quantity, value);
            line->set(u"rknumber", quantity);
            line->set(u"rkmoney", value);
        } else {
            StockMovement(row, -quantity, -value);
            value = RemainderSweep(row, value);
            line->set(u"cknumber", quantity);
            line->set(u"ckmoney", value);
        }
        line->set(u"jsnumber", quantity);
        line->set(u"jsmoney", value);
        total += value;
        LendingMovement(lending, *line, -quantity, -value, false);
    }
    BookLendingGoods(posting, side, -1, total);
}

// Undoes a return: lent goods leave the store again (a row they empty handing its remaining value
// back to the balance), borrowed goods come back into it. A line whose lending row has gone
// changes nothing. Then the total is booked with the return's sign.
void UndoReturns(Posting &posting, StockBook &store, LendingSide side)
{
    LendingBook lending(posting, side);
    const bool comingBack = side == LendingSide::LentOut;
    double total = 0;
    for (const Record *line : posting.lines()) {
        Record &row = store.require(line->integer(u"goodsid"));
        if (!lending.find(line->integer(u"goodsid")))
            continue;
        const double quantity = line->number(comingBack ? u"rknumber" : u"cknumber");
        const double money = line->number(comingBack ? u"rkmoney" : u"ckmoney");
        double value = money;
        if (comingBack) {
            StockMovement(row, -quantity, -money);
            NegativeStockCheck(posting, row);
            value = RemainderSweep(row, money);
        } else {
            StockMovement(row, quantity, money);
        }
        total += value;
        LendingMovement(lending, *line, quantity, value, false);
    }
    BookLendingGoods(posting, side, -1, total);
}

void AuditLendingReturn(Posting &posting)
{
    StockBook &store =
        RequireLendingDocument(posting, u"jhstoreid", text::kEnterReceivingStore, u"请录入借出还回的商品。"_s);
    ReturnLoans(posting, store, LendingSide::LentOut, u"还回数量大于借出数量。"_s);
}

void ReverseLendingReturn(Posting &posting)
{
    UndoReturns(posting, posting.stock(u"jhstoreid"), LendingSide::LentOut);
}

void AuditLendingSale(Posting &posting)
{
    RequireReference(posting.header(), u"customerid", text::kEnterPartner);
    RequireLines(posting, u"请录入借转销售的商品。"_s);
    LendingBook lending(posting, LendingSide::LentOut);
    SaleTotals totals;
    for (Record *line : posting.lines()) {
        const double quantity = line->number(u"number");
        Record &row = LendingBalanceCheck(lending, *line, u"结算数量大于借出数量。"_s);
        const double cost = LendingSettlement(lending, row, quantity, LendingValue(lending, row, quantity));
        line->set(u"jsnumber", quantity);
        line->set(u"jsmoney", cost);
        line->set(u"ml", line->number(u"je") - cost);
        totals.cost += cost;
        totals.revenue += line->number(u"je");
    }
    BookSale(posting, totals, subject::kLentGoods, text::kPartnerMissing);
}

// A line whose lending row has gone gets no balance and no cost back; its amount still counts.
void ReverseLendingSale(Posting &posting)
{
    LendingBook lending(posting, LendingSide::LentOut);
    SaleTotals totals;
    for (const Record *line : posting.lines()) {
        if (Record *row = lending.find(line->integer(u"goodsid"))) {
            lending.move(*row, line->number(u"jsnumber"), line->number(u"jsmoney"));
            totals.cost += line->number(u"jsmoney");
        }
        totals.revenue += line->number(u"je");
    }
    BookSale(posting, totals, subject::kLentGoods, text::kPartnerMissing);
}

void AuditBorrowing(Posting &posting)
{
    StockBook &store = RequireLendingDocument(posting, u"jhstoreid", text::kEnterReceivingStore, u"请录入借进商品。"_s);
    OpenLoans(posting, LendingSide::BorrowedIn, [&](Record &line, double quantity) {
        Record &row = store.require(line.integer(u"goodsid"));
        const double value = AverageCost(posting, row, quantity);
        StockMovement(row, quantity, value);
        NegativeStockCheck(posting, row);
        line.set(u"rknumber", quantity);
        line.set(u"rkmoney", value);
        return value;
    });
}

// The goods leave stock even when the lending row has gone; a stock row emptied by it hands its
// remaining value to the total and to the balance.
void ReverseBorrowing(Posting &posting)
{
    StockBook &store = posting.stock(u"jhstoreid");
    LendingBook lending(posting, LendingSide::BorrowedIn);
    double total = 0;
    for (const Record *line : posting.lines()) {
        Record &row =
            StockMovement(store, line->integer(u"goodsid"), -line->number(u"rknumber"), -line->number(u"rkmoney"));
        NegativeStockCheck(posting, row);
        const double value = RemainderSweep(row, line->number(u"rkmoney"));
        total += value;
        LendingMovement(lending, *line, -line->number(u"rknumber"), -value, false);
    }
    BookLendingGoods(posting, LendingSide::BorrowedIn, 1, total);
}

void AuditBorrowingReturn(Posting &posting)
{
    StockBook &store =
        RequireLendingDocument(posting, u"chstoreid", text::kEnterSendingStore, u"请录入借进还出的商品。"_s);
    ReturnLoans(posting, store, LendingSide::BorrowedIn, u"还出数量大于借进数量。"_s);
}

void ReverseBorrowingReturn(Posting &posting)
{
    UndoReturns(posting, posting.stock(u"chstoreid"), LendingSide::BorrowedIn);
}

// What a purchase of borrowed goods moved.
struct BorrowedPurchase {
    double cost = 0;       // the borrowed value settled off the balance
    double purchase = 0;   // the lines' amounts
    double difference = 0; // the lines' borrowed values above their amounts

    void addLine(const Record &line, double value)
    {
        difference = (value + difference) - line.number(u"je");
        purchase += line.number(u"je");
    }
};

void BookBorrowedPurchase(Posting &posting, const BorrowedPurchase &totals, const QString &missingPartner)
{
    BookPurchaseSettlement(posting, totals.purchase, missingPartner, Increase);
    if (totals.cost != 0)
        SubjectMovement(posting, subject::kBorrowedGoods, -totals.cost, Decrease(totals.cost));
    if (totals.difference != 0)
        SubjectMovement(posting, subject::kBorrowedSettlementDifference, totals.difference, BySign(totals.difference));
}

void AuditBorrowedPurchase(Posting &posting)
{
    RequireReference(posting.header(), u"customerid", text::kEnterPartner);
    RequireLines(posting, u"请录入借进转进货的商品。"_s);
    LendingBook lending(posting, LendingSide::BorrowedIn);
    BorrowedPurchase totals;
    for (Record *line : posting.lines()) {
        const double quantity = line->number(u"number");
        Record &row = LendingBalanceCheck(lending, *line, u"结算数量大于借进数量。"_s);
        const double value = LendingSettlement(lending, row, quantity, std::abs(LendingValue(lending, row, quantity)));
        line->set(u"jsnumber", quantity);
        line->set(u"jsmoney", value);
        totals.cost += value;
        totals.addLine(*line, value);
    }
    BookBorrowedPurchase(posting, totals, text::kPartnerMissing);
}

// A line whose lending row has gone gets no balance and no cost back; its amounts still count in
// the difference and the purchase total.
void ReverseBorrowedPurchase(Posting &posting)
{
    LendingBook lending(posting, LendingSide::BorrowedIn);
    BorrowedPurchase totals;
    for (const Record *line : posting.lines()) {
        const double value = line->number(u"jsmoney");
        if (Record *row = lending.find(line->integer(u"goodsid"))) {
            lending.move(*row, line->number(u"number"), value);
            totals.cost += value;
        }
        totals.addLine(*line, value);
    }
    BookBorrowedPurchase(posting, totals, text::kPartnerMissingOnReversal);
}

} // namespace

QList<KindBlocks> LendingKinds()
{
    const QStringList lentGoods = {subject::kLentGoods, subject::kStock};
    const QStringList borrowedGoods = {subject::kBorrowedGoods, subject::kStock};
    return {Kind(u"借出单"_s, AuditLending, ReverseLending, lentGoods),
            Kind(u"借出还回单"_s, AuditLendingReturn, ReverseLendingReturn, lentGoods),
            Kind(u"借转销售单"_s, AuditLendingSale, ReverseLendingSale,
                 {subject::kReceivable, subject::kSaleDiscountLoss, subject::kLentGoods, subject::kRevenue,
                  subject::kCostOfSales}),
            Kind(u"借进单"_s, AuditBorrowing, ReverseBorrowing, borrowedGoods),
            Kind(u"借进还出单"_s, AuditBorrowingReturn, ReverseBorrowingReturn, borrowedGoods),
            Kind(u"借进转进货单"_s, AuditBorrowedPurchase, ReverseBorrowedPurchase,
                 {subject::kPayable, subject::kPurchaseDiscountIncome, subject::kBorrowedGoods,
                  subject::kBorrowedSettlementDifference})};
}

} // namespace kalvo::server::posting
