/*
 * Lays out small reports with Paginate() and checks which bands land on which sheet and at what
 * height. The tests share one page whose heights are round numbers, so that each sheet's content
 * can be worked out by hand, and they change single heights or the data to reach the edge cases.
 * Bands are recognised by address, so the sheets must be compared with the very page that was
 * paginated.
 */
#include "platform/report/report_renderer.h"

#include <gtest/gtest.h>

namespace pagination_test {

using namespace Qt::StringLiterals;

using namespace kalvo::report;

// An A4 portrait page, margins 10: 277 mm between the margins.
ReportPage PageWithRows(int rows)
{
    ReportPage page;
    page.margins = {10, 10, 10, 10};
    page.title.height = 30;
    page.columnHeader.height = 7;
    page.detail.height = 10;
    page.summary.height = 12;
    page.pageFooter.height = 20;
    ReportData data;
    // Zero rows still give the page data, which is not the same as a page without data.
    data.columns = {u"AB1"_s};
    for (int i = 1; i <= rows; ++i)
        data.rows.append({QString::number(i)});
    page.data = data;
    return page;
}

// Row numbers count from 0, although the cell texts start at 1. A copy of the detail band would
// match nothing, since addresses are compared.
QList<int> RowsOf(const Sheet &sheet, const Band &detail)
{
    QList<int> rows;
    for (const PlacedBand &placed : sheet)
        if (placed.band == &detail)
            rows.append(placed.row);
    return rows;
}

int Count(const Sheet &sheet, const Band &band)
{
    return int(std::count_if(sheet.begin(), sheet.end(), [&](const PlacedBand &p) { return p.band == &band; }));
}

TEST(PaginationTest, BandsRepeatAsAReportDoes)
{
    const ReportPage page = PageWithRows(40);
    const QList<Sheet> sheets = Paginate(page, 297);
    // First sheet: 297 - 10 - 10 - 20 = 257 mm for bands: title 30, header 7, 22 rows.
    // Later sheets: header 7 and 25 rows (250 mm).
    ASSERT_EQ(sheets.size(), 2);
    QList<int> expectedFirst, expectedSecond;
    for (int i = 0; i < 22; ++i)
        expectedFirst.append(i);
    for (int i = 22; i < 40; ++i)
        expectedSecond.append(i);
    EXPECT_EQ(RowsOf(sheets[0], page.detail), expectedFirst);
    EXPECT_EQ(RowsOf(sheets[1], page.detail), expectedSecond);
    EXPECT_EQ(Count(sheets[0], page.title), 1);
    EXPECT_EQ(Count(sheets[1], page.title), 0);
    // The second sheet uses 7 for the header and 180 for 18 rows; the summary's 12 bring it to 199
    // of 257 mm, so no third sheet is needed.
    EXPECT_EQ(Count(sheets[1], page.summary), 1);
    for (const Sheet &sheet : sheets) {
        EXPECT_EQ(Count(sheet, page.columnHeader), 1);
        ASSERT_EQ(Count(sheet, page.pageFooter), 1);
        EXPECT_EQ(sheet.last().band, &page.pageFooter);
        // The footer stands at 267 mm, just above the bottom margin, even on the last sheet, where
        // the rows end well before it.
        EXPECT_DOUBLE_EQ(sheet.last().top, 297 - 10 - 20);
    }
    EXPECT_DOUBLE_EQ(sheets[0][0].top, 10);
    EXPECT_EQ(sheets[1][0].band, &page.columnHeader);
    // The top margin of 10 plus the header's 7.
    EXPECT_DOUBLE_EQ(sheets[1][1].top, 17);
}

TEST(PaginationTest, SummaryThatDoesNotFitStartsASheetUnderTheHeader)
{
    // Title 30, header 7 and 220 for the rows make 257 mm, so nothing is left for the summary's
    // 12.
    const ReportPage page = PageWithRows(22); // fills the first sheet exactly
    const QList<Sheet> sheets = Paginate(page, 297);
    ASSERT_EQ(sheets.size(), 2);
    // The header, the summary and the footer.
    ASSERT_EQ(sheets[1].size(), 3);
    EXPECT_EQ(sheets[1][0].band, &page.columnHeader);
    EXPECT_EQ(sheets[1][1].band, &page.summary);
    EXPECT_DOUBLE_EQ(sheets[1][1].top, 17);
}

TEST(PaginationTest, DetailPrintsOnceWithoutDataAndNeverForNoRows)
{
    ReportPage page = PageWithRows(0);
    EXPECT_TRUE(RowsOf(Paginate(page, 297).first(), page.detail).isEmpty());
    page.data.reset();
    // Without data the detail is placed once with -1, as there is no row to point at.
    EXPECT_EQ(RowsOf(Paginate(page, 297).first(), page.detail), QList<int>{-1});
}

TEST(PaginationTest, BandsWithoutHeightTakeNoRoom)
{
    ReportPage page = PageWithRows(3);
    page.columnHeader.height = 0;
    // A negative height counts like zero: the band is left out and takes nothing from the room for
    // rows.
    page.pageFooter.height = -1;
    page.title.height = 0;
    const QList<Sheet> sheets = Paginate(page, 297);
    ASSERT_EQ(sheets.size(), 1);
    ASSERT_EQ(sheets[0].size(), 4); // three rows and the summary
    EXPECT_EQ(sheets[0][0].band, &page.detail);
    EXPECT_DOUBLE_EQ(sheets[0][0].top, 10);
    // Rows at 10, 20 and 30 put the summary at 40.
    EXPECT_DOUBLE_EQ(sheets[0][3].top, 40);
}

TEST(PaginationTest, ABandTallerThanASheetStillPrintsAndEnds)
{
    ReportPage page = PageWithRows(2);
    // No sheet has 400 mm, so waiting for one with enough room would never end. A row is placed
    // anyway once it has a sheet without other rows or the title.
    page.detail.height = 400;
    const QList<Sheet> sheets = Paginate(page, 297);
    ASSERT_EQ(sheets.size(), 4); // the title, each row on a sheet of its own, the summary
    EXPECT_TRUE(RowsOf(sheets[0], page.detail).isEmpty());
    EXPECT_EQ(RowsOf(sheets[1], page.detail), QList<int>{0});
    EXPECT_EQ(RowsOf(sheets[2], page.detail), QList<int>{1});
    EXPECT_EQ(Count(sheets[3], page.summary), 1);
}

} // namespace pagination_test
