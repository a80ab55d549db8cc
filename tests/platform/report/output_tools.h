#pragma once
// Reading output back with the command-line tools a person would use:
// pdftotext for a PDF's text, pdftoppm and zbarimg for its barcodes, unzip
// for a workbook's cells. Without a tool the test skips, except on CI.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalvo::test {

bool ToolInstalled(const QString &program);

#define KALVO_REQUIRE_TOOL(program)                                                                                    \
    do {                                                                                                               \
        if (!::kalvo::test::ToolInstalled(program)) {                                                                  \
            if (!qEnvironmentVariableIsEmpty("CI"))                                                                    \
                FAIL() << "CI: " << QString(program).toStdString() << " is not installed";                             \
            GTEST_SKIP() << QString(program).toStdString() << " is not installed";                                     \
        }                                                                                                              \
    } while (0)

// A temporary folder named by KALVO_OUTPUT_DIR while it lives: prints,
// previews and exports write their files into it instead of reaching a
// printer or a spreadsheet program.
class OutputDir
{
public:
    OutputDir();
    ~OutputDir();
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }
    // The names of the files written, in name order.
    QStringList files() const;

private:
    QTemporaryDir dir_;
};

// The standard output of `program` run with `arguments` (empty on failure).
QString RunTool(const QString &program, const QStringList &arguments);

// The text of every page of the PDF at `path`, pages split by form feeds.
QString PdfText(const QString &path);
// Renders the PDF's first page at `dpi` into `png` (a path ending in ".png"); false when it could not.
bool RenderFirstPage(const QString &path, int dpi, const QString &png);
// The symbols zbarimg finds on the PDF's first page, as "TYPE:data" lines.
QStringList PdfBarcodes(const QString &path);
// The shared strings of the xlsx workbook at `path`, as XML.
QString WorkbookStrings(const QString &path);
// The element of the cell `reference` ("B2") in the workbook's first sheet.
QString WorkbookCell(const QString &path, const QString &reference);
// The number format code of that cell ("0.00", "yyyy-mm-dd" …; "General" without one).
QString WorkbookCellFormat(const QString &path, const QString &reference);

} // namespace kalvo::test
