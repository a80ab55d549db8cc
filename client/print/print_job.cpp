/*
 * Turns saved settings and the print table into pages and sends them to an output. The settings
 * must be stored first, because `build` reads the layout back from the store rather than from the
 * settings object. A paged run reads the whole print table once, then passes slices of it through
 * a separate page table, building one report page from each.
 */
#include "client/print/print_job.h"

#include "client/print/print_export.h"
#include "client/print/print_output.h"
#include "client/print/print_paging.h"
#include "client/print/print_save.h"
#include "client/print/print_table.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {
namespace {

// The page table of a paging run: the print table's columns, one page of rows at a time.
class PageTable
{
public:
    // Created once per run; `hold` empties and refills it for each page.
    PageTable(db::Connection &scratch, const QStringList &columns) : table_(scratch, kPageTempTable)
    {
        table_.create(columns);
    }
    report::ReportData hold(const PrintRows &rows)
    {
        table_.clear();
        for (const QStringList &row : rows)
            table_.append(row);
        // Reads the rows back from the table, so the build works on what the table stored.
        return table_.read();
    }

private:
    PrintTable table_;
};

} // namespace

PrintJob::PrintJob(const PrintContext &context, const PrintCall &call)
    : context_(context), call_(call), store_(context.health, call.layoutName)
{}

bool PrintJob::paging(const PrintSettings &settings) const
{
    // True implies that a print table exists, which is why the paged branches use `data` without
    // testing it. It also keeps a page size of zero or less out of the page arithmetic.
    return settings.on(kFixedRows) && call_.table && settings.rowsPerPage > 0;
}

std::optional<report::ReportData> PrintJob::tableData() const
{
    return call_.table ? std::optional(call_.table->read()) : std::nullopt;
}

std::optional<report::ReportPage> PrintJob::build(const std::optional<report::ReportData> &data)
{
    BuildResult result =
        context_.output.build({store_.rows(), data, call_.memoLines.value_or(QStringList()), context_.workDate});
    // A build without a page and without a refusal text ends silently.
    if (!result.page && !result.refusal.isEmpty())
        ui::ShowMessage(result.refusal, result.refusalCaption.isEmpty() ? ui::kCaptionInfo : result.refusalCaption);
    return result.page;
}

void PrintJob::preview(PrintSettings &settings)
{
    SaveLayout(store_, settings);
    const std::optional<report::ReportData> data = tableData();
    if (!paging(settings)) {
        if (const auto page = build(data)) {
            context_.output.preview(*page, call_.layoutName);
            printed_ = true;
        }
        return;
    }
    PageTable pageTable(context_.scratch, data->columns);
    const int pages = PageCount(data->rows.size(), settings.rowsPerPage);
    for (int pageNo = 1; pageNo <= pages; ++pageNo) {
        // The first page comes unasked. Declining a later one ends the run, but `printed_` stays
        // set by the pages already shown.
        if (pageNo > 1 && !ui::AskYesNo(kNextPageQuestion))
            return;
        const PrintRows rows =
            PreviewRows(PageRows(data->rows, pageNo, settings.rowsPerPage), settings.rowsPerPage, data->columns.size());
        if (const auto page = build(pageTable.hold(rows))) {
            context_.output.preview(*page, call_.layoutName);
            printed_ = true;
        }
    }
}

QList<report::ReportPage> PrintJob::printPages(PrintSettings &settings)
{
    SaveLayout(store_, settings);
    const std::optional<report::ReportData> data = tableData();
    QList<report::ReportPage> pages;
    // With 20 rows per page, 20 rows are built directly from the data and 21 go through the page
    // table. Testing `paging` first guards the access to `data`.
    if (!paging(settings) || data->rows.size() <= settings.rowsPerPage) {
        if (const auto page = build(data))
            pages.append(*page);
        return pages;
    }
    PageTable pageTable(context_.scratch, data->columns);
    const int count = PageCount(data->rows.size(), settings.rowsPerPage);
    // A refused page is left out and the loop goes on, so the list can hold fewer pages than
    // `count`.
    for (int pageNo = 1; pageNo <= count; ++pageNo)
        if (const auto page = build(pageTable.hold(PageRows(data->rows, pageNo, settings.rowsPerPage))))
            pages.append(*page);
    return pages;
}

void PrintJob::print(PrintSettings &settings)
{
    const QList<report::ReportPage> pages = printPages(settings);
    if (pages.isEmpty())
        return;
    // An error is shown and leaves before `printed_` is set.
    if (const QString error = context_.output.print(pages, call_.layoutName); !error.isEmpty())
        return ui::ShowMessage(error);
    printed_ = true;
}

void PrintJob::printPdf(PrintSettings &settings)
{
    const QList<report::ReportPage> pages = printPages(settings);
    // With no pages the output is not asked to save anything.
    if (!pages.isEmpty() && context_.output.savePdf(pages, call_.layoutName))
        printed_ = true;
}

void PrintJob::exportWorkbook(PrintSettings &settings)
{
    SaveTitlesAndItems(store_, settings);
    // The rows are read after the save above, so the sheet carries the titles and items just
    // stored.
    context_.output.show(ExportWorkbook({store_.rows(), tableData(), call_.memoLines, context_.workDate}),
                         call_.layoutName);
}

} // namespace kalvo::client
