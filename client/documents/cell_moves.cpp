/*
 * Works out where the cell cursor goes next and which rows a multiple choice fills, from plain
 * values and without touching a grid.
 */
#include "client/documents/cell_moves.h"

namespace kalvo::client {

GridCell NextCell(const GridColumns &columns, GridCell from)
{
    if (from.column >= columns.columnCount() - 1)
        return {from.row + 1, kFirstFieldColumn};
    return {from.row, from.column + 1};
}

// A layout of read-only columns only stops after one round.
GridCell NextEditableCell(const GridColumns &columns, GridCell from)
{
    GridCell cell = NextCell(columns, from);
    for (int step = 0; step < columns.columnCount(); ++step) {
        const LayoutRow *row = columns.rowAt(cell.column);
        // A column without a layout row also ends the search.
        if (!row || !row->readonly)
            break;
        cell = NextCell(columns, cell);
    }
    return cell;
}

int FirstTypedColumn(const GridColumns &columns)
{
    for (int column = kFirstFieldColumn; column < columns.columnCount(); ++column)
        if (!columns.rowAt(column)->chosen())
            return column;
    return 0;
}

int ColumnAfterChosen(const GridColumns &columns)
{
    // Searching from the right meets the last chosen column first. Of columns 0 to 5 with 3 and 4
    // chosen, the result is 5; with 5 chosen too, it is 0.
    for (int column = columns.columnCount() - 1; column >= kFirstFieldColumn; --column)
        if (columns.rowAt(column)->chosen())
            return column + 1 < columns.columnCount() ? column + 1 : 0;
    return 0;
}

QList<int> RowsForChoice(int start, qsizetype count, const QSet<int> &filled)
{
    QList<int> rows;
    // The start row is taken even when it is filled: start 3, count 3 and filled rows 3 and 4 give
    // 3, 5, 6.
    for (int row = start; rows.size() < count; ++row)
        if (row == start || !filled.contains(row))
            rows.append(row);
    return rows;
}

} // namespace kalvo::client
