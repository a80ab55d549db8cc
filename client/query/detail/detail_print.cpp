#include "client/query/detail/detail_print.h"

#include "client/query/detail/detail_window.h"
#include "client/query/print/printed_result.h"
#include "client/query/result_grid.h"
#include "client/shell/detail_kinds.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

QString DetailPrintName(const QString &kind)
{
    return PrintNameOf(kind, DetailKindNamed(kind).printedWhole);
}

void PrintDetail(DetailWindow &window)
{
    const DetailState &state = window.state();
    if (state.LastRows.isEmpty())
        return;
    const ResultGrid &grid = window.grid();
    ListPrint print{DetailPrintName(state.DetailKind)};
    print.topItems = PrintedConditions(window.health(), state.DetailKind);
    print.bottomPanels = window.StatusPanelTexts();
    print.steadyColumns = kIdentityColumns;
    print.refreshFields = true;
    const int firstColumn = grid.rowNumberColumn();
    PrintList(PrintSiteOf(window, window), print, PrintedGrid(grid, firstColumn, NumberedRows(grid, firstColumn)));
}

} // namespace kalvo::client
