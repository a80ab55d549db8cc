#pragma once
// The stock rows (`storegoods`) of every store and goods that is not a service
// item: made when goods or a store are added, so the pair always has its row.
// Both hold the stock rows' counter before they read the stores or the goods,
// so that goods and a store added at the same moment take turns and the later
// one sees the other.

#include <QtGlobal>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// One empty stock row of the new goods for every store.
void AddStockRowsForGoods(db::Connection &db, qint64 goodsId);
// One empty stock row of the new store for every goods that is not a service item.
void AddStockRowsForStore(db::Connection &db, qint64 storeId);

} // namespace kalvo::server
