#pragma once
// What the record chooser's grid shows: the columns laid out from the mode's
// `readset` rows (hidden key columns first, the row numbers "行号", then the
// visible columns) and the cell texts of a list (TFchoose.FillGrid).
//
// Grid column k beyond the row numbers shows field k-1 of the list, a hidden
// column k field k. A floating-point field shows as plain decimal text (at
// most 15 significant digits) cut, not rounded, to two digits after the
// point; in a money column it shows as money. A column titled "选否" shows the tick "  √" for the ticked ids.

#include "client/masterdata/choose_query.h"
#include "client/core/row_number_column.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

inline const QString kTick = QStringLiteral("  √");
inline const QString kTickTitle = QStringLiteral("选否");
inline const QString kStockTitle = QStringLiteral("库存余量");

struct GridColumn {
    QString title; // empty for a hidden column
    int width = 0; // -1 for a hidden column
};

// The grid's columns for `columns` (the mode's "查询结果" rows), with the
// stock column at the end when the list shows a store's stock.
QList<GridColumn> ChooseGridColumns(const QList<ChooseColumn> &columns, bool withStock);
// How many hidden columns lead the grid.
qsizetype HiddenCount(const QList<GridColumn> &columns);

// A field's text in the grid.
QString CellText(const QVariant &value, db::ColumnType type);
// A field's text under the column titled `title`: a figure of a money column
// (money_figures.h) as MoneyText to `moneyDecimals`, else as above.
QString CellText(const QVariant &value, db::ColumnType type, const QString &title, int moneyDecimals);

// The cell texts of every row of `list`, one text per grid column; an empty
// list gives one row of empty texts.
QList<QStringList> GridRows(const QList<GridColumn> &columns, const db::RowSet &list, const QList<qint64> &checkedIds,
                            int moneyDecimals);

} // namespace kalvo::client
