#pragma once
// The print dialog's outputs over its settings: preview, print, a PDF file and
// the spreadsheet export. Each first saves the settings into the layout
// (preview, print and PDF in full, the export its titles and items), then
// builds from the saved layout. With "每页固定打印" on and a rows-per-page count, preview
// shows the rows a page at a time through the page table "printtemp1",
// asking before each further page; print sends every page of the run as one
// job, and a table of no more rows than a page holds goes at once; a PDF file
// holds the pages a print would send.
// `printed()` tells whether a page was previewed, printed or written: a refused build
// or a failed print leaves it unset, so nothing is audited as printed that
// was not; the export does not set it.

#include "client/print/print_call.h"
#include "client/print/print_layout.h"
#include "client/print/print_settings.h"

#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class PrintOutput;

inline const QString kNextPageQuestion = QStringLiteral("是否继续预览下一页？");

struct PrintContext {
    db::Connection &health;
    db::Connection &scratch;
    QString workDate; // printed by "打印日期"
    PrintOutput &output;
};

class PrintJob
{
public:
    PrintJob(const PrintContext &context, const PrintCall &call);

    void preview(PrintSettings &settings);
    void print(PrintSettings &settings);
    void printPdf(PrintSettings &settings);
    void exportWorkbook(PrintSettings &settings);
    bool printed() const { return printed_; }

private:
    bool paging(const PrintSettings &settings) const;
    std::optional<report::ReportData> tableData() const;
    // Builds from the saved layout; a refused build shows why and makes no page.
    std::optional<report::ReportPage> build(const std::optional<report::ReportData> &data);
    // Saves the settings and builds the pages of one print.
    QList<report::ReportPage> printPages(PrintSettings &settings);

    PrintContext context_;
    PrintCall call_;
    PrintLayoutStore store_;
    bool printed_ = false;
};

} // namespace kalvo::client
