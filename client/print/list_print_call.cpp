// The whole print of a list window: layout, print table and the dialog.

#include "client/print/list_print.h"

#include "client/print/print_call.h"
#include "client/print/print_layout.h"
#include "client/print/print_table.h"
#include "client/shell/client_context.h"

namespace kalvo::client {

// Prints a grid through one layout in a fixed order: the layout's rows are prepared first, the
// grid is then copied into a print table, and the dialog callback receives both. The overload
// taking a client context builds the site and delegates here.
bool PrintList(const PrintSite &site, const ListPrint &print, const PrintedList &grid)
{
    PrintLayoutStore store(site.health, print.layoutName);
    PrepareListLayout(store, print, grid, site.operatorName);
    PrintTable table(site.scratch);
    FillListTable(table, grid);
    return site.showDialog(print.layoutName, table);
}

bool PrintList(ClientContext &context, const ListPrint &print, const PrintedList &grid, QWidget *parent)
{
    // An empty grid answers false before the layout is touched.
    if (grid.rows.isEmpty())
        return false;
    const PrintSite site{context.settingsDatabase(), context.scratchDatabase(), context.login().OperatorName,
                         [&context, parent](const QString &layoutName, PrintTable &table) {
                             // The table's address stays valid because the dialog runs modally.
                             return ShowPrintDialog(context, {layoutName, &table, std::nullopt}, parent);
                         }};
    return PrintList(site, print, grid);
}

} // namespace kalvo::client
