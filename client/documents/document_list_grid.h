#pragma once
// What the document list's grid shows: hidden fields first (the id; in the
// history also the reversal flag), then the row numbers "行号", then one
// column per shown layout row; and the cell texts of a loaded list. A
// column beyond the row numbers shows the field before it, a hidden column
// its own; a floating-point field shows cut to two decimals, in a money
// column as money.

#include "client/documents/document_list_query.h"
#include "client/masterdata/list_grid.h"
#include "client/core/row_number_column.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

// Rows under the header that an empty or short list still shows.
constexpr int kListMinimumRows = 16;

// The hidden and row-number columns: 3 in the history, else 2.
int FixedColumnCount(ListPage page);
QList<ListGridColumn> ListGridColumns(const ListLayout &layout, ListPage page);

// The cell texts of each record of `list`, one per grid column; a figure
// of a money column shows as money, MoneyText to `moneyDecimals`.
QList<QStringList> ListGridRows(const QList<ListGridColumn> &columns, ListPage page, const db::RowSet &list,
                                int moneyDecimals);

} // namespace kalvo::client
