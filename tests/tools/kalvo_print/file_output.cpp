/*
 * Turns what a print dialog sends to the printer, the preview or a PDF into one shared list of
 * pages, which reaches the disk only when writePages runs; a workbook is saved at once.
 */
#include "tests/tools/kalvo_print/file_output.h"

#include "platform/report/report_output.h"

namespace kalvo::tools {

client::BuildResult FileOutput::build(const client::BuildInput &input)
{
    return client::BuildReportPage(input);
}

void FileOutput::preview(const report::ReportPage &page, const QString &)
{
    pages_.append(page);
}

QString FileOutput::print(const QList<report::ReportPage> &pages, const QString &)
{
    pages_.append(pages);
    return {};
}

bool FileOutput::savePdf(const QList<report::ReportPage> &pages, const QString &)
{
    pages_.append(pages);
    return true;
}

void FileOutput::show(const report::Workbook &book, const QString &)
{
    workbookWritten_ = book.save(path_);
}

bool FileOutput::writePages() const
{
    // The empty check comes first, so without pages no file is touched.
    return !pages_.isEmpty() && report::WritePdf(pages_, path_);
}

} // namespace kalvo::tools
