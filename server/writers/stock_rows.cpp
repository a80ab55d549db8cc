#include "server/writers/stock_rows.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

namespace kalvo::server {
namespace {

void AddStockRow(db::Connection &db, qint64 storeId, qint64 goodsId)
{
    db.execute(QStringLiteral("INSERT INTO storegoods (id, storeid, goodsid, qckcnumber, kcnumber, qckcmoney, kcmoney, "
                              "reallynumber, ifcheck) VALUES (?, ?, ?, 0, 0, 0, 0, 0, ' ')"),
               {db::NextTableId(db, QStringLiteral("storegoods")), storeId, goodsId});
}

} // namespace

void AddStockRowsForGoods(db::Connection &db, qint64 goodsId)
{
    for (const db::Row &store : db.query(QStringLiteral("SELECT id FROM store ORDER BY id")))
        AddStockRow(db, store.integer(0), goodsId);
}

void AddStockRowsForStore(db::Connection &db, qint64 storeId)
{
    const db::RowSet goods = db.query(
        QStringLiteral("SELECT id FROM goods WHERE class IS NULL OR class NOT LIKE ? ORDER BY id"),
        {QStringLiteral("/服务项目%")});
    for (const db::Row &row : goods)
        AddStockRow(db, storeId, row.integer(0));
}

} // namespace kalvo::server
