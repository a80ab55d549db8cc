#pragma once
// Where the print dialog's pages are made and go: the report builder, the
// preview window, the printer, PDF files and the spreadsheet program. Every
// print of the client reaches them only through this interface, so a test or
// the print harness can stand in for them.

#include "client/print/report_builder.h"
#include "platform/report/workbook.h"

class QWidget;

namespace kalvo::client {

class ClientSettings;

class PrintOutput
{
public:
    virtual ~PrintOutput() = default;
    virtual BuildResult build(const BuildInput &input) = 0;
    virtual void preview(const report::ReportPage &page, const QString &layoutName) = 0;
    // Prints the pages of one print as one job; answers "" or why nothing was output.
    virtual QString print(const QList<report::ReportPage> &pages, const QString &layoutName) = 0;
    // Writes the pages of one print into a PDF file the user names; false when none was written.
    virtual bool savePdf(const QList<report::ReportPage> &pages, const QString &layoutName) = 0;
    // Saves the workbook where the user names and opens it in the spreadsheet program.
    virtual void show(const report::Workbook &book, const QString &layoutName) = 0;
};

// The report engine's: BuildReportPage, the preview window (whose print and
// PDF buttons come back here), a PrintRun, and the files of saved_outputs.h.
class EngineOutput : public PrintOutput
{
public:
    explicit EngineOutput(ClientSettings &settings) : settings_(settings) {}
    // Previews open over `window`.
    void previewOver(QWidget *window) { parent_ = window; }
    BuildResult build(const BuildInput &input) override;
    void preview(const report::ReportPage &page, const QString &layoutName) override;
    QString print(const QList<report::ReportPage> &pages, const QString &layoutName) override;
    bool savePdf(const QList<report::ReportPage> &pages, const QString &layoutName) override;
    void show(const report::Workbook &book, const QString &layoutName) override;

private:
    ClientSettings &settings_;
    QWidget *parent_ = nullptr;
};

} // namespace kalvo::client
