#pragma once
// Where a PDF or a workbook is saved: a save dialog that proposes the print's
// name in the folder the last output file went to (kept in the client's
// settings, the documents folder before the first), the type's suffix added
// when the name chosen lacks it.

#include <QString>

namespace kalvo::client {

class ClientSettings;

struct OutputFileType {
    QString caption;
    QString suffix;
    QString filter;
};

inline const OutputFileType kPdfFile{QStringLiteral("保存为PDF文件"), QStringLiteral(".pdf"),
                                     QStringLiteral("PDF文件 (*.pdf)")};
inline const OutputFileType kWorkbookFile{QStringLiteral("保存电子表格"), QStringLiteral(".xlsx"),
                                          QStringLiteral("电子表格 (*.xlsx)")};

// The path chosen for the output of `name`, its folder remembered; "" when cancelled.
QString AskOutputFile(ClientSettings &settings, const OutputFileType &type, const QString &name);

} // namespace kalvo::client
