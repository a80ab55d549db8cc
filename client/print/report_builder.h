#pragma once
// Turns a print layout's rows (as saved from the print dialog) and the rows
// to print into a report page: paper and margins, titles, the blocks above
// and below the table, the table's header and detail bands and the page
// footer, every item placed in millimetres.

#include "client/print/print_layout.h"
#include "platform/report/report_page.h"

#include <optional>

namespace kalvo::client {

struct BuildInput {
    QList<PrintRow> rows;                   // the layout, ordered by `setname` and `ord`
    std::optional<report::ReportData> data; // the print table; none: no data source
    QStringList memoLines;                  // the lines of "名+多行" items
    QString workDate;                       // printed by "打印日期"
};

// A refused build carries the message the user sees, its caption and no page.
struct BuildResult {
    std::optional<report::ReportPage> page;
    QString refusal;
    QString refusalCaption;
};

BuildResult BuildReportPage(const BuildInput &input);

} // namespace kalvo::client
