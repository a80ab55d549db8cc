// The spreadsheet export read back: titles, name and value pairs five to a
// row, the table two rows below the block above it, the footer's date.

#include "client/print/print_export.h"
#include "client/print/print_settings.h"
#include "tests/client/print/print_fixture.h"

namespace print_export_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Tests put titles, items and table rows into the stored layout, then `exported()` loads it as
// settings, runs the job and picks up the workbook that the job handed to `output_`.
class PrintExportTest : public test::PrintFixture
{
protected:
    // `addItem` takes no content, so the item is read back as a copy, given its value and written
    // again. Changing the copy alone would leave the store as it was.
    void addTopPairs(int count)
    {
        for (int i = 1; i <= count; ++i) {
            addItem(kGroupTop, u"项%1"_s.arg(i), i);
            PrintRow row = *store_.item(kGroupTop, u"项%1"_s.arg(i));
            row.content = u"值%1"_s.arg(i);
            store_.update(row);
        }
    }
    void addTitle(const QString &text)
    {
        PrintRow title;
        title.setname = kMainTitle;
        title.cfname = text;
        title.ifp = u"true"_s;
        addSetting(title);
    }
    report::Workbook exported()
    {
        PrintSettings settings = LoadPrintSettings(layout());
        PrintJob job(context(), call());
        job.exportWorkbook(settings);
        EXPECT_TRUE(output_.shown);
        // If nothing was shown, the check above has already failed, and an empty workbook lets the
        // test go on without reading an empty optional.
        return output_.shown.value_or(report::Workbook());
    }
    // Ten columns are read because five pairs fill ten cells. Only trailing empty cells are
    // dropped, so a gap inside a row stays visible, and a blank row gives an empty list.
    QStringList rowOf(const report::Workbook &book, int row, int columns = 10)
    {
        QStringList cells;
        for (int column = 1; column <= columns; ++column)
            cells << book.cell(row, column);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        return cells;
    }
};

TEST_F(PrintExportTest, ThreePairsFillColumnsOneToSixAndTheTableStartsTwoRowsLower)
{
    addTitle(u"进货单"_s);
    addTopPairs(3);
    addItem(kGroupTable, u"行号"_s, 1);
    addItem(kGroupTable, u"品名"_s, 2);
    // `efname` ties a layout column to a column of the print table. With "品名" on AB2, its cells
    // must be the second ones, such as "1-2".
    PrintRow column = *store_.item(kGroupTable, u"品名"_s);
    column.efname = u"AB2"_s;
    store_.update(column);
    column = *store_.item(kGroupTable, u"行号"_s);
    column.efname = u"AB1"_s;
    store_.update(column);
    fillTable({u"1"_s, u"2"_s});

    const report::Workbook book = exported();
    EXPECT_EQ(rowOf(book, 1), QStringList{u"进货单"_s});
    EXPECT_EQ(rowOf(book, 2), (QStringList{u"项1："_s, u"值1"_s, u"项2："_s, u"值2"_s, u"项3："_s, u"值3"_s}));
    // The pairs end in row 2, row 3 stays blank, and the column captions follow in row 4 with the
    // data below them.
    EXPECT_EQ(rowOf(book, 3), QStringList{});
    EXPECT_EQ(rowOf(book, 4), (QStringList{u"行号"_s, u"品名"_s}));
    EXPECT_EQ(rowOf(book, 5), (QStringList{u"1"_s, u"1-2"_s}));
    EXPECT_EQ(rowOf(book, 6), (QStringList{u"2"_s, u"2-2"_s}));
}

TEST_F(PrintExportTest, TheSixthPairWrapsAndTheFooterDateIsTheBusinessDate)
{
    // There is no title, so the pairs start in row 1. Five of them fill it and the sixth goes to
    // row 2, which puts the place for a table at row 4 and the footer at row 5.
    addTopPairs(6);
    addItem(kGroupFooter, u"打印日期"_s, 1, 25, u"打印日期"_s);
    const report::Workbook book = exported();
    EXPECT_EQ(rowOf(book, 1).size(), 10);
    EXPECT_EQ(rowOf(book, 2), (QStringList{u"项6："_s, u"值6"_s}));
    // No table: the footer follows one row below where the table would start.
    EXPECT_EQ(rowOf(book, 5), (QStringList{u"打印日期："_s, u"2026-12-14"_s}));
}

TEST_F(PrintExportTest, AMemoItemExportsTheCallersLinesAndWithoutThemItsContent)
{
    addItem(kGroupTop, u"备注"_s, 1, 190, u"名+多行"_s);
    PrintRow memo = *store_.item(kGroupTop, u"备注"_s);
    memo.content = u"存档"_s;
    store_.update(memo);
    // Runs one export with the given lines and no print table, then reads row 1, column 2, where
    // the value of the first pair lands.
    const auto cellFor = [&](const std::optional<QStringList> &lines) {
        PrintSettings settings = LoadPrintSettings(layout());
        PrintJob job(context(), {kLayout, nullptr, lines});
        job.exportWorkbook(settings);
        return output_.shown->cell(1, 2);
    };
    // The lines share one cell, joined by line breaks, and take the place of the stored content.
    EXPECT_EQ(cellFor(QStringList{u"第一行"_s, u"第二行"_s}), u"第一行\n第二行"_s);
    EXPECT_EQ(cellFor(std::nullopt), u"存档"_s);
}

} // namespace print_export_test
