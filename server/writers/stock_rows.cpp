/*
 * Fills in the store and goods pairs that a new goods or a new store brings, one zero-quantity row
 * per pair. Neither method opens a transaction, so the caller's must cover both the new record and
 * these rows. The counter is held before the other side is read; reading first could miss a record
 * being added at that moment.
 */
#include "server/writers/stock_rows.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kStockRows = u"storegoods"_s;

void AddStockRow(db::Connection &db, qint64 storeId, qint64 goodsId)
{
    db.execute(u"INSERT INTO storegoods (id, storeid, goodsid, qckcnumber, kcnumber, qckcmoney, kcmoney, "
               "reallynumber, ifcheck) VALUES (?, ?, ?, 0, 0, 0, 0, 0, ' ')"_s,
               {db::NextTableId(db, kStockRows), storeId, goodsId});
}

} // namespace

void AddStockRowsForGoods(db::Connection &db, qint64 goodsId)
{
    db::HoldTableCounter(db, kStockRows);
    for (const db::Row &store : db.query(u"SELECT id FROM store ORDER BY id"_s))
        AddStockRow(db, store.integer(0), goodsId);
}

void AddStockRowsForStore(db::Connection &db, qint64 storeId)
{
    db::HoldTableCounter(db, kStockRows);
    // The NULL test is needed because NOT LIKE yields NULL for a missing class, which would leave
    // unclassified goods without a stock row.
    const db::RowSet goods =
        db.query(u"SELECT id FROM goods WHERE class IS NULL OR class NOT LIKE ? ORDER BY id"_s, {u"/服务项目%"_s});
    for (const db::Row &row : goods)
        AddStockRow(db, storeId, row.integer(0));
}

} // namespace kalvo::server
