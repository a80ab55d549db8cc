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
        if (grid.text(row, 1).isEmpty())
            continue;
        QStringList cells;
        for (int column = 1; column < columns; ++column)
            cells << grid.text(row, column);
        printed.rows << cells;
    }
    return printed;
}

} // namespace kalvo::client
