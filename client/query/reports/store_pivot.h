#pragma once
// The distribution reports' rows of "readtemp" from the server's rows of
// quantities per store ("storename" and the quantity field), or from its sums
// per store column beside each other: the quantity in the store's column and
// in the row's total, which leads the store columns. A row whose store has no
// column (no name) adds to neither. A store without a quantity keeps an
// empty cell.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace kalvo::db {
class ColumnValues;
class RowSet;
} // namespace kalvo::db

namespace kalvo::client {

class StoreColumns;

// Takes each row as it is made; the row lasts for the call only.
using RowSink = std::function<void(const QVariantList &row)>;

// One row per goods (fields "goodsid", "goodsnumber", "goodsname"): its id,
// number, name, total and store cells. A goods whose rows do not come
// together gives a row for each run of them.
void GoodsRowsByStore(const db::RowSet &rows, const QString &quantityField, const StoreColumns &stores,
                      const RowSink &take);

// The select list's sums per store column, "sum(...) as store<i>" for the
// i-th: `quantity` over the rows of the column's stores (`storeIds`, by
// column), empty where there are none.
QStringList StoreColumnSums(const QString &quantity, const QList<QList<qint64>> &storeIds);

// The columns of "readtemp" for `rows` (fields "goodsid", "goodsnumber",
// "goodsname" and the `storeColumns` sums above), a row each: its id,
// number, name (as texts, NULL empty), total and store cells.
QList<db::ColumnValues> GoodsColumnsFromStoreSums(const db::RowSet &rows, qsizetype storeColumns);

// The one row of a class: no id, `classText`, the total and the store cells.
QVariantList ClassRowByStore(const QString &classText, const db::RowSet &rows, const QString &quantityField,
                             const StoreColumns &stores);

} // namespace kalvo::client
