/*
 * Checks the paper arithmetic that layout depends on: the sizes behind paper names, the room left
 * between margins, and which margins are accepted. The sizes are given in millimetres for the
 * upright sheet; landscape is a separate flag that exchanges the two sides when the room is
 * computed.
 */
#include "platform/report/report_page.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace paper_test {

using namespace Qt::StringLiterals;

using namespace kalvo::report;

TEST(PaperTest, NamedSizesAreTheShopsPaperNotIsoB)
{
    struct Case {
        const char *name;
        double length;
        double width;
    };
    // B5 here is the JIS size; ISO B5 would be 250 by 176.
    const Case cases[] = {{"A3", 420, 297}, {"A4", 297, 210}, {"A4Small", 297, 210},
                          {"A5", 210, 148}, {"B4", 354, 250}, {"B5", 257, 182}};
    for (const Case &c : cases) {
        const auto size = FindPaperSize(QString::fromUtf8(c.name));
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->length, c.length) << c.name;
        EXPECT_EQ(size->width, c.width) << c.name;
    }
    EXPECT_EQ(NamedPaperSizes().size(), 6);
    EXPECT_FALSE(FindPaperSize(kCustomPaper));
    // Names are matched with their case.
    EXPECT_FALSE(FindPaperSize(u"a4"_s));
}

TEST(PaperTest, LandscapeSwapsThePrintableWidth)
{
    ReportPage page;
    page.paper = {u"B5"_s, 257, 182, false, false};
    page.margins = {10, 3, 12, 10};
    // Upright, 182 less 10 and 12 gives 160 across, and 257 less 3 and 10 gives 244 down. In
    // landscape the margins stay with their edges: 257 - 22 = 235 and 182 - 13 = 169.
    EXPECT_DOUBLE_EQ(PrintableWidth(page), 160);
    EXPECT_DOUBLE_EQ(PrintableLength(page), 244);
    page.paper.landscape = true;
    EXPECT_DOUBLE_EQ(PrintableWidth(page), 235);
    EXPECT_DOUBLE_EQ(PrintableLength(page), 169);
}

TEST(PaperTest, MarginsBelowZeroOrLeavingNoRoomAreRefused)
{
    struct Case {
        Margins margins;
        bool landscape;
        bool accepted;
    };
    // Margins must leave more than nothing: 100 + 110 uses up the 210 mm width and is refused,
    // while 100 + 109 leaves 1 mm and passes. In landscape 150 + 100 fits into 297.
    const Case cases[] = {
        {{10, 3, 10, 10}, false, true},     {{0, 0, 0, 0}, false, true},      {{-5, 3, 10, 10}, false, false},
        {{10, -0.1, 10, 10}, false, false}, {{10, 3, -1, 10}, false, false},  {{10, 3, 10, -5}, false, false},
        {{100, 3, 110, 10}, false, false},  {{100, 3, 109, 10}, false, true}, {{10, 150, 10, 147}, false, false},
        {{10, 105, 10, 105}, true, false},  {{150, 10, 100, 10}, true, true},
    };
    const Paper a4{u"A4"_s, 297, 210, false, false};
    for (const Case &c : cases) {
        Paper paper = a4;
        paper.landscape = c.landscape;
        EXPECT_EQ(MarginsAccepted(paper, c.margins), c.accepted)
            << c.margins.left << "/" << c.margins.top << "/" << c.margins.right << "/" << c.margins.bottom
            << (c.landscape ? " landscape" : "");
    }
}

} // namespace paper_test
