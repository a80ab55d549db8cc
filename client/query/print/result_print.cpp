/*
 * Gathers what the query window shows into one list print and hands it over with the window's
 * print site. An eyewear kind prints as a cross-tab, by the selected block; another kind prints
 * its numbered rows and passes the identity columns as steady ones. The layout name, conditions
 * and status panel texts are collected the same way for both.
 */
#include "client/query/print/result_print.h"

#include "client/query/eyewear_grids.h"
#include "client/query/print/printed_result.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

constexpr int kLensPrintColumns = 26;
constexpr int kLensPrintRows = 81; // sphere 0.00 to 20.00

// A cross-tab's columns by field and the rows it prints: the user's block,
// or the body (the lens tables' first 81 rows) when one cell is selected.
QList<int> ChooseCrossTab(ListPrint &print, const QString &kind, const ResultGrid &grid, int labelColumn,
                          const GridSelection &selection)
{
    const bool lens = IsLensKind(kind);
    // Fields are counted from the label column, as in PrintedGrid: with the labels in column 1, a
    // selected block over columns 3 to 5 becomes fields 2 to 4.
    FieldColumns fields{lens ? kLensPrintColumns : grid.gridColumns() - labelColumn, !lens, std::nullopt};
    int top = 1;
    // qMin keeps a grid with fewer than 81 body rows from being read past its end.
    int bottom = lens ? qMin(kLensPrintRows, grid.gridRows() - 1) : grid.gridRows() - 1;
    if (!selection.isSingleCell()) {
        fields.chosen = std::pair(selection.left - labelColumn, selection.right - labelColumn);
        top = selection.top;
        bottom = selection.bottom;
    }
    print.fieldColumns = fields;
    QList<int> rows;
    for (int row = top; row <= bottom; ++row)
        rows << row;
    return rows;
}

} // namespace

// "进货订单统计" is printed whole and gives "进货订单统计打印"; "销售日报查询" gives "销售日报打印".
QString ResultPrintName(const QString &kind)
{
    return PrintNameOf(kind, QueryKindNamed(kind).printedWhole);
}

void PrintResult(QueryContext &context, QueryView &view)
{
    const ResultGrid &grid = view.grid();
    const int firstColumn = grid.rowNumberColumn(); // "行号", or a cross-tab's labels
    // Leaves before the conditions are read or a print is started.
    if (grid.cell(firstColumn, 1).isEmpty())
        return;
    const QueryState &state = view.state();
    ListPrint print{ResultPrintName(state.QueryKind)};
    print.topItems = PrintedConditions(context.health(), state.QueryKind);
    print.clearTop = state.QueryMode.contains(u"自定义"_s);
    print.bottomPanels = view.StatusPanelTexts();
    QList<int> rows;
    if (QueryKindNamed(state.QueryKind).eyewear) {
        rows = ChooseCrossTab(print, state.QueryKind, grid, firstColumn, view.selection());
    } else {
        print.steadyColumns = kIdentityColumns;
        rows = NumberedRows(grid, firstColumn);
    }
    PrintList(PrintSiteOf(context, view), print, PrintedGrid(grid, firstColumn, rows));
}

} // namespace kalvo::client
