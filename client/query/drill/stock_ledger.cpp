/*
 * Builds the SQL for the stock movements of a goods item or class and turns the rows read into
 * ledger lines with a running quantity and amount. StockLedger gets the opening balance first,
 * then opens the movements and hands both to StockLedgerRows. The same helpers write the item and
 * store conditions of the opening and of the movements, so both cover the same goods and stores.
 * The queries run one after another on one data set.
 */
#include "client/query/drill/stock_ledger.h"

#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

QString ItemCondition(const StockLedgerItem &item)
{
    if (item.goodsId)
        return u"goods.id="_s + QString::number(*item.goodsId);
    // The slash before the wildcard keeps siblings out: "/A" takes in "/A/B" but not "/AB". Both
    // values go into one arg call, so a "%1" inside a class path is not filled in again.
    return u"(goods.class=%1 or goods.class like %2)"_s.arg(SqlText(item.classPath), SqlText(item.classPath + u"/%"_s));
}

QString StoreCondition(const StockLedgerItem &item)
{
    // Brings its own leading "and", and needs `store` in the query's from list.
    return item.store.isEmpty() ? QString() : u" and store.name="_s + SqlText(item.store);
}

QString LinesOfItem(const StockLedgerItem &item)
{
    // Starts without "where" or "and"; the query must name maincheck, detailcheck and goods in its
    // from list.
    return u"maincheck.id=detailcheck.checkid and detailcheck.goodsid=goods.id and "_s + ItemCondition(item) +
           u" and "_s + CountedDocuments();
}

// What the movements before the period add: at store S its own side of each
// line, at every store all that came in and went out.
QString EarlierMovementsSql(const StockLedgerItem &item, const LedgerPeriod &period)
{
    // No join with `store` here: it would give a transfer line once per store it touches, and
    // these plain sums would count it twice.
    if (item.store.isEmpty())
        return u"select sum(detailcheck.rknumber),sum(detailcheck.rkmoney),sum(detailcheck.cknumber),"
               u"sum(detailcheck.ckmoney) from maincheck,detailcheck,goods where "_s +
               LinesOfItem(item) + u" and "_s + BeforePeriod(period);
    // For 5 pieces moved from A to B, the sums at A get 0 in and 5 out, those at B 5 in and 0 out.
    // A NULL figure counts as 0.
    const QString side = u"sum(case when maincheck.%1=store.id then coalesce(detailcheck.%2,0) else 0 end)"_s;
    return u"select %1,%2,%3,%4 from maincheck,detailcheck,store,goods where "_s.arg(
               side.arg(u"jhstoreid"_s, u"rknumber"_s), side.arg(u"jhstoreid"_s, u"rkmoney"_s),
               side.arg(u"chstoreid"_s, u"cknumber"_s), side.arg(u"chstoreid"_s, u"ckmoney"_s)) +
           LinesOfItem(item) + u" and (maincheck.jhstoreid=store.id or maincheck.chstoreid=store.id)"_s +
           StoreCondition(item) + u" and "_s + BeforePeriod(period);
}

// Money alone is enough, so a line that changes the amount but not the quantity stays in the
// ledger.
bool Moved(double number, double money)
{
    return number != 0 || money != 0;
}

} // namespace

StockBalance StockOpening(ClientDataSet &set, const StockLedgerItem &item, const LedgerPeriod &period)
{
    const QList<double> stored =
        ReadSums(set,
                 u"select sum(storegoods.qckcnumber),sum(storegoods.qckcmoney) from storegoods,store,goods where "
                 u"storegoods.storeid=store.id and storegoods.goodsid=goods.id and "_s +
                     ItemCondition(item) + StoreCondition(item),
                 2);
    const QList<double> earlier = ReadSums(set, EarlierMovementsSql(item, period), 4);
    // Both queries give quantity before money, the second one in before out. Stored 10, earlier 4
    // in and 6 out make an opening quantity of 8.
    return {stored[0] + earlier[0] - earlier[2], stored[1] + earlier[1] - earlier[3]};
}

