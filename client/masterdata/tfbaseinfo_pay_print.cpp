// The payroll page's prints: the salary sheet of the month with its totals
// and the salary slips, through the print dialog. A month without pay rows
// prints nothing.

#include "client/masterdata/tfbaseinfo.h"

#include "client/masterdata/list_printed.h"
#include "client/masterdata/pay_print.h"
#include "client/print/print_call.h"
#include "client/print/print_layout.h"
#include "client/print/print_table.h"
#include "client/shell/client_context.h"

namespace kalvo::client {

void TFbaseinfo::SpeedButton14Click()
{
    const PrintedList grid = PrintedListOf(grid_);
    if (grid.rows.isEmpty())
        return;
    PrintLayoutStore store(context_.settingsDatabase(), kSalarySheet);
    KeepPayTotals(store, AddUpPay(context_.data().open(DataSetProvider1, PayRowsSql(layout_, input()))));
    PrintList(context_, {kSalarySheet, GoneColumns::Deleted}, grid, this);
}

void TFbaseinfo::SpeedButton15Click()
{
    const PrintedList grid = PrintedListOf(grid_);
    if (grid.rows.isEmpty())
        return;
    PrintLayoutStore store(context_.settingsDatabase(), kSalarySlips);
    PrepareSalarySlips(store, grid, context_.login().OperatorName);
    PrintTable table(context_.scratchDatabase());
    FillSlipTable(table, grid);
    ShowPrintDialog(context_, {kSalarySlips, &table, std::nullopt}, this);
}

} // namespace kalvo::client
