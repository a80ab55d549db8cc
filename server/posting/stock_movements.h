#pragma once
// The posting steps on stock rows (`storegoods`): a row's quantity and value
// move together; goods that leave a store are valued at the row's average
// cost; an emptied row hands the value left in it to the goods leaving.
// Quantities are held to their decimals (common/quantity.h) as they move, so
// a row that shows 0 holds 0.

#include "server/posting/posting.h"

namespace kalvo::server::posting {

// Finds the goods' row in `store` (refusal when missing) and moves it by `dn` units and `dm` value.
Record &StockMovement(StockBook &store, qint64 goodsId, double dn, double dm);
// Moves a found row.
void StockMovement(Record &row, double dn, double dm);

// How the average cost of `quantity` units is worked out; the last digits of the value depend on it.
enum class CostOrder {
    QuotientFirst, // (kcmoney / kcnumber) * quantity
    ProductFirst,  // (kcmoney * quantity) / kcnumber: the store transfers
};

// The value of `quantity` units at the row's average cost (before the row changes), the whole
// value for the whole quantity, or at the goods' latest purchase price when the row holds no
// quantity; never negative. Refuses a row that has quantity without value, and a price that is
// not above 0.
double AverageCost(Posting &posting, const Record &row, double quantity, CostOrder order = CostOrder::QuotientFirst);

// A row left without quantity keeps no value: its value is added to `value`, which is answered.
double RemainderSweep(Record &row, double value);

// Issues `quantity` units of the line's goods from the row at cost: AverageCost, the movement,
// NegativeStockCheck, RemainderSweep; the line gets `cknumber` and `ckmoney`. Answers the value.
double CostedIssue(Posting &posting, Record &row, Record &line, double quantity,
                   CostOrder order = CostOrder::QuotientFirst);

// Refuses a row that went below zero in quantity or value, unless negative stock is allowed.
void NegativeStockCheck(Posting &posting, const Record &row);
// The same, refusing a row left without quantity too.
void PositiveStockCheck(Posting &posting, const Record &row);

// The goods' name, for a refusal.
QString GoodsName(Posting &posting, qint64 goodsId);

} // namespace kalvo::server::posting