// The join with `store` yields a row for each store a line touches, or one row with both flags at
// 1 when its in and out store are the same. StockLedgerRows looks the fields up by these names,
// and its running balance relies on the sort order.
QString StockMovementsSql(const StockLedgerItem &item, const LedgerPeriod &period)
{
    return u"select maincheck.id as id,maincheck.rq,maincheck.djtype,store.name as storename,maincheck.number,"
           u"maincheck.description,detailcheck.rknumber,detailcheck.rkmoney,detailcheck.cknumber,detailcheck.ckmoney,"
           u"case when maincheck.jhstoreid=store.id then 1 else 0 end as atin,"
           u"case when maincheck.chstoreid=store.id then 1 else 0 end as atout from maincheck,detailcheck,store,goods "
           u"where "_s +
           LinesOfItem(item) + u" and (maincheck.jhstoreid=store.id or maincheck.chstoreid=store.id)"_s +
           StoreCondition(item) + u" and "_s + InPeriod(period) + u" order by maincheck.rq,maincheck.id"_s;
}

QList<QVariantList> StockLedgerRows(const db::RowSet &movements, StockBalance opening)
{
    // The fields by place, looked up once for all the rows.
    const auto place = [&movements](QStringView name) { return movements.columnIndex(name); };
    const qsizetype id = place(u"id"), date = place(u"rq"), kindField = place(u"djtype"), number = place(u"number"),
                    description = place(u"description"), storeName = place(u"storename"), atIn = place(u"atin"),
                    atOut = place(u"atout"), inNumber = place(u"rknumber"), inMoney = place(u"rkmoney"),
                    outNumber = place(u"cknumber"), outMoney = place(u"ckmoney");
    QList<QVariantList> rows;
    rows.reserve(movements.size());
    StockBalance running = opening;
    for (const db::Row &line : movements) {
        const double rkNumber = line.number(inNumber), rkMoney = line.number(inMoney);
        const double ckNumber = line.number(outNumber), ckMoney = line.number(outMoney);
        // Such a line would leave the running balance as it is, so skipping it does not disturb
        // the later rows.
        if (!Moved(rkNumber, rkMoney) && !Moved(ckNumber, ckMoney))
            continue;
        const QString kind = line.text(kindField);
        bool in = Moved(rkNumber, rkMoney);
        bool out = Moved(ckNumber, ckMoney);
        // These lines come once per store, so the row's store decides which side counts, not the
        // figures. With 5 moved from A to B and every store shown, A's row takes 5 off and B's
        // adds 5, which leaves the total unchanged.
        if (KindNamed(kind).bothWays) {
            in = line.integer(atIn) == 1;
            out = line.integer(atOut) == 1;
        }
        if (in) {
            running.number += rkNumber;
            running.money += rkMoney;
        }
        if (out) {
            running.number -= ckNumber;
            running.money -= ckMoney;
        }
        // A side that does not count gives an empty value instead of 0.
        const auto taken = [](bool side, double value) { return side ? QVariant(value) : QVariant(); };
        rows << QVariantList{line.value(id),      line.value(date),        kind,
                             line.value(number),  line.value(description), line.value(storeName),
                             taken(in, rkNumber), taken(in, rkMoney),      taken(out, ckNumber),
                             taken(out, ckMoney), running.number,          running.money};
    }
    return rows;
}

Ledger StockLedger(ClientDataSet &set, const StockLedgerItem &item, const LedgerPeriod &period)
{
    const StockBalance opening = StockOpening(set, item, period);
    Ledger ledger;
    ledger.conditions = {{u"此前库存余量"_s, BalanceText(opening.number)},
                         {u"此前库存余额"_s, BalanceText(opening.money)}};
    ledger.conditions += PeriodContents(period);
    // Opened last, because the rows are taken from `set` right after and the opening's queries use
    // the same set.
    set.open(StockMovementsSql(item, period));
    ledger.rows = StockLedgerRows(set.rows(), opening);
    return ledger;
}

} // namespace kalvo::client
