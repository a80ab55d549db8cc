#pragma once
// Where Enter takes the current cell of a detail grid, and which rows the
// records of a multiple choice fill. Rows count from 1; a row beyond the
// grid's last is added by the caller.

#include "client/documents/grid_columns.h"

#include <QSet>

namespace kalvo::client {

struct GridCell {
    int row = 1;
    int column = kFirstFieldColumn;
    bool operator==(const GridCell &) const = default;
};

// The next column, or after the last column the first field column of the next row.
GridCell NextCell(const GridColumns &columns, GridCell from);
// The next cell whose line row is not read-only.
GridCell NextEditableCell(const GridColumns &columns, GridCell from);
// The first field column whose line row is typed, not chosen; 0 when none.
int FirstTypedColumn(const GridColumns &columns);
// The column after the last chosen one; 0 when that is the last column or none is chosen.
int ColumnAfterChosen(const GridColumns &columns);

// The rows that `count` chosen records fill from row `start`: that row, then
// the following rows not in `filled` (the rows whose column 0 holds a key),
// so that the lines below keep their goods.
QList<int> RowsForChoice(int start, qsizetype count, const QSet<int> &filled);

} // namespace kalvo::client
