#pragma once
// The rows of a result grid below its captions, down to the last row that
// holds any text, each as "caption=cell" joined by blanks for every cell but
// the row number that is neither empty nor "0" (hidden columns too, their
// caption empty): what the reports' cell-by-cell comparisons read. A cell
// left out is empty or "0".

#include "client/query/result_grid.h"

#include <QStringList>

namespace kalvo::test {

inline QStringList GridRows(const client::ResultGrid &grid)
{
    QStringList rows;
    qsizetype filled = 0;
    for (int row = 1; row < grid.gridRows(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid.gridColumns(); ++column) {
            const QString cell = grid.cell(column, row);
            if (column != grid.rowNumberColumn() && !cell.isEmpty() && cell != u"0")
                cells << grid.cell(column, 0) + u'=' + cell;
        }
        rows << cells.join(u' ');
        if (!cells.isEmpty())
            filled = rows.size();
    }
    return rows.first(filled);
}

} // namespace kalvo::test
