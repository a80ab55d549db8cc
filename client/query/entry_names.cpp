/*
 * Finds a grid row's document name through the captions in row 0.
 */
#include "client/query/entry_names.h"

#include "client/query/result_grid.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QString DocumentNameInRow(const ResultGrid &grid, int row)
{
    QString name;
    // Runs on after a match, so later filled columns win.
    for (int column = 0; column < grid.gridColumns(); ++column)
        if (grid.cell(column, 0) == u"单据名称" && !grid.cell(column, row).isEmpty())
            name = grid.cell(column, row);
    return name;
}

} // namespace kalvo::client
