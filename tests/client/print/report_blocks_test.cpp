/*
 * Builds print pages from layout rows and measures where the items outside the table land: text
 * lines, memos, rules, boxes, table-mode frames, and kinds that a group ignores. Tests hand their
 * rows to BuiltBlocks, look items up in a band with Find and compare positions in millimetres.
 * Text sizes come from NaturalSizeMm with the default font, so the expected positions follow the
 * font metrics of the machine.
 */
#include "client/print/report_builder.h"

#include "platform/report/text_metrics.h"
#include "tests/client/print/layout_rows.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace report_blocks_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace kalvo::test;
using client::PrintRow;
using report::ItemKind;
using report::ReportItem;

const QString kTop = u"上部"_s;
const QString kBottom = u"下部"_s;

// Builds A4 with `rows` added; without table columns the blocks start at 5 mm.
report::ReportPage BuiltBlocks(const QList<PrintRow> &rows, const QStringList &memo = {})
{
    client::BuildResult result = client::BuildReportPage({A4Layout() + rows, std::nullopt, memo, {}});
    EXPECT_TRUE(result.page);
    return result.page.value_or(report::ReportPage());
}

// Returns the first item of the kind; an empty text matches whatever the item says. The reference
// points into the band, so the page must outlive it.
const ReportItem &Find(const report::Band &band, ItemKind kind, const QString &text = {})
{
    // Static because a miss still has to return a valid reference; the test then goes on and
    // compares against a default item.
    static const ReportItem none;
    for (const ReportItem &item : band.items)
        if (item.kind == kind && (text.isEmpty() || item.text == text))
            return item;
    ADD_FAILURE() << "no item " << text.toStdString();
    return none;
}

double NameWidth(const QString &text)
{
    return report::NaturalSizeMm(text, report::FontSpec()).width();
}

// Makes an item whose parts can be told apart by text: 客户 prints the name 客户： and the value 客户值.
PrintRow Pair(const QString &caption, double width, const QString &group = kTop)
{
    return ItemRow(group, u"名+值"_s, caption, width, caption + u"值"_s);
}

TEST(ReportBlocksTest, AnItemPassingThePrintableWidthStartsANewLine)
{
    // The third item would start at 5 + 80 + 80 = 165 and end at 245, past the 190 mm between the
    // margins, so it drops to the left edge of the next line, 5.4 mm down.
    const report::ReportPage page = BuiltBlocks({Pair(u"客户"_s, 80), Pair(u"电话"_s, 80), Pair(u"地址"_s, 80)});
    const ReportItem &first = Find(page.title, ItemKind::Label, u"客户："_s);
    const ReportItem &second = Find(page.title, ItemKind::Label, u"电话："_s);
    const ReportItem &third = Find(page.title, ItemKind::Label, u"地址："_s);
    EXPECT_DOUBLE_EQ(first.left, 5);
    EXPECT_DOUBLE_EQ(first.top, 3); // below the (empty) titles
    EXPECT_DOUBLE_EQ(second.left, 85);
    EXPECT_DOUBLE_EQ(second.top, 3);
    EXPECT_DOUBLE_EQ(third.left, 5);
    EXPECT_NEAR(third.top, 8.4, 1e-9);
    const ReportItem &value = Find(page.title, ItemKind::Label, u"电话值"_s);
    EXPECT_NEAR(value.left, 85 + NameWidth(u"电话："_s) + 2, 1e-9);
}

TEST(ReportBlocksTest, AMemoItemEndsItsLine)
{
    PrintRow memo = ItemRow(kTop, u"名+多行"_s, u"备注"_s, 100);
    memo.height = 15;
    const QStringList lines = {u"第一行"_s, u"第二行"_s};
    const report::ReportPage page = BuiltBlocks({Pair(u"客户"_s, 60), memo, Pair(u"电话"_s, 60)}, lines);
    const ReportItem &text = Find(page.title, ItemKind::Memo);
    EXPECT_NEAR(text.left, 65 + NameWidth(u"备注："_s) + 2, 1e-9);
    EXPECT_DOUBLE_EQ(text.top, 3);
    EXPECT_DOUBLE_EQ(text.width, 100);
    EXPECT_DOUBLE_EQ(text.height, 12);
    EXPECT_EQ(text.lines, lines);
    const ReportItem &next = Find(page.title, ItemKind::Label, u"电话："_s);
    EXPECT_DOUBLE_EQ(next.left, 5);
    // The memo's own 15 mm push the next line down: 3 + 15 - 0.4 = 17.6, where a line of plain
    // items would put it at 8.4.
    EXPECT_NEAR(next.top, 3 + 15 - 0.4, 1e-9);
}

