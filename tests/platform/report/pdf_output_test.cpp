/*
 * Builds small goods lists in code and sends them through WritePdf, PrintRun and PreviewPage, then
 * reads the PDFs back with pdftotext and pdfinfo or looks at the preview window. A PrintRun takes
 * its pages through add, and its file is examined after finish. While an OutputDir is alive, runs
 * and previews leave their PDFs in its folder. Without one, a preview opens a modal window and a
 * run needs an installed printer.
 */
#include "platform/report/report_output.h"

#include "tests/platform/report/output_tools.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace pdf_output_test {

using namespace Qt::StringLiterals;

using namespace kalvo::report;
using namespace kalvo::test;

ReportItem Label(const QString &text, double left, double top)
{
    ReportItem item;
    item.text = text;
    item.left = left;
    item.top = top;
    return item;
}

// A goods list of `rows` rows on A4: title, a column header, one data
// column and "页号：" with the page number in the footer.
ReportPage GoodsList(int rows)
{
    ReportPage page;
    page.title.height = 20;
    ReportItem title = Label(u"商品销售清单"_s, 60, 5);
    title.font = FontSpec{u"隶书"_s, 18, true, false};
    page.title.items = {title};
    page.columnHeader.height = 8;
    page.columnHeader.items = {Label(u"商品名称"_s, 2, 2)};
    page.detail.height = 8;
    ReportItem value;
    value.kind = ItemKind::DataText;
    value.field = u"AB2"_s;
    value.left = 2;
    value.top = 2;
    value.width = 60;
    value.height = 3.4;
    ReportItem frame;
    frame.kind = ItemKind::Rectangle;
    frame.width = 100;
    // The frame is 0.3 higher than the row of 8, so the frames of neighbouring rows overlap and
    // leave no gap between them.
    frame.height = 8.3;
    frame.insideFrame = true;
    page.detail.items = {frame, value};
    page.pageFooter.height = 12;
    ReportItem number;
    number.kind = ItemKind::PageNumber;
    number.left = 20;
    number.top = 5;
    page.pageFooter.items = {Label(u"页号："_s, 5, 5), number};
    ReportData data;
    // The detail band prints AB2 alone; AB1 holds the row number and no item shows it.
    data.columns = {u"AB1"_s, u"AB2"_s};
    for (int i = 1; i <= rows; ++i)
        data.rows.append({QString::number(i), u"商品%1"_s.arg(i)});
    page.data = data;
    return page;
}

TEST(PdfOutputTest, TextReadsBackWithPageNumbersOnEverySheet)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.pdf"_s);
    ASSERT_TRUE(WritePdf({GoodsList(70)}, path));

    // pdftotext ends each page with a form feed, so the piece after the last one is empty and must
    // be skipped, or the count would be 4.
    const QStringList sheets = PdfText(path).split(u'\f', Qt::SkipEmptyParts);
    // The title of 20 takes the room of two and a half rows of 8, which costs the first sheet two
    // rows. The third sheet holds the remaining 70 - 29 - 31 = 10.
    ASSERT_EQ(sheets.size(), 3); // 29 rows on the first sheet, 31 on the second
    EXPECT_TRUE(sheets[0].contains(u"商品销售清单"_s));
    EXPECT_FALSE(sheets[1].contains(u"商品销售清单"_s));
    for (int i = 0; i < sheets.size(); ++i) {
        EXPECT_TRUE(sheets[i].contains(u"商品名称"_s)) << i;
        // Caption and number are separate items, so the text may have space between them. The word
        // boundary keeps page 1 from matching a number such as 10.
        EXPECT_TRUE(sheets[i].contains(QRegularExpression(u"页号：\\s*%1\\b"_s.arg(i + 1)))) << sheets[i].toStdString();
    }
    // The line end matters: 商品10 to 商品19 are on this sheet too and would match without it.
    EXPECT_TRUE(sheets[0].contains(u"商品1\n"_s));
    EXPECT_TRUE(sheets[2].contains(u"商品70"_s));
}

