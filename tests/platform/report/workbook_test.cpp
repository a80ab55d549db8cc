#include "platform/report/workbook.h"

#include "tests/platform/report/output_tools.h"
#include "tests/support/qstring_printer.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvo::report;
using namespace kalvo::test;

namespace {

Workbook SalesSheet()
{
    Workbook book;
    book.setCell(1, 1, QStringLiteral("批发单"));
    book.setCell(2, 1, QStringLiteral("客户："));
    book.setCell(2, 2, QStringLiteral("<华东&商贸>"));
    book.setCell(4, 1, QStringLiteral("数量"));
    book.setCell(5, 1, QStringLiteral("0012"));
    return book;
}

} // namespace

TEST(WorkbookTest, EveryCellIsWrittenAsText)
{
    KALVO_REQUIRE_TOOL(QStringLiteral("unzip"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sales.xlsx"));
    ASSERT_TRUE(SalesSheet().save(path));

    const QString strings = WorkbookStrings(path);
    for (const char *text : {"批发单", "客户：", "&lt;华东&amp;商贸&gt;", "数量", ">0012<"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text << "\n" << strings.toStdString();
    const QString sheet =
        RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B2\" t=\"s\">"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A5\" t=\"s\">"))) << sheet.toStdString();
}

TEST(WorkbookTest, ShownWorkbooksLandUnopenedInTheOutputFolder)
{
    QTemporaryDir dir;
    qputenv("KALVO_OUTPUT_DIR", dir.path().toUtf8());
    EXPECT_TRUE(SalesSheet().show(QStringLiteral("批发单打印")));
    EXPECT_TRUE(SalesSheet().show(QStringLiteral("批发单打印")));
    qunsetenv("KALVO_OUTPUT_DIR");
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("批发单打印-*.xlsx")}, QDir::Files);
    EXPECT_EQ(files.size(), 2);
}

TEST(WorkbookTest, AnUnwritablePlaceIsReported)
{
    EXPECT_FALSE(SalesSheet().save(QStringLiteral("/nonexistent-folder/sales.xlsx")));
}
