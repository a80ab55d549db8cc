#pragma once
// The rows of the monthly comparisons in "readtemp": an amount's opening,
// each closed month with the running total, and the open month; the goods
// sales of each month with running totals of quantity and money.

#include "client/query/drill/monthly_sales.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace kalvo::client {

struct MonthAmount {
    QString yf;
    double bymoney = 0;
};

// The three sums of subjects: opening, open month, cumulative.
struct SubjectSums {
    double qcmoney = 0;
    double bymoney = 0;
    double ljmoney = 0;
    SubjectSums operator-(const SubjectSums &other) const
    {
        return {qcmoney - other.qcmoney, bymoney - other.bymoney, ljmoney - other.ljmoney};
    }
};

// "期初" with the opening, the closed months in order (each adding its amount
// to the running total), then "本月" with `current`'s amount and cumulative.
QList<QVariantList> MonthlyAmountRows(double opening, const QList<MonthAmount> &months, const SubjectSums &current);

// One row per month: its name, its bounds (the business date for an empty
// one), its sales and the running totals.
QList<QVariantList> MonthlySalesRows(const QList<AccountMonth> &months, const QHash<qint64, SalesSums> &sales,
                                     const QString &workDate);

} // namespace kalvo::client
