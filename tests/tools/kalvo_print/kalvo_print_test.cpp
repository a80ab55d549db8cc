// The print harness end to end: a layout and rows from tab files, printed
// and previewed into one PDF read back with pdftotext, exported into a
// workbook read back from its sheet, a refused build that writes nothing, and
// a purchase's labels whose barcodes a reader decodes.

#include "tests/platform/report/output_tools.h"
#include "tests/support/qstring_printer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace kalvo_print_test {

using namespace Qt::StringLiterals;

struct Outcome {
    // Differs from the harness's own codes 0, 1 and 2.
    int exitCode = -1;
    QString err;
};

Outcome RunPrint(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KALVO_PRINT_PROGRAM), arguments);
    // The exit code and the messages are read only after this wait, which lasts up to two minutes.
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// A layout: a title, the given "上部" pairs, the columns 行号 (AB1) and 品名 (AB2), on `paper`.
QString LayoutRows(int topPairs, const QString &paper, int rowsPerPage)
{
    // Each row needs 11 tabs to match the 12 columns. There is no pname column: the harness adds
    // it and fills in the layout's name.
    QStringList lines = {
        u"setname\tcfname\tefname\tcontent\tptype\tifp\tord\twidth\tidstring\tpagesize\tway\theight"_s,
        u"大标题\t进货单\t\t\t\ttrue\t\t\t\t\t\t"_s, u"打印纸\t\t\t\t\t\t\t\t\t%1\t纵向\t"_s.arg(paper),
        u"表格\t行号\tAB1\t\t\ttrue\t1\t40\t行号\t\t\t"_s, u"表格\t品名\tAB2\t\t\ttrue\t2\t110\t品名\t\t\t"_s};
    // Every %1 in the row takes the same i, so i = 2 gives 项2 with the content 值2 at ord 2.
    for (int i = 1; i <= topPairs; ++i)
        lines << u"上部\t项%1\t\t值%1\t名+值\ttrue\t%1\t40\t项%1\t\t\t"_s.arg(i);
    // Zero leaves the row out; otherwise the count goes into the last column, height.
    if (rowsPerPage > 0)
        lines << u"固定打印行数\t\ttrue\t\t\t\t\t\t\t\t\t%1"_s.arg(rowsPerPage);
    return lines.join(u'\n') + u'\n';
}

// The goods names carry the row number too (row 21 is 货品21), so a test can tell which rows reached
// a page even where the numbers restart.
QString TableRows(int count)
{
    QString text = u"AB1\tAB2\n"_s;
    for (int i = 1; i <= count; ++i)
        text += u"%1\t货品%1\n"_s.arg(i);
    return text;
}

// The cells of the workbook's first sheet by reference ("A1"), shared strings
// resolved and numbers as stored.
QMap<QString, QString> SheetCells(const QString &path)
{
    QStringList strings;
    QXmlStreamReader shared(kalvo::test::WorkbookStrings(path));
    // readNextStartElement returns false at every end tag, so atEnd must end the loop; stopping at
    // the first false would lose every string after the first.
    while (shared.readNextStartElement() || !shared.atEnd())
        if (shared.isStartElement() && shared.name() == u"t"_s)
            strings << shared.readElementText();
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(kalvo::test::RunTool(u"unzip"_s, {u"-p"_s, path, u"xl/worksheets/sheet1.xml"_s}));
    // The reference and the type stand on the cell's c tag but the value in a v nested inside it,
    // so both are kept until that v is read.
    QString reference;
    bool sharedString = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"c"_s) {
            reference = sheet.attributes().value(u"r"_s).toString();
            sharedString = sheet.attributes().value(u"t"_s) == u"s"_s;
        } else if (sheet.isStartElement() && sheet.name() == u"v"_s) {
            const QString value = sheet.readElementText();
            // A shared string's v holds an index into the list, not the text. A cell without a v
            // never enters the map and reads as an empty string.
            cells[reference] = sharedString ? strings.value(value.toInt()) : value;
        }
    }
    return cells;
}

