/*
 * Saves small workbooks as xlsx files and checks the strings, cell XML and number formats read
 * back from them. setCell stores its text as text, while setFigure chooses between a number, a
 * date and text. Both take row and column counted from 1, so (2, 2) is read back as B2.
 */
#include "platform/report/workbook.h"

#include "tests/platform/report/output_tools.h"
#include "tests/support/qstring_printer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace workbook_test {

using namespace Qt::StringLiterals;

using namespace kalvo::report;
using namespace kalvo::test;

Workbook SalesSheet()
{
    Workbook book;
    book.setCell(1, 1, u"批发单"_s);
    book.setCell(2, 1, u"客户："_s);
    // The angle brackets and the ampersand have a meaning in XML, so the saved file must hold them
    // escaped.
    book.setCell(2, 2, u"<华东&商贸>"_s);
    book.setCell(4, 1, u"数量"_s);
    book.setCell(5, 1, u"0012"_s);
    return book;
}

TEST(WorkbookTest, CaptionsAreTextAndFiguresTextWhereTheyReadAsNoNumber)
{
    KALVO_REQUIRE_TOOL(u"unzip"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sales.xlsx"_s);
    ASSERT_TRUE(SalesSheet().save(path));

    const QString strings = WorkbookStrings(path);
    // The brackets around 0012 belong to the surrounding tags and show that the entry is exactly
    // 0012, with both zeros kept.
    for (const char *text : {"批发单", "客户：", "&lt;华东&amp;商贸&gt;", "数量", ">0012<"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text << "\n" << strings.toStdString();
    // t="s" marks a cell whose value is an index into the shared strings, which makes it text.
    for (const char *reference : {"B2", "A5"})
        EXPECT_TRUE(WorkbookCell(path, QString::fromUtf8(reference)).contains(u"t=\"s\""_s)) << reference;
}

// A figure is a number or date cell exactly when its text reads as one the
// spreadsheet keeps unchanged; its format shows it as the text did.
TEST(WorkbookTest, FiguresBecomeNumbersAndDatesShownAsTheirText)
{
    KALVO_REQUIRE_TOOL(u"unzip"_s);
    struct Case {
        const char *text;
        const char *value; // the stored number, or nullptr for text
        const char *format;
    };
    // 2.40 is stored as 2.4 and its format brings the zero back; 2026-12-14 is day 46370 of the
    // spreadsheet's calendar. 0012 would lose its zeros, 1234567890123456 has more than the 15
    // digits a spreadsheet keeps, and 12,34 is grouped wrongly.
    const QList<Case> cases{
        {"12", "12", "0"},           {"-4.59", "-4.59", "0.00"},         {"2.40", "2.4", "0.00"},
        {"0.125", "0.125", "0.000"}, {"1,234.50", "1234.5", "#,##0.00"}, {"2026-12-14", "46370", "yyyy-mm-dd"},
        {"0012", nullptr, nullptr},  {"2026-02-30", nullptr, nullptr},   {"1234567890123456", nullptr, nullptr},
        {"12,34", nullptr, nullptr}, {"1e5", nullptr, nullptr},          {"G2", nullptr, nullptr},
    };
    Workbook book;
    for (int row = 1; row <= cases.size(); ++row)
        book.setFigure(row, 1, QString::fromUtf8(cases[row - 1].text));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"figures.xlsx"_s);
    ASSERT_TRUE(book.save(path));
    for (int row = 1; row <= cases.size(); ++row) {
        const Case &c = cases[row - 1];
        const QString reference = u"A%1"_s.arg(row);
        const QString cell = WorkbookCell(path, reference);
        if (!c.value) {
            EXPECT_TRUE(cell.contains(u"t=\"s\""_s)) << c.text << " stays text: " << cell.toStdString();
            continue;
        }
        // A cell without a t attribute is numeric, so its absence matters as much as the value.
        EXPECT_TRUE(cell.contains(u"<v>%1</v>"_s.arg(QString::fromUtf8(c.value))) && !cell.contains(u"t="_s))
            << c.text << ": " << cell.toStdString();
        EXPECT_EQ(WorkbookCellFormat(path, reference), QString::fromUtf8(c.format)) << c.text;
    }
}

TEST(WorkbookTest, AnUnwritablePlaceIsReported)
{
    // The folder does not exist, so save cannot create the file and returns false.
    EXPECT_FALSE(SalesSheet().save(u"/nonexistent-folder/sales.xlsx"_s));
}

} // namespace workbook_test
