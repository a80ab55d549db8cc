#pragma once
// Reading output back with the command-line tools a person would use:
// pdftotext for a PDF's text, pdftoppm and zbarimg for its barcodes, unzip
// for a workbook's cells. Without a tool the test skips, except on CI.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kalvo::test {

bool ToolInstalled(const QString &program);

#define KALVO_REQUIRE_TOOL(program)                                                                         \
    do {                                                                                                    \
        if (!::kalvo::test::ToolInstalled(program)) {                                                       \
            if (!qEnvironmentVariableIsEmpty("CI"))                                                         \
                FAIL() << "CI: " << QString(program).toStdString() << " is not installed";                                    \
            GTEST_SKIP() << QString(program).toStdString() << " is not installed";                                          \
        }                                                                                                   \
    } while (0)

// The standard output of `program` run with `arguments` (empty on failure).
QString RunTool(const QString &program, const QStringList &arguments);

// The text of every page of the PDF at `path`, pages split by form feeds.
QString PdfText(const QString &path);
// The symbols zbarimg finds on the PDF's first page, as "TYPE:data" lines.
QStringList PdfBarcodes(const QString &path);
// The shared strings of the xlsx workbook at `path`, as XML.
QString WorkbookStrings(const QString &path);

} // namespace kalvo::test
