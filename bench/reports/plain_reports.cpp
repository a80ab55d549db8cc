/*
 * Builds the SQL text of three reports by name and runs nothing itself. The two per-store builders
 * share SumsPerStore, which gives one column per store in the order of the ids. The two statements
 * over sales share kSold, so both count the same kinds of document.
 */
#include "bench/reports/plain_reports.h"

#include "bench/posting/bench_shop.h"
#include "bench/reports/report_books.h"

#include <QByteArrayList>

namespace kalvo::bench {
namespace {

// Holds no leading "where", so that a builder can put it behind its own and add a date limit after
// it.
const QByteArray kSold = "maincheck.ifcheck='true' and maincheck.ifrollback='false'"
                         " and maincheck.djtype in ('零售单','批发单','销售退货单','借转销售单')";

QByteArray Dated(const QString &day)
{
    return "'" + day.toUtf8() + "'";
}

// "sum(case when store.id=<id> then <quantity> end)" for each store.
QByteArray SumsPerStore(const QByteArray &quantity, const QList<qint64> &storeIds)
{
    // Without an else branch, a store that has no rows for a goods item gives NULL, not 0. The
    // callers write a comma before the sums, so storeIds must not be empty.
    QByteArrayList sums;
    for (const qint64 id : storeIds)
        sums << "sum(case when store.id=" + QByteArray::number(id) + " then " + quantity + " end)";
    return sums.join(',');
}

// 商品销售分布: the year's sales of each goods per store.
QByteArray SalesPerStore(const QList<qint64> &storeIds)
{
    return "select goods.id,goods.number,goods.name," + SumsPerStore("detailcheck.number", storeIds) +
           " from maincheck join detailcheck on detailcheck.checkid=maincheck.id"
           " join goods on goods.id=detailcheck.goodsid"
           " join store on (store.id=maincheck.jhstoreid or store.id=maincheck.chstoreid)"
           " where " +
           kSold + " and maincheck.rq between " + Dated(kReportsYearStart) + " and " + Dated(kBenchDate) +
           " group by goods.id,goods.number,goods.name order by goods.id";
}

// 商品库存分布: the stock of each goods per store.
QByteArray StockPerStore(const QList<qint64> &storeIds)
{
    return "select goods.id,goods.number,goods.name," + SumsPerStore("storegoods.kcnumber", storeIds) +
           " from storegoods join goods on goods.id=storegoods.goodsid join store on store.id=storegoods.storeid"
           " group by goods.id,goods.number,goods.name order by goods.id";
}

// 平均可销天数: the stock of each goods with its sales up to the benchmark's date.
QByteArray StockAndSales()
{
    // Stock and sales are each summed per goods before the join, since joining raw rows would
    // repeat a stock row for each sale line. The left join keeps unsold goods, with a NULL
    // xsnumber.
    return "select goods.id,goods.number,goods.name,stock.kcnumber,sold.xsnumber from goods"
           " join (select storegoods.goodsid,sum(storegoods.kcnumber) as kcnumber from storegoods"
           " join store on store.id=storegoods.storeid group by storegoods.goodsid) stock on stock.goodsid=goods.id"
           " left join (select detailcheck.goodsid,sum(detailcheck.number) as xsnumber from maincheck"
           " join detailcheck on detailcheck.checkid=maincheck.id"
           " left join store on (store.id=maincheck.jhstoreid or store.id=maincheck.chstoreid) where " +
           kSold + " and maincheck.rq<=" + Dated(kBenchDate) +
           " group by detailcheck.goodsid) sold on sold.goodsid=goods.id order by goods.id";
}

} // namespace

std::optional<QByteArray> PlainReportStatement(const char *name, const QList<qint64> &storeIds)
{
    // The view compares characters, where comparing the bare pointers would compare addresses.
    const QByteArrayView report(name);
    if (report == "report_sales_distribution")
        return SalesPerStore(storeIds);
    if (report == "report_stock_distribution")
        return StockPerStore(storeIds);
    if (report == "report_days_of_sale")
        return StockAndSales();
    return std::nullopt;
}

} // namespace kalvo::bench
