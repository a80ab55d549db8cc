/*
 * Reads the account months and sums the sales of each, for all goods or for those a GoodsFilter
 * selects. A filter has two parts that belong together: tables added to "from", and a condition
 * that joins and limits them. Sales are returned by month id, so the caller can match them to the
 * list from ReadMonths.
 */
#include "client/query/drill/monthly_sales.h"

#include "client/query/drill/current_condition.h"
#include "client/query/query_context.h"
#include "client/core/client_dataset.h"
#include "client/core/login_state.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// A bound of the month, the business date when it is empty.
QString MonthBound(const QString &column, const QString &workDate)
{
    // An open month has no end date yet, so it runs up to the business date; nullif turns the
    // empty text into null for coalesce to replace.
    return u"coalesce(nullif(%1,''),%2)"_s.arg(column, SqlText(workDate));
}

} // namespace

QList<AccountMonth> ReadMonths(QueryContext &context)
{
    ClientDataSet &set = context.dataSet(2);
    set.open(u"select id,yf,qsdate,zzdate from monthtable order by id"_s);
    QList<AccountMonth> months;
    for (const db::Row row : set.rows())
        months.append({row.integer(u"id"), row.text(u"yf"), row.text(u"qsdate"), row.text(u"zzdate")});
    return months;
}

GoodsFilter AllGoods()
{
    return {};
}

GoodsFilter OneGoods(qint64 goodsId)
{
    // No extra table is needed, as detailcheck holds the goods id itself.
    return {{}, u"detailcheck.goodsid="_s + QString::number(goodsId)};
}

GoodsFilter GoodsOfClass(const QString &classPath)
{
    // Matches this class exactly; GoodsOfClassTree takes the classes below it as well.
    return {u",goods"_s, u"goods.id=detailcheck.goodsid and goods.class="_s + SqlText(classPath)};
}

GoodsFilter GoodsOfClassTree(const QString &classPath)
{
    return {u",goods"_s, u"goods.id=detailcheck.goodsid and "_s + ClassTreeCondition(u"goods.class"_s, classPath)};
}

QHash<qint64, SalesSums> ReadMonthlySales(QueryContext &context, const GoodsFilter &goods)
{
    const QString &workDate = context.login().WorkDate;
    // A document belongs to a month by its date alone, both bounds included. Kinds named with 销售
    // count along with the listed sales bills, but orders are left out, so 销售订单 does not count.
    // The percent signs around 销售 survive arg() because no digit follows them.
    QString sql = u"select monthtable.id as monthid,sum(detailcheck.number) as xsnumber,sum(detailcheck.je) as xsmoney,"
                  u"sum(detailcheck.ml) as xsml from monthtable,maincheck,detailcheck%1 "
                  u"where maincheck.id=detailcheck.checkid and (maincheck.djtype like '%销售%' or "
                  u"maincheck.djtype in (%2)) and maincheck.djtype not like '%订单%' "
                  u"and maincheck.ifcheck='true' and maincheck.ifrollback='false' "
                  u"and maincheck.rq>=%3 and maincheck.rq<=%4"_s.arg(
                      goods.tables, KindListSql([](const DocumentKind &kind) { return kind.salesBill; }),
                      MonthBound(u"monthtable.qsdate"_s, workDate), MonthBound(u"monthtable.zzdate"_s, workDate));
    // Appended after arg() has run, so a percent sign in a class path cannot be taken for a
    // placeholder.
    if (!goods.condition.isEmpty())
        sql += u" and "_s + goods.condition;
    ClientDataSet &set = context.dataSet(2);
    set.open(sql + u" group by monthtable.id"_s);
    QHash<qint64, SalesSums> sales;
    for (const db::Row row : set.rows())
        sales.insert(row.integer(u"monthid"), {row.number(u"xsnumber"), row.number(u"xsmoney"), row.number(u"xsml")});
    return sales;
}

} // namespace kalvo::client
