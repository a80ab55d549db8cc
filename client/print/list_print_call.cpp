// The whole print of a list window: layout, print table and the dialog.

#include "client/print/list_print.h"

#include "client/print/print_call.h"
#include "client/print/print_layout.h"
#include "client/print/print_table.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"

namespace kalvo::client {

bool PrintList(TFmain &main, const ListPrint &print, const PrintedList &grid, QWidget *parent)
{
    if (grid.rows.isEmpty())
        return false;
    PrintLayoutStore store(main.data().Dbsetdata(), print.layoutName);
    PrepareListLayout(store, print, grid, main.login().OperatorName);
    PrintTable table(main.data().Dbywdata());
    FillListTable(table, grid);
    return ShowPrintDialog(main, {print.layoutName, &table, std::nullopt}, parent);
}

} // namespace kalvo::client
