#pragma once
// Rows a caller of the chart window holds, made in the test.

#include "client/query/chart_settings.h"
#include "platform/db/row_set.h"

#include <QVariant>

namespace kalvo::test {

// A row set of `columns`, typed as the first row's values, with `rows`.
inline db::RowSet ChartRows(const QStringList &columns, const QList<QVariantList> &rows)
{
    QList<db::Column> made;
    for (qsizetype i = 0; i < columns.size(); ++i)
        made.append({columns[i], db::ColumnTypeOf(rows.value(0).value(i).metaType())});
    db::RowSet set(made);
    for (const QVariantList &row : rows)
        set.append(row);
    return set;
}

// The settings of one series of `valueField` over `labelField`.
inline client::ChartSettings OneSeries(const db::RowSet &rows, const QString &labelField, const QString &valueField,
                                       const QStringList &titles)
{
    return {labelField, {valueField}, titles, 1, &rows};
}

} // namespace kalvo::test
