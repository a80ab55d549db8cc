/*
 * Prints the last detail run from what the window holds: grid cells, stored conditions and status
 * panel texts go to the shared list printing, and the result query is not run again.
 */
#include "client/query/detail/detail_print.h"

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_view.h"
#include "client/query/print/printed_result.h"
#include "client/query/result_grid.h"
#include "client/core/detail_kinds.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

QString DetailPrintName(const QString &kind)
{
    return PrintNameOf(kind, DetailKindNamed(kind).printedWhole);
}

void PrintDetail(DetailContext &context, DetailView &view)
{
    const DetailState &state = view.state();
    if (state.LastRows.isEmpty())
        return;
    const ResultGrid &grid = view.grid();
    ListPrint print{DetailPrintName(state.DetailKind)};
    print.topItems = PrintedConditions(context.health(), state.DetailKind);
    print.bottomPanels = view.StatusPanelTexts();
    print.steadyColumns = kIdentityColumns;
    print.refreshFields = true;
    // Printing starts at the row number column, which leaves out the key columns to its left.
    const int firstColumn = grid.rowNumberColumn();
    PrintList(PrintSiteOf(context, view), print, PrintedGrid(grid, firstColumn, NumberedRows(grid, firstColumn)));
}

} // namespace kalvo::client
