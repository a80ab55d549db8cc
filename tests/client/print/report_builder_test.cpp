/*
 * Checks the page that BuildReportPage makes from layout rows, and its refusals of tables that are
 * too wide and of margins that leave no room. Tests that expect a page mostly go through Built,
 * which also reports an unexpected refusal; the refusal tests call BuildReportPage themselves and
 * read its text and caption. Positions are millimetres. On A4 with 10 mm margins the printable
 * width is 190, and ThreeColumns fills 150 of it.
 */
#include "client/print/report_builder.h"

#include "platform/report/text_metrics.h"
#include "tests/client/print/layout_rows.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace report_builder_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace kalvo::test;
using client::BuildReportPage;
using client::PrintRow;
using report::ItemKind;
using report::ReportItem;

report::ReportPage Built(const QList<PrintRow> &rows)
{
    // The date is passed in, so the date printed in the footer does not depend on the clock.
    client::BuildResult result = BuildReportPage({rows, std::nullopt, {}, u"2026-12-14"_s});
    EXPECT_TRUE(result.refusal.isEmpty()) << result.refusal.toStdString();
    return result.page.value_or(report::ReportPage());
}

// Returns null when no label has exactly this text, so callers assert before they dereference. The
// pointer leads into the band's list, so the page must be kept alive.
const ReportItem *LabelOf(const report::Band &band, const QString &text)
{
    for (const ReportItem &item : band.items)
        if (item.kind == ItemKind::Label && item.text == text)
            return &item;
    return nullptr;
}

// Appends 40 + 60 + 50 = 150 mm of columns. The wide-table test counts on a column being the last
// row, since it widens rows.last().
QList<PrintRow> ThreeColumns(QList<PrintRow> rows)
{
    rows << ColumnRow(u"商品名称"_s, 1, 40) << ColumnRow(u"数量"_s, 2, 60) << ColumnRow(u"金额"_s, 3, 50);
    return rows;
}

TEST(ReportBuilderTest, ColumnsAreCentredAndTheLastFramesEndAtTheTableEdge)
{
    const report::ReportPage page = Built(ThreeColumns(A4Layout()));
    const QList<ReportItem> headerFrames = ItemsOf(page.columnHeader, ItemKind::Rectangle);
    const QList<ReportItem> detailFrames = ItemsOf(page.detail, ItemKind::Rectangle);
    const QList<ReportItem> values = ItemsOf(page.detail, ItemKind::DataText);
    ASSERT_EQ(headerFrames.size(), 3);
    ASSERT_EQ(detailFrames.size(), 3);
    ASSERT_EQ(values.size(), 3);
    // Centring gives (190 - 150) / 2 = 20. Each later column starts 0.3 mm inside the one before:
    // 20 + 40 - 0.3 = 59.7 and 59.7 + 60 - 0.3 = 119.4.
    const double starts[] = {20, 59.7, 119.4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(headerFrames[i].left, starts[i], 1e-9);
        EXPECT_NEAR(detailFrames[i].left, starts[i], 1e-9);
        EXPECT_NEAR(values[i].left, starts[i] + 1.8, 1e-9);
        EXPECT_EQ(values[i].field, u"AB%1"_s.arg(i + 1));
        EXPECT_TRUE(headerFrames[i].insideFrame);
        // The frame is 0.3 mm taller than its 6.6 mm band, the same amount by which neighbouring
        // columns overlap.
        EXPECT_NEAR(headerFrames[i].height, 6.9, 1e-9);
    }
    // The last column makes good the overlaps: it is 170 - 119.4 = 50.6 mm wide instead of 50.
    EXPECT_NEAR(headerFrames[2].left + headerFrames[2].width, 170, 1e-9);
    EXPECT_NEAR(detailFrames[2].left + detailFrames[2].width, 170, 1e-9);
    EXPECT_NEAR(detailFrames[1].width, 60, 1e-9);
    EXPECT_NEAR(values[1].width, 57, 1e-9);
    EXPECT_DOUBLE_EQ(page.columnHeader.height, 6.6);
    EXPECT_DOUBLE_EQ(page.detail.height, 6.6);
    ASSERT_TRUE(LabelOf(page.columnHeader, u"数量"_s));
    EXPECT_NEAR(LabelOf(page.columnHeader, u"数量"_s)->left, 61.5, 1e-9);
}

