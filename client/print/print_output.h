#pragma once
// Where the print dialog's pages are made and go: the report builder, the
// preview window, the printer and the spreadsheet program. The dialog's runs
// reach them only through this interface, so a test or the print harness can
// stand in for them.

#include "client/print/report_builder.h"
#include "platform/report/workbook.h"

class QWidget;

namespace kalvo::client {

class PrintOutput
{
public:
    virtual ~PrintOutput() = default;
    virtual BuildResult build(const BuildInput &input) = 0;
    virtual void preview(const report::ReportPage &page, const QString &layoutName) = 0;
    // Prints the pages of one print as one job; answers "" or why nothing was output.
    virtual QString print(const QList<report::ReportPage> &pages, const QString &layoutName) = 0;
    // Opens the workbook in the spreadsheet program; false when it cannot be written or opened.
    virtual bool show(const report::Workbook &book, const QString &layoutName) = 0;
};

// The report engine's: BuildReportPage, PreviewPage, a PrintRun, Workbook::show.
class EngineOutput : public PrintOutput
{
public:
    // Previews open over `window`.
    void previewOver(QWidget *window) { parent_ = window; }
    BuildResult build(const BuildInput &input) override;
    void preview(const report::ReportPage &page, const QString &layoutName) override;
    QString print(const QList<report::ReportPage> &pages, const QString &layoutName) override;
    bool show(const report::Workbook &book, const QString &layoutName) override;

private:
    QWidget *parent_ = nullptr;
};

} // namespace kalvo::client
