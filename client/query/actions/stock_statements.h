#pragma once
// The statements of the stock actions, sent through the second client
// dataset: limits, counts and prices written by the wire's number writer,
// ids as whole numbers, texts as quoted literals. List-wide changes name the
// listed ids, never the list's own condition.

#include <QList>
#include <QString>

namespace kalvo::client {

// `column` + " in (" + the ids + ")".
QString IdsIn(const QString &column, const QList<qint64> &ids);

// `table` ("goods" or "storegoods") rows matching `condition` get the limits.
QString LimitsUpdate(const QString &table, double upper, double lower, const QString &condition);
// The stock rows of the listed goods in one store get the limits.
QString StoreLimitsUpdate(double upper, double lower, const QList<qint64> &goods, qint64 store);
// The store named exactly `name`.
QString StoreByNameQuery(const QString &name);

// The counted quantity of one stock row, marked counted.
QString CountUpdate(qint64 id, double count);
// One piece more on the stock row's count, an empty count taken as 0.
QString ScanUpdate(qint64 id);
// The listed stock rows uncounted; with no id every stock row.
QString ClearCountsUpdate(const QList<qint64> &ids);

// The six prices of `goods`, in the order of GoodsPriceColumns().
struct GoodsPriceColumn {
    QString caption; // in the grid and the dialog
    QString column;  // of `goods`
};
const QList<GoodsPriceColumn> &GoodsPriceColumns();
// The goods matching `condition` get the six prices.
QString PricesUpdate(const QList<double> &prices, const QString &condition);
// The listed goods' prices each multiplied by its factor; an empty price stays empty.
QString DiscountUpdate(const QList<double> &factors, const QList<qint64> &goods);
// The id and the six stored prices of the listed goods.
QString StoredPricesQuery(const QList<qint64> &goods);

} // namespace kalvo::client
