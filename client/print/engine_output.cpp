/*
 * Puts finished report pages and workbooks out: prints them, shows a preview with print and PDF
 * actions, or saves them through helpers that take `settings_`. The preview's two actions run back
 * through print() and savePdf() of the same object, so a page printed from the preview takes the
 * same path as one printed directly.
 */
#include "client/print/print_output.h"

#include "client/print/saved_outputs.h"
#include "client/core/client_log.h"
#include "platform/report/report_output.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

BuildResult EngineOutput::build(const BuildInput &input)
{
    return BuildReportPage(input);
}

void EngineOutput::preview(const report::ReportPage &page, const QString &layoutName)
{
    // The actions hold `page` and `layoutName` by reference, so they may run only while this call
    // lasts.
    const report::PreviewActions actions{[&] {
                                             if (const QString error = print({page}, layoutName); !error.isEmpty())
                                                 ui::ShowMessage(error);
                                         },
                                         [&] { savePdf({page}, layoutName); }};
    // A preview that fails on its own shows nothing more; the print went on screen as far as it could.
    try {
        report::PreviewPage(page, layoutName, parent_, actions);
    } catch (const std::exception &e) {
        qCWarning(lcClient).noquote() << "the preview of" << layoutName << "stopped:" << e.what();
    }
}

// Returns an empty string for success; the first page refused ends the run and its error is the
// result.
QString EngineOutput::print(const QList<report::ReportPage> &pages, const QString &layoutName)
{
    report::PrintRun run(layoutName);
    for (const report::ReportPage &page : pages)
        if (!run.add(page))
            return run.error();
    return run.finish() ? QString() : run.error();
}

bool EngineOutput::savePdf(const QList<report::ReportPage> &pages, const QString &layoutName)
{
    return SavePdf(settings_, pages, layoutName);
}

void EngineOutput::show(const report::Workbook &book, const QString &layoutName)
{
    SaveWorkbook(settings_, book, layoutName);
}

} // namespace kalvo::client
