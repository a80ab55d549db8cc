#pragma once
// What the payroll page's prints write. The salary sheet ("工资表打印") is
// the month's grid as a list print, with the month's gross pay, deductions
// and net pay below the table, added up from the database rather than the
// grid. The salary slips ("工资条打印") print the grid with a signature
// column "签字" (the print table's "AB177"), and every slip after the first
// carries its own column titles, so the slips can be cut apart.

#include "client/masterdata/list_query.h"
#include "client/print/list_print.h"

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

class PrintLayoutStore;
class PrintTable;

inline const QString kSalarySheet = QStringLiteral("工资表打印");
inline const QString kSalarySlips = QStringLiteral("工资条打印");

struct PayTotals {
    double gross = 0;      // `yfmoney`
    double deductions = 0; // `ykmoney`
    double net = 0;        // `sfmoney`
};

// Every pay row of the listed month, all columns.
QString PayRowsSql(const RecordListLayout &layout, const ListInput &month);
PayTotals AddUpPay(const db::RowSet &payRows);

// The "下部" items "应发合计", "应扣合计" and "实发合计" show the totals as
// plain decimals (0, 1200, 3456.5).
void KeepPayTotals(PrintLayoutStore &store, const PayTotals &totals);

// The slips' columns, the signature column included, and the footer.
void PrepareSalarySlips(PrintLayoutStore &store, const PrintedList &grid, const QString &operatorName);
// The grid's rows with an empty "AB177", a title row (the captions and
// "签字") before every row after the first.
void FillSlipTable(PrintTable &table, const PrintedList &grid);

} // namespace kalvo::client
