/*
 * Splits print rows into pages by position and prepares one page for preview.
 */
#include "client/print/print_paging.h"

namespace kalvo::client {

// One is taken off before dividing so that a full last page adds no empty one: at 10 a page, 20
// rows give 19 / 10 + 1 = 2 and 21 give 3. `rowsPerPage` must be above 0.
int PageCount(qsizetype dataRows, int rowsPerPage)
{
    return int(qMax<qsizetype>(dataRows - 1, 0) / rowsPerPage) + 1;
}

PrintRows PageRows(const PrintRows &rows, int page, int rowsPerPage)
{
    return rows.mid(qsizetype(page - 1) * rowsPerPage, rowsPerPage);
}

PrintRows PreviewRows(PrintRows rows, int rowsPerPage, qsizetype columnCount)
{
    int number = 0;
    for (QStringList &row : rows) {
        if (row.isEmpty())
            continue;
        bool whole = false;
        row[0].trimmed().toLongLong(&whole);
        if (whole)
            row[0] = QString::number(++number);
        else if (!row[0].trimmed().isEmpty())
            number = 0;
    }
    while (rows.size() < rowsPerPage) {
        QStringList blank(qMax<qsizetype>(columnCount, 1));
        blank[0] = QString::number(++number);
        rows.append(blank);
    }
    return rows;
}

} // namespace kalvo::client
