#pragma once
// The print's files on this desktop: a PDF of the pages (Qt's PDF output, no
// printer needed) and the spreadsheet export, each saved where the user
// chooses (output_file_choice.h). A workbook is then opened with the
// desktop's program; where none takes it, the user is told where it lies.

#include "platform/report/report_page.h"
#include "platform/report/workbook.h"

namespace kalvo::client {

class ClientSettings;

inline const QString kPdfNotWritten = QStringLiteral("PDF文件无法写入。");
inline const QString kWorkbookNotWritten = QStringLiteral("电子表格文件无法写入。");

// "PDF文件已保存到：" + the path.
QString PdfSavedText(const QString &path);
// Where the workbook lies, and that no spreadsheet program opened it.
QString WorkbookSavedText(const QString &path);

// Asks for a file and writes the pages into it; answers whether it was written.
bool SavePdf(ClientSettings &settings, const QList<report::ReportPage> &pages, const QString &name);
// Asks for a file, writes the workbook into it and opens it.
void SaveWorkbook(ClientSettings &settings, const report::Workbook &book, const QString &name);

} // namespace kalvo::client