TEST(PdfOutputTest, ARunWritesAllItsPagesIntoOnePdfNamedAfterTheLayout)
{
    KALVO_REQUIRE_TOOL(u"pdfinfo"_s);
    OutputDir out;
    PrintRun run(u"进货单/退货打印"_s);
    ASSERT_TRUE(run.add(GoodsList(3)));
    ReportPage landscape = GoodsList(2);
    // 354 mm / 25.4 * 72 gives 1003 points and 250 mm gives 709, the size expected of page 2
    // below.
    landscape.paper = {u"B4"_s, 354, 250, true, false};
    ASSERT_TRUE(run.add(landscape));
    ASSERT_TRUE(run.finish());

    ASSERT_EQ(out.files().size(), 1);
    // The slash in the layout's name cannot stand in a file name and becomes an underscore; eight
    // digits of date and six of time follow.
    EXPECT_TRUE(QRegularExpression(u"^进货单_退货打印-\\d{8}-\\d{6}\\.pdf$"_s).match(out.files()[0]).hasMatch())
        << out.files()[0].toStdString();
    EXPECT_EQ(QDir(out.path()).filePath(out.files()[0]), run.outputPath());
    // With "-l 2" pdfinfo prints a size line for each page up to the second, not one size for the
    // document.
    const QString info = RunTool(u"pdfinfo"_s, {u"-l"_s, u"2"_s, run.outputPath()});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s))) << info.toStdString();
    // A4 portrait, then B4 (354 × 250 mm) landscape, in points.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page +1 size: +595 x 842 "_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page +2 size: +1003 x 709 "_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Title:\\s+Vendaro打印\\n"_s))) << info.toStdString();
}

TEST(PdfOutputTest, RunsInOneSecondGetTheirOwnNames)
{
    OutputDir out;
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        PrintRun run(u"零售单打印"_s);
        ASSERT_TRUE(run.add(GoodsList(1)));
        ASSERT_TRUE(run.finish());
        paths.append(run.outputPath());
    }
    EXPECT_EQ(out.files().size(), 3);
    const QString first = QFileInfo(paths[0]).completeBaseName();
    // Runs in the same second as the first take its name with "-2", "-3".
    for (int i = 1; i < 3; ++i) {
        // A run that fell into a later second has a different time in its name and is passed over,
        // so a slow machine does not fail the test.
        if (QFileInfo(paths[i]).completeBaseName().startsWith(first)) {
            EXPECT_EQ(QFileInfo(paths[i]).fileName(), first + u"-%1.pdf"_s.arg(i + 1));
        }
    }
}

TEST(PdfOutputTest, PreviewWritesThePageWhenOutputIsRedirected)
{
    OutputDir out;
    PreviewPage(GoodsList(2), u"批发单打印"_s, nullptr, {});
    ASSERT_EQ(out.files().size(), 1);
    EXPECT_TRUE(out.files()[0].startsWith(u"批发单打印-"_s));
}

// The preview's print and PDF buttons run the caller's actions.
TEST(PdfOutputTest, PreviewShowsTheJobInAModalWindowWithPrintAndPdfButtons)
{
    QString shown;
    QStringList clicked;
    // PreviewPage blocks in its modal loop, so the clicks are queued beforehand and run once that
    // loop turns.
    QTimer::singleShot(0, [&shown] {
        auto *preview = dynamic_cast<ReportPreview *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        shown = preview->windowTitle();
        // The order of the names gives the order expected in clicked; a button that is not found
        // leaves its entry out and fails the comparison.
        for (const char *button : {"PrintButton", "PdfButton"})
            if (auto *found = preview->findChild<QToolButton *>(QString::fromUtf8(button)))
                found->click();
        // Closing the window ends the modal loop; without this PreviewPage would not return.
        preview->reject();
    });
    const PreviewActions actions{[&clicked] { clicked << u"print"_s; }, [&clicked] { clicked << u"pdf"_s; }};
    PreviewPage(GoodsList(40), u"批发单打印"_s, nullptr, actions);
    EXPECT_EQ(shown, u"Vendaro打印"_s);
    EXPECT_EQ(clicked, (QStringList{u"print"_s, u"pdf"_s}));
}

TEST(PdfOutputTest, WithoutAPrinterARunSaysSo)
{
    // The refusal can be seen only where no printer is installed, and no OutputDir is made here
    // because it would take the printer's place.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    PrintRun run(u"零售单打印"_s);
    EXPECT_FALSE(run.add(GoodsList(1)));
    EXPECT_EQ(run.error(), u"请先安装打印机。"_s);
    EXPECT_FALSE(run.finish());
}

} // namespace pdf_output_test