// The whole numbers printed on a page, in order.
QStringList NumbersOn(const QString &page)
{
    QStringList numbers;
    for (const QString &token : page.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts))
        if (bool whole = false; token.toInt(&whole), whole)
            numbers << token;
    return numbers;
}

// Both ends are included: 21 to 25 gives five strings.
QStringList Numbers(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QString::number(n);
    return numbers;
}

// Each test has its own temporary folder, which serves as the harness's data folder and holds the
// input files and the output.
class KalvoPrintTest : public testing::Test
{
protected:
    QString write(const QString &name, const QString &text)
    {
        QFile file(folder_.filePath(name));
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. The file is closed on return, so its text is on disk before the harness starts.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return file.fileName();
    }
    // The verb also names the output, so pdf writes out.pdf. `more` may hold only options, since
    // the harness accepts exactly three positional arguments.
    Outcome print(const QString &verb, const QString &layoutRows, int rows, const QStringList &more = {})
    {
        return RunPrint(QStringList{u"--data-dir"_s, folder_.path(), verb, u"进货单打印"_s, out(verb), u"--layout"_s,
                                    write(u"layout.tsv"_s, layoutRows), u"--rows"_s,
                                    write(u"rows.tsv"_s, TableRows(rows))} +
                        more);
    }
    QString out(const QString &verb) const { return folder_.filePath(u"out."_s + verb); }
    QStringList pdfPages() const
    {
        QStringList pages = kalvo::test::PdfText(out(u"pdf"_s)).split(u'\f');
        // A form feed ends each page, so three pages split into four parts, the last one blank.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QTemporaryDir folder_;
};

TEST_F(KalvoPrintTest, APrintOfTwentyFiveRowsAtTenWritesThreePagesNumberedOneToTwentyFive)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    const Outcome run = print(u"pdf"_s, LayoutRows(0, u"A4"_s, 10), 25);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList pages = pdfPages();
    // ASSERT, because the lines below index the pages.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(NumbersOn(pages[0]), Numbers(1, 10));
    // The third page has only the 5 rows left of 25, without padding.
    EXPECT_EQ(NumbersOn(pages[2]), Numbers(21, 25));
    EXPECT_TRUE(pages[2].contains(u"货品21"_s));
}

