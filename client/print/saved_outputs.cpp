/*
 * Asks for a target file, writes the pages or the workbook there and tells the user how it went.
 */
#include "client/print/saved_outputs.h"

#include "client/print/output_file_choice.h"
#include "platform/report/desktop_open.h"
#include "platform/report/report_output.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

QString PdfSavedText(const QString &path)
{
    return u"PDF文件已保存到：\n"_s + path;
}

QString WorkbookSavedText(const QString &path)
{
    return u"电子表格已保存到：\n"_s + path + u"\n"_s + report::kNoSpreadsheet;
}

bool SavePdf(ClientSettings &settings, const QList<report::ReportPage> &pages, const QString &name)
{
    const QString path = AskOutputFile(settings, kPdfFile, name);
    // An empty path ends the call without a message, and the caller gets the same false as for a
    // failed write.
    if (path.isEmpty())
        return false;
    if (!report::WritePdf(pages, path)) {
        ui::ShowMessage(kPdfNotWritten);
        return false;
    }
    ui::ShowMessage(PdfSavedText(path));
    return true;
}

void SaveWorkbook(ClientSettings &settings, const report::Workbook &book, const QString &name)
{
    const QString path = AskOutputFile(settings, kWorkbookFile, name);
    if (path.isEmpty())
        return;
    if (!book.save(path))
        return ui::ShowMessage(kWorkbookNotWritten);
    // A saved workbook that opens needs no message; the path is shown only when opening fails, as
    // the file exists by then.
    if (!report::OpenWithDesktop(path))
        ui::ShowMessage(WorkbookSavedText(path));
}

} // namespace kalvo::client