TEST(ReportBuilderTest, ATableWiderThanNamedPaperIsRefusedWithBothWidths)
{
    struct Case {
        PrintRow paper;
        PrintRow margins;
        double extraWidth;
        const char *message;
    };
    // The A5 row carries 297 x 210, yet the limit is 148 - 10 - 10 = 128, because a named paper
    // takes its size from its name. The printable width is shown in whole millimetres, 140.5 as
    // 140 and 182 - 10.6 - 10 = 161.4 as 161, while the table width keeps its fraction.
    const Case cases[] = {
        {PaperRow(u"A5"_s, 297, 210), MarginRow(10, 3, 10, 10), 0,
         "表格的宽度已经超过打印纸的可打印宽度，请调整后再打印。【表格宽度：150毫米】【打印纸可打印宽度：128毫米】"},
        {PaperRow(u"自定义"_s, 200, 140.5), MarginRow(0, 3, 0, 10), 0.5,
         "表格的宽度已经超过打印纸的可打印宽度，请调整后再打印。【表格宽度：150.5毫米】【打印纸可打印宽度：140毫米】"},
        {PaperRow(u"B5"_s, 257, 182), MarginRow(10.6, 3, 10, 10), 12,
         "表格的宽度已经超过打印纸的可打印宽度，请调整后再打印。【表格宽度：162毫米】【打印纸可打印宽度：161毫米】"},
    };
    for (const Case &c : cases) {
        QList<PrintRow> rows = ThreeColumns({c.paper, c.margins});
        rows.last().width += c.extraWidth;
        const client::BuildResult result = BuildReportPage({rows, std::nullopt, {}, {}});
        EXPECT_FALSE(result.page);
        EXPECT_EQ(result.refusal, QString::fromUtf8(c.message));
        EXPECT_EQ(result.refusalCaption, u"提示"_s);
    }
}

TEST(ReportBuilderTest, ThePrintersOwnPaperNeverRefusesAWideTable)
{
    // Letter ends up as the printer's own paper as well. The page is then made wide enough for the
    // table, 24 + 300 + 10 = 334 mm, instead of being refused.
    for (const QString &size : {u"打印机当前所设定的纸张大小"_s, u"Letter"_s}) {
        QList<PrintRow> rows = {PaperRow(size, 210, 148), MarginRow(12, 3, 10, 10)};
        rows << ColumnRow(u"商品名称"_s, 1, 200) << ColumnRow(u"金额"_s, 2, 100);
        const report::ReportPage page = Built(rows);
        EXPECT_TRUE(page.paper.printerDefault) << size.toStdString();
        EXPECT_DOUBLE_EQ(report::PageWidth(page.paper), 2 * 12 + 300 + 10) << size.toStdString();
        EXPECT_NEAR(ItemsOf(page.detail, ItemKind::Rectangle).first().left, 5, 1e-9) << size.toStdString();
    }
}

TEST(ReportBuilderTest, RefusedMarginsBuildNoPage)
{
    // The cases are a negative margin, left and right using up 100 + 110 = 210 mm, and top and
    // bottom using up 150 + 147 = 297 mm. Margins that leave exactly nothing are refused just as a
    // negative one is.
    for (const PrintRow &margins :
         {MarginRow(-5, 3, 10, 10), MarginRow(100, 3, 110, 10), MarginRow(10, 150, 10, 147)}) {
        const client::BuildResult result = BuildReportPage({{PaperRow(u"A4"_s, 297, 210), margins}, {}, {}, {}});
        EXPECT_FALSE(result.page);
        EXPECT_EQ(result.refusal, u"页边距设置不正确，请重新设置。"_s);
        EXPECT_EQ(result.refusalCaption, u"提示"_s);
    }
}

