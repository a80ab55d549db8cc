/*
 * Values goods and moves them on stock rows, keeping a row's quantity and value in step.
 * CostedIssue is the full issue path: it prices with AverageCost, moves the row, checks it and
 * sweeps what is left, while other callers combine the same steps themselves. Both stock checks
 * end in one refusal that names the goods and is skipped when the posting allows negative stock.
 */
#include "server/posting/stock_movements.h"

#include "common/quantity.h"
#include "platform/db/connection.h"
#include "server/transaction/refusal.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

struct Goods {
    QString name;
    double latestPrice = 0; // `jhprice`
};

Goods ReadGoods(Posting &posting, qint64 goodsId)
{
    const db::RowSet rows = posting.db().query(u"SELECT name, jhprice FROM goods WHERE id = ?"_s, {goodsId});
    // The default price of 0 for an unknown goods id makes AverageCost refuse it.
    if (rows.isEmpty())
        return {};
    return {rows.first().text(u"name"), rows.first().number(u"jhprice")};
}

// Refuses with the negative-stock text unless negative stock is allowed.
void RefuseNegativeStock(Posting &posting, const Record &row)
{
    if (!posting.negativeStockAllowed()) {
        Refuse(u"此操作后【%1】将会出现负库存，请先审核别的单据。"_s.arg(GoodsName(posting, row.integer(u"goodsid"))));
    }
}

} // namespace

Record &StockMovement(StockBook &store, qint64 goodsId, double dn, double dm)
{
    Record &row = store.require(goodsId);
    StockMovement(row, dn, dm);
    return row;
}

void StockMovement(Record &row, double dn, double dm)
{
    row.add(u"kcnumber", dn);
    row.add(u"kcmoney", dm);
}

double AverageCost(Posting &posting, const Record &row, double quantity, CostOrder order)
{
    const double number = row.number(u"kcnumber");
    const double money = row.number(u"kcmoney");
    const qint64 goodsId = row.integer(u"goodsid");
    if (money == 0 && number != 0)
        Refuse(u"请先用商品调价单调整【%1】的成本单价。"_s.arg(GoodsName(posting, goodsId)));
    double value = 0;
    if (number == 0) {
        const Goods goods = ReadGoods(posting, goodsId);
        if (!(goods.latestPrice > 0))
            Refuse(u"请先在物价管理中录入【%1】的最近进价。"_s.arg(goods.name));
        value = quantity * goods.latestPrice;
    } else if (QuantityAtPrecision(quantity) == number) {
        value = money; // all it holds: no last digit of a quotient left behind
    } else {
        value = order == CostOrder::QuotientFirst ? money / number * quantity : money * quantity / number;
    }
    // The answer is a magnitude whatever the sign of the quantity: -2 units at 5 give 10.
    // CostedIssue therefore applies the minus itself.
    return value < 0 ? -value : value;
}

double RemainderSweep(Record &row, double value)
{
    // Taking back 5 units at 50 from a row of 5 units worth 52 leaves 0 units and a value of 2;
    // the sweep then answers 52 and clears the row.
    if (row.number(u"kcnumber") == 0) {
        value += row.number(u"kcmoney");
        row.set(u"kcmoney", 0.0);
    }
    return value;
}

double CostedIssue(Posting &posting, Record &row, Record &line, double quantity, CostOrder order)
{
    // Pricing comes before the movement, which changes the quantity and value that the average is
    // taken from.
    double value = AverageCost(posting, row, quantity, order);
    StockMovement(row, -quantity, -value);
    // Checked before the sweep, which would set a negative value on an emptied row to 0 and hide
    // it from the check.
    NegativeStockCheck(posting, row);
    value = RemainderSweep(row, value);
    line.set(u"cknumber", quantity);
    line.set(u"ckmoney", value);
    return value;
}

void NegativeStockCheck(Posting &posting, const Record &row)
{
    if (row.number(u"kcnumber") < 0 || row.number(u"kcmoney") < 0)
        RefuseNegativeStock(posting, row);
}

void PositiveStockCheck(Posting &posting, const Record &row)
{
    if (!(row.number(u"kcnumber") > 0) || row.number(u"kcmoney") < 0)
        RefuseNegativeStock(posting, row);
}

QString GoodsName(Posting &posting, qint64 goodsId)
{
    return ReadGoods(posting, goodsId).name;
}

} // namespace kalvo::server::posting