TEST_F(KalvoPrintTest, APreviewAnswersYesAndPadsTheLastPage)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    const Outcome run = print(u"pdf"_s, LayoutRows(0, u"A4"_s, 10), 25, {u"--preview"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList pages = pdfPages();
    ASSERT_EQ(pages.size(), 3);
    // The harness answers each question itself and writes it to standard error, which shows here
    // that it was asked.
    EXPECT_TRUE(run.err.contains(u"是否继续预览下一页？"_s));
    EXPECT_TRUE(pages[2].contains(u"货品25"_s));
    EXPECT_EQ(NumbersOn(pages[1]), Numbers(1, 10));
    // Numbers restart at 1 on each previewed page, and this one counts to 10 although only 5 rows
    // are left for it.
    EXPECT_EQ(NumbersOn(pages[2]), Numbers(1, 10));
}

TEST_F(KalvoPrintTest, TheExportPutsThreePairsInColumnsOneToSixAndTheHeadersTwoRowsBelow)
{
    KALVO_REQUIRE_TOOL(u"unzip"_s);
    const Outcome run = print(u"xlsx"_s, LayoutRows(3, u"A4"_s, 0), 2);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QMap<QString, QString> cells = SheetCells(out(u"xlsx"_s));
    EXPECT_EQ(cells.value(u"A1"_s), u"进货单"_s);
    const QStringList pairs = {cells.value(u"A2"_s), cells.value(u"B2"_s), cells.value(u"E2"_s), cells.value(u"F2"_s),
                               cells.value(u"G2"_s)};
    // Each pair takes two columns, so the third lands in E and F, and G stays empty.
    EXPECT_EQ(pairs, (QStringList{u"项1："_s, u"值1"_s, u"项3："_s, u"值3"_s, {}}));
    EXPECT_EQ(QStringList({cells.value(u"A4"_s), cells.value(u"B4"_s)}), (QStringList{u"行号"_s, u"品名"_s}));
    // With the headers in row 4, the first goods row is in row 5 and the second in row 6.
    EXPECT_EQ(QStringList({cells.value(u"A6"_s), cells.value(u"B6"_s)}), (QStringList{u"2"_s, u"货品2"_s}));
}

TEST_F(KalvoPrintTest, SixPairsWrapTheSixthToTheNextRow)
{
    KALVO_REQUIRE_TOOL(u"unzip"_s);
    ASSERT_EQ(print(u"xlsx"_s, LayoutRows(6, u"A4"_s, 0), 1).exitCode, 0);
    const QMap<QString, QString> cells = SheetCells(out(u"xlsx"_s));
    // Five pairs of two columns fill A to J, so the sixth starts again at A3 and moves the headers
    // down to row 5.
    EXPECT_EQ(cells.value(u"J2"_s), u"值5"_s);
    EXPECT_EQ(QStringList({cells.value(u"A3"_s), cells.value(u"B3"_s)}), (QStringList{u"项6："_s, u"值6"_s}));
    EXPECT_EQ(cells.value(u"A5"_s), u"行号"_s);
}

TEST_F(KalvoPrintTest, ATableTooWideForThePaperWritesNothingAndFails)
{
    // The columns' widths, 40 and 110, add up to 150, which the other tests fit on A4.
    const Outcome run = print(u"pdf"_s, LayoutRows(0, u"A5"_s, 0), 3);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"表格的宽度已经超过打印纸的可打印宽度"_s)) << run.err.toStdString();
    // The harness returns before writing pages when the dialog reports nothing printed.
    EXPECT_FALSE(QFile::exists(out(u"pdf"_s)));
}

TEST_F(KalvoPrintTest, APurchasesLabelsPrintWithReadableBarcodes)
{
    KALVO_REQUIRE_TOOL(u"zbarimg"_s);
    // Pieces: 7 labels, none, and one whose number fails the EAN-8 check digit.
    const QString rows = write(u"lines.tsv"_s, u"number\tname\tlsprice\tsl\n"
                                               "96385074\t商品A\t12\t7\n"
                                               "00001236\t商品B\t3\t0\n"
                                               "12345678\t商品C\t5\t1\n"_s);
    // Without --data-dir the harness uses a fresh temporary folder and the label layout stored
    // there.
    const Outcome run =
        RunPrint({u"labels"_s, out(u"pdf"_s), u"--rows"_s, rows, u"--purchase"_s, u"--barcode-length"_s, u"8"_s});
    // A number that breaks the barcode rules only causes a message; its label still prints, as 商品C
    // below shows.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"有商品编号不符合条码编码规范"_s)) << run.err.toStdString();
    const QStringList barcodes = kalvo::test::PdfBarcodes(out(u"pdf"_s));
    EXPECT_TRUE(barcodes.contains(u"EAN-8:96385074"_s)) << barcodes.join(u' ').toStdString();
    // 00001236 has a valid check digit (3 + 2 + 9 = 14, so 6), so its absence comes from the zero
    // pieces, not from a refused number.
    EXPECT_FALSE(barcodes.join(u' ').contains(u"00001236"_s));
    EXPECT_TRUE(kalvo::test::PdfText(out(u"pdf"_s)).contains(u"商品C"_s));
}

TEST_F(KalvoPrintTest, LabelsWithoutRowsAreAUsageError)
{
    // The output is named but --rows is missing, which is checked before any database is opened.
    const Outcome run = RunPrint({u"labels"_s, out(u"pdf"_s)});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(QFile::exists(out(u"pdf"_s)));
}

} // namespace kalvo_print_test