TEST(ReportBuilderTest, PaperAndMarginsComeFromTheirRows)
{
    // The row's own size is 0 x 0, so 354 x 250 follows from the name B4. Landscape sets a flag
    // and does not swap length and width.
    const report::ReportPage page = Built({PaperRow(u"B4"_s, 0, 0, u"横向"_s), MarginRow(7, 3, 9, 11)});
    EXPECT_EQ(page.paper.name, u"B4"_s);
    EXPECT_DOUBLE_EQ(page.paper.length, 354);
    EXPECT_DOUBLE_EQ(page.paper.width, 250);
    EXPECT_TRUE(page.paper.landscape);
    EXPECT_FALSE(page.paper.printerDefault);
    EXPECT_DOUBLE_EQ(page.margins.left, 7);
    EXPECT_DOUBLE_EQ(page.margins.top, 3);
    EXPECT_DOUBLE_EQ(page.margins.right, 9);
    EXPECT_DOUBLE_EQ(page.margins.bottom, 11);
    EXPECT_EQ(page.jobTitle, u"Vendaro打印"_s);
}

TEST(ReportBuilderTest, WithoutColumnsTheTableBandsTakeNoRoom)
{
    QList<PrintRow> rows = A4Layout();
    rows << ItemRow(u"上部"_s, u"名+值"_s, u"客户"_s, 60, u"华东商贸"_s);
    const report::ReportPage page = Built(rows);
    EXPECT_DOUBLE_EQ(page.columnHeader.height, 0);
    EXPECT_DOUBLE_EQ(page.detail.height, 0);
    EXPECT_TRUE(page.detail.items.isEmpty());
    ASSERT_TRUE(LabelOf(page.title, u"客户："_s));
    EXPECT_DOUBLE_EQ(LabelOf(page.title, u"客户："_s)->left, 5); // the table would span 5 … 185
}

