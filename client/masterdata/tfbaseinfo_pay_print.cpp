// The payroll page's prints: the salary sheet of the month with its totals
// and the salary slips, through the print dialog. A month without pay rows
// prints nothing.

#include "client/masterdata/tfbaseinfo.h"

#include "client/masterdata/list_printed.h"
#include "client/masterdata/pay_print.h"
#include "client/print/print_call.h"
#include "client/print/print_layout.h"
#include "client/print/print_table.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"

namespace kalvo::client {

void TFbaseinfo::SpeedButton14Click()
{
    const PrintedList grid = PrintedListOf(grid_);
    if (grid.rows.isEmpty())
        return;
    PrintLayoutStore store(main_.data().Dbsetdata(), kSalarySheet);
    KeepPayTotals(store, AddUpPay(main_.data().open(DataSetProvider1, PayRowsSql(layout_, input()))));
    PrintList(main_, {kSalarySheet, GoneColumns::Deleted}, grid, this);
}

void TFbaseinfo::SpeedButton15Click()
{
    const PrintedList grid = PrintedListOf(grid_);
    if (grid.rows.isEmpty())
        return;
    PrintLayoutStore store(main_.data().Dbsetdata(), kSalarySlips);
    PrepareSalarySlips(store, grid, main_.login().OperatorName);
    PrintTable table(main_.data().Dbywdata());
    FillSlipTable(table, grid);
    ShowPrintDialog(main_, {kSalarySlips, &table, std::nullopt}, this);
}

} // namespace kalvo::client
