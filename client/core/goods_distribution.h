#pragma once
// The stock of one goods item store by store, as the detail kind
// "商品分布查询" shows it: the scratch table "readtemp" with `id` (the goods),
// `storename`, `kcnumber`, `cbjj` (the average cost kcmoney / kcnumber, cut
// to two decimals; NULL for no quantity) and `kcmoney`, one row per stock row
// and the total row "全部仓库合计："; and the kind's conditions in `readset`.

#include "client/core/detail_kinds.h"
#include "client/core/readtemp.h"

#include <QList>
#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
class RowSet;
} // namespace kalvo::db

namespace kalvo::client {

inline const QString kDistributionTotal = QStringLiteral("全部仓库合计：");

struct StockShare {
    qint64 goodsId = 0;
    QString storename;
    double kcnumber = 0;
    std::optional<double> cbjj;
    double kcmoney = 0;
    bool operator==(const StockShare &) const = default;
};

// The stock rows of `goodsId` with their store names.
QString GoodsDistributionSql(qint64 goodsId);
// One share per row of `stock` (read by GoodsDistributionSql), then the total.
QList<StockShare> GoodsDistribution(qint64 goodsId, const db::RowSet &stock);

// Makes "readtemp" anew in the scratch database and writes `shares` into it.
void WriteGoodsDistribution(db::Connection &scratch, const QList<StockShare> &shares);

// Clears the shown conditions of "商品分布查询" and sets its price basis
// ("价格方式") to "成本均价" and its goods ("商品全名") to `goodsName`.
void PresetGoodsDistribution(db::Connection &health, const QString &goodsName);

} // namespace kalvo::client