TEST(ReportBuilderTest, TitlesAreCentredUnlessTheirSpacingPlacesThem)
{
    QList<PrintRow> rows = A4Layout();
    // Spacing rows keep their distance in tp, for a left spacing as well as for a top one.
    rows << TitleRow(u"大标题"_s, u"批发单"_s, 18) << TitleRow(u"小标题"_s, u"第一联"_s, 12)
         << SpacingRow(u"大标题上间距"_s, &PrintRow::tp, 12) << SpacingRow(u"小标题左间距"_s, &PrintRow::tp, 30);
    const report::ReportPage page = Built(rows);
    const ReportItem *main = LabelOf(page.title, u"批发单"_s);
    const ReportItem *sub = LabelOf(page.title, u"第一联"_s);
    ASSERT_TRUE(main && sub);
    // Measured in the label's own 18 point font; the default font would give another width and so
    // another centred position.
    const QSizeF mainSize = report::NaturalSizeMm(u"批发单"_s, *main->font);
    EXPECT_NEAR(main->left, (190 - mainSize.width()) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(main->top, 12);
    EXPECT_DOUBLE_EQ(main->font->pointSize, 18);
    EXPECT_DOUBLE_EQ(sub->left, 30);
    EXPECT_NEAR(sub->top, 12 + mainSize.height(), 1e-9);
}

TEST(ReportBuilderTest, TheTitleBandHoldsItsContentAndTheTableSpacing)
{
    struct Case {
        double tableTop;
        double itemTop; // a "名+值" item fixed this far down; the block ends 5 mm below it
        double height;
    };
    // Content ends at itemTop + 5, and the band takes the larger of that and the table spacing: 25
    // gives way to 30, 45 beats 30, and without a spacing row 25 stands. The height 0 marks the
    // case whose expected value is read from the label instead.
    const Case cases[] = {{30, 20, 30}, {30, 40, 45}, {0, 20, 25}, {0, 2, 0}};
    for (const Case &c : cases) {
        QList<PrintRow> rows = ThreeColumns(A4Layout());
        PrintRow item = ItemRow(u"上部"_s, u"名+值"_s, u"客户"_s, 60, u"华东"_s);
        item.tp = c.itemTop;
        rows << item;
        if (c.tableTop > 0)
            rows << SpacingRow(u"表格上间距"_s, &PrintRow::tp, c.tableTop);
        const report::ReportPage page = Built(rows);
        const ReportItem *label = LabelOf(page.title, u"客户："_s);
        ASSERT_TRUE(label);
        // Content ending above 8 mm would leave a band of 0: it never ends above its lowest item.
        const double expected = c.height > 0 ? c.height : label->top + label->height;
        EXPECT_NEAR(page.title.height, expected, 1e-9) << c.tableTop << " " << c.itemTop;
    }
}

TEST(ReportBuilderTest, TheFooterPrintsItsItemsUnderARule)
{
    QList<PrintRow> rows = ThreeColumns(A4Layout());
    rows << ItemRow(u"表尾"_s, u"名+值"_s, u"操作员"_s, 50, u"张三"_s)
         << ItemRow(u"表尾"_s, u"打印日期"_s, u"打印日期"_s, 70) << ItemRow(u"表尾"_s, u"页号"_s, u"页号"_s, 30);
    const report::ReportPage page = Built(rows);
    const QList<ReportItem> rules = ItemsOf(page.pageFooter, ItemKind::HorizontalLine);
    ASSERT_EQ(rules.size(), 1);
    EXPECT_DOUBLE_EQ(rules[0].top, 3);
    EXPECT_DOUBLE_EQ(rules[0].width, 190);
    EXPECT_DOUBLE_EQ(page.pageFooter.height, 12);
    const ReportItem *date = LabelOf(page.pageFooter, u"2026-12-14"_s);
    const ReportItem *pageName = LabelOf(page.pageFooter, u"页号："_s);
    ASSERT_TRUE(date && pageName && LabelOf(page.pageFooter, u"张三"_s));
    // Footer items line up from the table's left edge: 20 + 50 + 70 = 140.
    EXPECT_NEAR(pageName->left, 20 + 50 + 70, 1e-9);
    const QList<ReportItem> numbers = ItemsOf(page.pageFooter, ItemKind::PageNumber);
    ASSERT_EQ(numbers.size(), 1);
    // The page number is an item kind of its own, set right after its name without a gap.
    EXPECT_NEAR(numbers[0].left, 140 + report::NaturalSizeMm(u"页号："_s, page.pageFooter.font).width(), 1e-9);
    EXPECT_DOUBLE_EQ(numbers[0].top, 5);
}

TEST(ReportBuilderTest, AFooterWithoutSelectedItemsTakesNoRoomAndHasNoRule)
{
    QList<PrintRow> rows = ThreeColumns(A4Layout());
    PrintRow unselected = ItemRow(u"表尾"_s, u"页号"_s, u"页号"_s, 30);
    // ifp holds text, not a bool. The row is passed over, and a footer with no other row gets
    // height -1 and no rule.
    unselected.ifp = u"false"_s;
    rows << unselected;
    const report::ReportPage page = Built(rows);
    EXPECT_DOUBLE_EQ(page.pageFooter.height, -1);
    EXPECT_TRUE(page.pageFooter.items.isEmpty());
}

TEST(ReportBuilderTest, BandsTakeTheirFontsAndTheDataGoesWithThePage)
{
    QList<PrintRow> rows = ThreeColumns(A4Layout());
    PrintRow tableFont = LayoutSettingRow(u"表格字体"_s);
    tableFont.fontname = u"黑体"_s;
    tableFont.fontsize = 11;
    rows << tableFont;
    report::ReportData data{{u"AB1"_s}, {{u"1"_s}}};
    const client::BuildResult result = BuildReportPage({rows, data, {}, {}});
    ASSERT_TRUE(result.page);
    EXPECT_EQ(result.page->detail.font, (report::FontSpec{u"黑体"_s, 11}));
    EXPECT_EQ(result.page->columnHeader.font, (report::FontSpec{u"黑体"_s, 11}));
    // The table font row leaves the title and footer bands at the default font.
    EXPECT_EQ(result.page->title.font, report::FontSpec());
    EXPECT_EQ(result.page->pageFooter.font, report::FontSpec());
    ASSERT_TRUE(result.page->data);
    EXPECT_EQ(result.page->data->rows.size(), 1);
}

} // namespace report_builder_test
