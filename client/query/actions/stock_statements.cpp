/*
 * Builds the SQL text of the stock actions and sends nothing itself. Conditions are composed from
 * IdsIn, and the general limit and price updates take a ready condition, so one builder serves a
 * single row as well as a list. The price statements all walk GoodsPriceColumns(), which ties
 * their lists of numbers to database columns by position.
 */
#include "client/query/actions/stock_statements.h"

#include "client/query/actions/action_grid.h"
#include "client/core/sql_text.h"
#include "common/wire_number.h"

#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kCounted = u"√"_s;
const QString kNotCounted = u" "_s;

} // namespace

QString IdsIn(const QString &column, const QList<qint64> &ids)
{
    return column + u" in ("_s + IdList(ids) + u')';
}

QString LimitsUpdate(const QString &table, double upper, double lower, const QString &condition)
{
    // All four texts are filled in by one arg call, so a percent sign inside the condition is not
    // taken for another placeholder.
    return u"update %1 set uplimit=%2,downlimit=%3 where %4"_s.arg(table, FormatWireNumber(upper),
                                                                   FormatWireNumber(lower), condition);
}

QString StoreLimitsUpdate(double upper, double lower, const QList<qint64> &goods, qint64 store)
{
    // In storegoods the goods are named by goodsid; the table's own id is the stock row's, which
    // the count statements use.
    return LimitsUpdate(u"storegoods"_s, upper, lower,
                        IdsIn(u"goodsid"_s, goods) + u" and storeid="_s + QString::number(store));
}

QString StoreByNameQuery(const QString &name)
{
    return u"select id from store where name="_s + SqlText(name);
}

QString CountUpdate(qint64 id, double count)
{
    return u"update storegoods set reallynumber=%1,ifcheck=%2 where id=%3"_s.arg(
        FormatWireNumber(count), SqlText(kCounted), QString::number(id));
}

QString ScanUpdate(qint64 id)
{
    return u"update storegoods set reallynumber=coalesce(reallynumber,0)+1,ifcheck=%1 where id=%2"_s.arg(
        SqlText(kCounted), QString::number(id));
}

QString ClearCountsUpdate(const QList<qint64> &ids)
{
    const QString update = u"update storegoods set reallynumber=0,ifcheck="_s + SqlText(kNotCounted);
    // With ids {3, 5} only those two rows are reset. An empty list drops the where clause
    // altogether, so a caller must have confirmed that before executing the statement.
    return ids.isEmpty() ? update : update + u" where "_s + IdsIn(u"id"_s, ids);
}

const QList<GoodsPriceColumn> &GoodsPriceColumns()
{
    // The order is a contract: numbers are matched to these entries by index, and the price
    // actions take the first entry as retail and the last as purchase price when they work out the
    // margin.
    static const QList<GoodsPriceColumn> columns{{u"零售价"_s, u"lsprice"_s}, {u"批发价"_s, u"price2"_s},
                                                 {u"售价3"_s, u"price3"_s},   {u"售价4"_s, u"price4"_s},
                                                 {u"调拨价"_s, u"dbprice"_s}, {u"最近进价"_s, u"jhprice"_s}};
    return columns;
}

QString PricesUpdate(const QList<double> &prices, const QString &condition)
{
    QStringList assignments;
    // A number absent from the list is read as 0 and would be stored as that price, so callers
    // pass one for each column.
    for (qsizetype i = 0; i < GoodsPriceColumns().size(); ++i)
        assignments << GoodsPriceColumns()[i].column + u'=' + FormatWireNumber(prices.value(i));
    return u"update goods set "_s + assignments.join(u',') + u" where "_s + condition;
}

QString DiscountUpdate(const QList<double> &factors, const QList<qint64> &goods)
{
    QStringList assignments;
    for (qsizetype i = 0; i < GoodsPriceColumns().size(); ++i) {
        const QString &column = GoodsPriceColumns()[i].column;
        // A factor of 0.9 gives lsprice=lsprice*0.9, which turns a stored 100 into 90; running the
        // statement twice multiplies twice.
        assignments << column + u'=' + column + u'*' + FormatWireNumber(factors.value(i));
    }
    return u"update goods set "_s + assignments.join(u',') + u" where "_s + IdsIn(u"id"_s, goods);
}

QString StoredPricesQuery(const QList<qint64> &goods)
{
    // The id comes along because the rows are matched to the grid by id, not by the order they
    // arrive in.
    QStringList columns{u"id"_s};
    for (const GoodsPriceColumn &price : GoodsPriceColumns())
        columns << price.column;
    return u"select "_s + columns.join(u',') + u" from goods where "_s + IdsIn(u"id"_s, goods);
}

} // namespace kalvo::client
