#pragma once
// The spreadsheet a print layout exports: the printed titles one a row, the
// items above the table as name and value pairs five to a row, the table's
// headers two rows lower with its rows under them, then the items below the
// table and the page footer in pairs. Captions are text; values and the
// table's cells are figures, numbers and dates where they read as one, shown
// as the grid showed them.

#include "client/print/print_layout.h"
#include "platform/report/report_page.h"
#include "platform/report/workbook.h"

#include <optional>

namespace kalvo::client {

struct ExportInput {
    QList<PrintRow> rows;                   // the layout, ordered by `setname` and `ord`
    std::optional<report::ReportData> data; // the print table; none: headers only
    std::optional<QStringList> memoLines;   // the lines of "名+多行" items
    QString workDate;                       // the value of "打印日期"
};

report::Workbook ExportWorkbook(const ExportInput &input);

} // namespace kalvo::client
