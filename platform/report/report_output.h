#pragma once
// Where built report pages go. A print run gathers the pages of one print
// (one report page per page of fixed-rows paging, or one for all rows) and
// sends them to the default printer as one job; when the environment variable
// KALVO_OUTPUT_DIR names a folder, it writes them instead into one PDF there,
// named "<run name>-<yyyyMMdd-hhmmss>.pdf" ("/" made "_", "-2", "-3" … when
// the name is taken). Preview shows one page modally; a PDF file of any pages
// is written with Qt's own PDF output, with or without a printer.

#include "platform/report/report_page.h"
#include "platform/report/report_preview.h"

#include <QString>

class QWidget;

namespace kalvo::report {

inline const QString kNoPrinter = QStringLiteral("请先安装打印机。");

class PrintRun
{
public:
    // `name`: the layout name the PDF is named after.
    explicit PrintRun(QString name);
    ~PrintRun();
    PrintRun(const PrintRun &) = delete;
    PrintRun &operator=(const PrintRun &) = delete;

    // Renders `page` into the run; false (with error()) when nothing could be output.
    bool add(const ReportPage &page);
    // Ends the job; answers whether every added page was output.
    bool finish();
    QString error() const;
    // The PDF written under KALVO_OUTPUT_DIR, when one was.
    QString outputPath() const;

private:
    struct State;
    State *state_;
};

// Writes the pages into one PDF at `path`; false when it cannot be written.
bool WritePdf(const QList<ReportPage> &pages, const QString &path);

// Shows `page` in a modal preview window over `parent` whose print and PDF
// buttons run `actions`; with KALVO_OUTPUT_DIR set, writes the page as a
// print run does instead.
void PreviewPage(const ReportPage &page, const QString &name, QWidget *parent, const PreviewActions &actions);

} // namespace kalvo::report
