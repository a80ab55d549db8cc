#pragma once
// The stock ledger of 库存查询 and 进销存变动表: a goods item (or a goods class
// with its subclasses) at one store or at all, its balance before the period
// from server sums, then every document line of the period that moved it, in
// date and document order, with the running quantity and amount.
//
// A transfer or assembly line comes once per store it touches and shows that
// store's side (the read tells whether the row's store is the line's in
// store, "atin", or its out store, "atout"); any other line shows what it
// took in and out. A line of four zeros is left out.

#include "client/query/drill/ledger_frame.h"

#include <QString>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

struct StockLedgerItem {
    std::optional<qint64> goodsId; // a row per item
    QString classPath;             // a row per class
    QString store;                 // S; empty: every store
};

struct StockBalance {
    double number = 0;
    double money = 0;
};

StockBalance StockOpening(ClientDataSet &set, const StockLedgerItem &item, const LedgerPeriod &period);
QString StockMovementsSql(const StockLedgerItem &item, const LedgerPeriod &period);
// The readtemp rows of the movements `StockMovementsSql` read, from `opening` on.
QList<QVariantList> StockLedgerRows(const db::RowSet &movements, StockBalance opening);

// The whole ledger: the opening rows of the conditions and readtemp's rows.
Ledger StockLedger(ClientDataSet &set, const StockLedgerItem &item, const LedgerPeriod &period);

} // namespace kalvo::client
