/*
 * Shows how the stock of one goods item is spread over the stores. The SQL text is run by the
 * caller, whose rows GoodsDistribution turns into shares with a total at the end;
 * WriteGoodsDistribution then puts them into the scratch table of the kind kGoodsByStore.
 */
#include "client/core/goods_distribution.h"

#include "common/decimal_text.h"
#include "platform/db/column.h"
#include "platform/db/row_set.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Without a quantity there is no average, which is stored as a null.
std::optional<double> AverageCost(double quantity, double amount)
{
    return quantity == 0 ? std::nullopt : std::optional(CutToDecimals(amount / quantity, 2));
}

} // namespace

QString GoodsDistributionSql(qint64 goodsId)
{
    return u"select goodsid,store.name as storename,kcnumber,kcmoney from storegoods,store "
           u"where storegoods.storeid=store.id and goodsid=%1"_s.arg(goodsId);
}

QList<StockShare> GoodsDistribution(qint64 goodsId, const db::RowSet &stock)
{
    QList<StockShare> shares;
    double quantity = 0, amount = 0;
    for (const db::Row &row : stock) {
        const double kcnumber = row.number(u"kcnumber"), kcmoney = row.number(u"kcmoney");
        shares.append(
            {row.integer(u"goodsid"), row.text(u"storename"), kcnumber, AverageCost(kcnumber, kcmoney), kcmoney});
        quantity += kcnumber;
        amount += kcmoney;
    }
    // The total's average comes from the sums: 2 pieces for 10 and 8 for 60 give 7, not the mean
    // of 5 and 7.5. Without stock rows this is the only share.
    shares.append({goodsId, kDistributionTotal, quantity, AverageCost(quantity, amount), amount});
    return shares;
}

void WriteGoodsDistribution(db::Connection &scratch, const QList<StockShare> &shares)
{
    QList<QVariantList> rows;
    // The cells follow the column order of the kind's `readTemp`.
    for (const StockShare &share : shares)
        rows.append({share.goodsId, share.storename, share.kcnumber,
                     share.cbjj ? QVariant(*share.cbjj) : db::NullOf(db::ColumnType::Float), share.kcmoney});
    FillReadTemp(scratch, *ReadTempLayout(dkind::kGoodsByStore), rows);
}

void PresetGoodsDistribution(db::Connection &health, const QString &goodsName)
{
    WriteConditionContents(health, dkind::kGoodsByStore, {{u"价格方式"_s, u"成本均价"_s}, {u"商品全名"_s, goodsName}},
                           OtherConditions::Cleared);
}

} // namespace kalvo::client
