/*
 * Copies the texts of a list grid into the plain rows and the title map that printing works on,
 * reading each cell through ListGrid::text.
 */
#include "client/masterdata/list_printed.h"

#include "client/masterdata/list_grid.h"

namespace kalvo::client {

PrintedList PrintedListOf(const ListGrid &grid)
{
    PrintedList printed;
    const int columns = int(grid.columns().size());
    for (int column = 1; column < columns; ++column)
        printed.captions << grid.columns()[column].title;
    for (int row = 0; row < grid.rowCount(); ++row) {
        // The number is empty just for a row without a record, so a record whose other cells are
        // blank is still printed.
        if (grid.text(row, 1).isEmpty())
            continue;
        QStringList cells;
        for (int column = 1; column < columns; ++column)
            cells << grid.text(row, column);
        printed.rows << cells;
    }
    return printed;
}

QHash<QString, QString> ShownFieldsOf(const ListGrid &grid, int row)
{
    QHash<QString, QString> fields;
    // Empty cells are entered too, so a missing title means that the column is not shown.
    for (int column = 2; column < int(grid.columns().size()); ++column)
        if (const QString &title = grid.columns()[column].title; !fields.contains(title))
            fields.insert(title, grid.text(row, column));
    return fields;
}

} // namespace kalvo::client
