/*
 * Works out how the stock of one goods item is spread over the stores and keeps the result in a
 * scratch table. The rows of GoodsDistributionSql go through GoodsDistribution, which adds
 * averages and a total, and WriteGoodsDistribution stores them until DropReadTemp removes the
 * table. PresetGoodsDistribution stands apart and sets query conditions through another
 * connection.
 */
#include "client/shell/goods_distribution.h"

#include "common/decimal_text.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

std::optional<double> AverageCost(double quantity, double amount)
{
    // A quantity of zero has no average; the empty result avoids the division and is written as
    // NULL. An amount of 10 for 4 pieces gives 2.5.
    return quantity == 0 ? std::nullopt : std::optional(CutToDecimals(amount / quantity, 2));
}

db::TableDef ReadTempTable()
{
    return {kReadTemp,
            {{u"id"_s, db::ColumnType::Integer},
             {u"storename"_s, db::ColumnType::Text, 50},
             {u"kcnumber"_s, db::ColumnType::Float},
             {u"cbjj"_s, db::ColumnType::Float},
             {u"kcmoney"_s, db::ColumnType::Float}}};
}

} // namespace

QString GoodsDistributionSql(qint64 goodsId)
{
    // The id is an integer, so it can go into the text without quoting. The join leaves out stock
    // rows whose store is missing from the store table.
    return u"select goodsid,store.name as storename,kcnumber,kcmoney from storegoods,store "
           u"where storegoods.storeid=store.id and goodsid=%1"_s.arg(goodsId);
}

QList<StockShare> GoodsDistribution(qint64 goodsId, const db::RowSet &stock)
{
    QList<StockShare> shares;
    double quantity = 0, amount = 0;
    for (const db::Row &row : stock) {
        const double kcnumber = row.number(u"kcnumber"), kcmoney = row.number(u"kcmoney");
        shares.append({row.integer(u"goodsid"), row.text(u"storename"), kcnumber, AverageCost(kcnumber, kcmoney),
                       kcmoney});
        quantity += kcnumber;
        amount += kcmoney;
    }
    // The total's average comes from the sums, not from the stores' averages: 10 pieces for 20 and
    // 30 pieces for 120 give 140 / 40 = 3.5, where the mean of 2 and 4 would be 3. With no stock
    // rows the list still holds this line, with zeros and no average.
    shares.append({goodsId, kDistributionTotal, quantity, AverageCost(quantity, amount), amount});
    return shares;
}

void WriteGoodsDistribution(db::Connection &scratch, const QList<StockShare> &shares)
{
    db::Transaction transaction(scratch);
    // A table left from an earlier run is dropped first, so the new one holds these shares alone.
    scratch.executeDirect(u"DROP TABLE IF EXISTS %1"_s.arg(kReadTemp));
    scratch.executeDirect(db::CreateTableStatement(ReadTempTable(), scratch.engine()));
    for (const StockShare &share : shares)
        scratch.execute(u"INSERT INTO readtemp (id, storename, kcnumber, cbjj, kcmoney) VALUES (?, ?, ?, ?, ?)"_s,
                        {share.goodsId, share.storename, share.kcnumber,
                         share.cbjj ? QVariant(*share.cbjj) : db::NullOf(db::ColumnType::Float), share.kcmoney});
    transaction.commit();
    scratch.forgetSchema();
}

void DropReadTemp(db::Connection &scratch)
{
    scratch.executeDirect(u"DROP TABLE IF EXISTS %1"_s.arg(kReadTemp));
    scratch.forgetSchema();
}

void PresetGoodsDistribution(db::Connection &health, const QString &goodsName)
{
    const QString conditions = u"UPDATE readset SET content = ? WHERE rname = ? AND setname = '查询条件' "
                               u"AND ifr = 'true'"_s;
    db::Transaction transaction(health);
    // The general update has to come first: it resets the content of all matching conditions,
    // including the two filled next. The added cfname tests contain no placeholder, so the
    // parameters stay content, then rname.
    health.execute(conditions, {QString(), kGoodsDistributionKind});
    health.execute(conditions + u" AND cfname = '价格方式'"_s, {u"成本均价"_s, kGoodsDistributionKind});
    health.execute(conditions + u" AND cfname = '商品全名'"_s, {goodsName, kGoodsDistributionKind});
    transaction.commit();
}

} // namespace kalvo::client
