#pragma once
// The accounting months and the sales of each, as the monthly comparison of
// goods sales and the single-goods analysis read them. Sales are the lines of
// audited, not reversed documents whose kind contains "销售" or is "零售单" or
// "批发单", orders left out (an executed order is audited beside the bill
// made from it). A month runs from its first to its last day; a bound left
// empty is the business date. One grouped statement per goods filter.

#include <QHash>
#include <QList>
#include <QString>

namespace kalvo::client {

class QueryContext;

struct AccountMonth {
    qint64 id = 0;
    QString yf; // the month's name
    QString qsdate;
    QString zzdate;
};

// Every month of `monthtable`, by id.
QList<AccountMonth> ReadMonths(QueryContext &context);

struct SalesSums {
    double number = 0;
    double money = 0;
    double margin = 0;
};

// Which goods' lines count: extra tables after "detailcheck", and a condition on them.
struct GoodsFilter {
    QString tables;
    QString condition;
};
GoodsFilter AllGoods();
GoodsFilter OneGoods(qint64 goodsId);
// The goods filed exactly under `classPath`.
GoodsFilter GoodsOfClass(const QString &classPath);
// The goods filed under `classPath` or a class below it.
GoodsFilter GoodsOfClassTree(const QString &classPath);

// Per month id, the sums of its sales lines; a month without any is absent.
QHash<qint64, SalesSums> ReadMonthlySales(QueryContext &context, const GoodsFilter &goods);

} // namespace kalvo::client