TEST(ReportBlocksTest, RulesLieAtTheBottomOfTheirTextLine)
{
    const report::ReportPage page = BuiltBlocks(
        {ItemRow(kTop, u"名+值+线"_s, u"经手人"_s, 70, u"李四"_s), ItemRow(kBottom, u"名+线"_s, u"签收"_s, 50)});
    const double nameWidth = NameWidth(u"经手人："_s);
    const ReportItem &name = Find(page.title, ItemKind::Label, u"经手人："_s);
    const ReportItem &value = Find(page.title, ItemKind::Label, u"李四"_s);
    const ReportItem &rule = Find(page.title, ItemKind::HorizontalLine);
    // With a rule the value follows its name without the 2 mm gap of a plain pair. The rule begins
    // at the same point and ends at 5 + 70 = 75.
    EXPECT_NEAR(value.left, 5 + nameWidth, 1e-9);
    EXPECT_NEAR(rule.left, 5 + nameWidth, 1e-9);
    EXPECT_NEAR(rule.width, 70 - nameWidth, 1e-9);
    EXPECT_NEAR(rule.top + rule.height / 2, name.top + 3.4, 1e-9);

    const ReportItem &sign = Find(page.summary, ItemKind::Label, u"签收"_s);
    const ReportItem &signRule = Find(page.summary, ItemKind::HorizontalLine);
    EXPECT_DOUBLE_EQ(sign.top, 1.6);
    EXPECT_DOUBLE_EQ(signRule.left, 5);
    EXPECT_DOUBLE_EQ(signRule.width, 50);
    EXPECT_NEAR(signRule.top + signRule.height / 2, 1.6 + 3.4, 1e-9);
    EXPECT_NEAR(page.summary.height, 1.6 + 5, 1e-9);
}

TEST(ReportBlocksTest, ABoxCentresItsCaption)
{
    PrintRow box = ItemRow(kTop, u"名+框"_s, u"合格"_s, 30);
    box.height = 12;
    const report::ReportPage page = BuiltBlocks({box, ItemRow(kTop, u"名"_s, u"检验"_s, 20)});
    const ReportItem &frame = Find(page.title, ItemKind::Rectangle);
    EXPECT_DOUBLE_EQ(frame.left, 5);
    EXPECT_DOUBLE_EQ(frame.width, 30);
    EXPECT_DOUBLE_EQ(frame.height, 12);
    const QSizeF size = report::NaturalSizeMm(u"合格"_s, report::FontSpec());
    const ReportItem &caption = Find(page.title, ItemKind::Label, u"合格"_s);
    EXPECT_NEAR(caption.left, 5 + (30 - size.width()) / 2, 1e-9);
    EXPECT_NEAR(caption.top, 3 + (12 - size.height()) / 2, 1e-9);
    // The neighbour starts 0.3 mm inside the frame's right edge, at 34.7 instead of 35.
    EXPECT_NEAR(Find(page.title, ItemKind::Label, u"检验"_s).left, 5 + 30 - 0.3, 1e-9);
}

TEST(ReportBlocksTest, TableModeFramesNamesAndValuesToTheTableEdge)
{
    // The 150 mm column is centred in the 190 mm between the margins, so the table spans 20 to
    // 170.
    QList<PrintRow> rows = {SwitchRow(u"用表格形式打印"_s), ColumnRow(u"商品"_s, 1, 150), Pair(u"客户"_s, 60)};
    const report::ReportPage page = BuiltBlocks(rows);
    const QList<ReportItem> frames = ItemsOf(page.title, ItemKind::Rectangle);
    ASSERT_EQ(frames.size(), 2);
    const QSizeF name = report::NaturalSizeMm(u"客户"_s, report::FontSpec());
    EXPECT_DOUBLE_EQ(frames[0].left, 20);
    EXPECT_NEAR(frames[0].top, 3 - 2.2, 1e-9);
    EXPECT_NEAR(frames[0].width, name.width() + 3.6, 1e-9);
    EXPECT_NEAR(frames[0].height, name.height() + 3.6, 1e-9);
    // The name frame ends at 20 + name + 3.6 and this one starts at 20 + name + 3.3, an overlap of
    // 0.3 mm.
    EXPECT_NEAR(frames[1].left, 20 + 2 + name.width() + 1.3, 1e-9);
    // The value frame stretches to the table's right edge, though the item itself asks for 60 mm.
    EXPECT_NEAR(frames[1].left + frames[1].width, 170, 1e-9);
    EXPECT_NEAR(Find(page.title, ItemKind::Label, u"客户"_s).left, 22, 1e-9);
}

TEST(ReportBlocksTest, NamesOffPrintsValuesAlone)
{
    const report::ReportPage page =
        BuiltBlocks({SwitchRow(u"不打印项目名称"_s), Pair(u"客户"_s, 60), Pair(u"电话"_s, 60)});
    EXPECT_EQ(ItemsOf(page.title, ItemKind::Label).size(), 2);
    // Values keep their 2 mm inset and the items keep their 60 mm: 5 + 2 = 7 and 5 + 60 + 2 = 67.
    EXPECT_DOUBLE_EQ(Find(page.title, ItemKind::Label, u"客户值"_s).left, 7);
    EXPECT_DOUBLE_EQ(Find(page.title, ItemKind::Label, u"电话值"_s).left, 67);
}

TEST(ReportBlocksTest, KindsAGroupDoesNotListPrintNothing)
{
    PrintRow memoInFooter = ItemRow(u"表尾"_s, u"名+多行"_s, u"备注"_s, 60);
    memoInFooter.height = 15;
    const report::ReportPage page = BuiltBlocks({ItemRow(kBottom, u"数据值"_s, u"合计"_s, 40, u"100"_s), memoInFooter});
    EXPECT_TRUE(page.summary.items.isEmpty());
    // An empty summary still measures 1 mm, while an empty page footer reports -1.
    EXPECT_DOUBLE_EQ(page.summary.height, 1);
    EXPECT_DOUBLE_EQ(page.pageFooter.height, -1);
    EXPECT_TRUE(ItemsOf(page.pageFooter, ItemKind::Label).isEmpty());
}

} // namespace report_blocks_test
