#include "client/print/report_builder.h"

#include "platform/report/text_metrics.h"
#include "tests/client/print/layout_rows.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace kalvo;
using namespace kalvo::test;
using client::PrintRow;
using report::ItemKind;
using report::ReportItem;

namespace {

const QString kTop = QStringLiteral("上部");
const QString kBottom = QStringLiteral("下部");

// Builds A4 with `rows` added; without table columns the blocks start at 5 mm.
report::ReportPage Built(const QList<PrintRow> &rows, const QStringList &memo = {})
{
    client::BuildResult result = client::BuildReportPage({A4Layout() + rows, std::nullopt, memo, {}});
    EXPECT_TRUE(result.page);
    return result.page.value_or(report::ReportPage());
}

const ReportItem &Find(const report::Band &band, ItemKind kind, const QString &text = {})
{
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

PrintRow Pair(const QString &caption, double width, const QString &group = kTop)
{
    return ItemRow(group, QStringLiteral("名+值"), caption, width, caption + QStringLiteral("值"));
}

} // namespace

TEST(ReportBlocksTest, AnItemPassingThePrintableWidthStartsANewLine)
{
    const report::ReportPage page = Built({Pair(QStringLiteral("客户"), 80), Pair(QStringLiteral("电话"), 80),
                                           Pair(QStringLiteral("地址"), 80)});
    const ReportItem &first = Find(page.title, ItemKind::Label, QStringLiteral("客户："));
    const ReportItem &second = Find(page.title, ItemKind::Label, QStringLiteral("电话："));
    const ReportItem &third = Find(page.title, ItemKind::Label, QStringLiteral("地址："));
    EXPECT_DOUBLE_EQ(first.left, 5);
    EXPECT_DOUBLE_EQ(first.top, 3); // below the (empty) titles
    EXPECT_DOUBLE_EQ(second.left, 85);
    EXPECT_DOUBLE_EQ(second.top, 3);
    EXPECT_DOUBLE_EQ(third.left, 5);
    EXPECT_NEAR(third.top, 8.4, 1e-9);
    const ReportItem &value = Find(page.title, ItemKind::Label, QStringLiteral("电话值"));
    EXPECT_NEAR(value.left, 85 + NameWidth(QStringLiteral("电话：")) + 2, 1e-9);
}

TEST(ReportBlocksTest, AMemoItemEndsItsLine)
{
    PrintRow memo = ItemRow(kTop, QStringLiteral("名+多行"), QStringLiteral("备注"), 100);
    memo.height = 15;
    const QStringList lines = {QStringLiteral("第一行"), QStringLiteral("第二行")};
    const report::ReportPage page =
        Built({Pair(QStringLiteral("客户"), 60), memo, Pair(QStringLiteral("电话"), 60)}, lines);
    const ReportItem &text = Find(page.title, ItemKind::Memo);
    EXPECT_NEAR(text.left, 65 + NameWidth(QStringLiteral("备注：")) + 2, 1e-9);
    EXPECT_DOUBLE_EQ(text.top, 3);
    EXPECT_DOUBLE_EQ(text.width, 100);
    EXPECT_DOUBLE_EQ(text.height, 12);
    EXPECT_EQ(text.lines, lines);
    const ReportItem &next = Find(page.title, ItemKind::Label, QStringLiteral("电话："));
    EXPECT_DOUBLE_EQ(next.left, 5);
    EXPECT_NEAR(next.top, 3 + 15 - 0.4, 1e-9);
}

TEST(ReportBlocksTest, RulesLieAtTheBottomOfTheirTextLine)
{
    const report::ReportPage page = Built({ItemRow(kTop, QStringLiteral("名+值+线"), QStringLiteral("经手人"), 70, QStringLiteral("李四")),
                                           ItemRow(kBottom, QStringLiteral("名+线"), QStringLiteral("签收"), 50)});
    const double nameWidth = NameWidth(QStringLiteral("经手人："));
    const ReportItem &name = Find(page.title, ItemKind::Label, QStringLiteral("经手人："));
    const ReportItem &value = Find(page.title, ItemKind::Label, QStringLiteral("李四"));
    const ReportItem &rule = Find(page.title, ItemKind::HorizontalLine);
    EXPECT_NEAR(value.left, 5 + nameWidth, 1e-9);
    EXPECT_NEAR(rule.left, 5 + nameWidth, 1e-9);
    EXPECT_NEAR(rule.width, 70 - nameWidth, 1e-9);
    EXPECT_NEAR(rule.top + rule.height / 2, name.top + 3.4, 1e-9);

    const ReportItem &sign = Find(page.summary, ItemKind::Label, QStringLiteral("签收"));
    const ReportItem &signRule = Find(page.summary, ItemKind::HorizontalLine);
    EXPECT_DOUBLE_EQ(sign.top, 1.6);
    EXPECT_DOUBLE_EQ(signRule.left, 5);
    EXPECT_DOUBLE_EQ(signRule.width, 50);
    EXPECT_NEAR(signRule.top + signRule.height / 2, 1.6 + 3.4, 1e-9);
    EXPECT_NEAR(page.summary.height, 1.6 + 5, 1e-9);
}

TEST(ReportBlocksTest, ABoxCentresItsCaption)
{
    PrintRow box = ItemRow(kTop, QStringLiteral("名+框"), QStringLiteral("合格"), 30);
    box.height = 12;
    const report::ReportPage page = Built({box, ItemRow(kTop, QStringLiteral("名"), QStringLiteral("检验"), 20)});
    const ReportItem &frame = Find(page.title, ItemKind::Rectangle);
    EXPECT_DOUBLE_EQ(frame.left, 5);
    EXPECT_DOUBLE_EQ(frame.width, 30);
    EXPECT_DOUBLE_EQ(frame.height, 12);
    const QSizeF size = report::NaturalSizeMm(QStringLiteral("合格"), report::FontSpec());
    const ReportItem &caption = Find(page.title, ItemKind::Label, QStringLiteral("合格"));
    EXPECT_NEAR(caption.left, 5 + (30 - size.width()) / 2, 1e-9);
    EXPECT_NEAR(caption.top, 3 + (12 - size.height()) / 2, 1e-9);
    EXPECT_NEAR(Find(page.title, ItemKind::Label, QStringLiteral("检验")).left, 5 + 30 - 0.3, 1e-9);
}

TEST(ReportBlocksTest, TableModeFramesNamesAndValuesToTheTableEdge)
{
    QList<PrintRow> rows = {SwitchRow(QStringLiteral("用表格形式打印")), ColumnRow(QStringLiteral("商品"), 1, 150),
                            Pair(QStringLiteral("客户"), 60)};
    const report::ReportPage page = Built(rows);
    const QList<ReportItem> frames = ItemsOf(page.title, ItemKind::Rectangle);
    ASSERT_EQ(frames.size(), 2);
    const QSizeF name = report::NaturalSizeMm(QStringLiteral("客户"), report::FontSpec());
    EXPECT_DOUBLE_EQ(frames[0].left, 20);
    EXPECT_NEAR(frames[0].top, 3 - 2.2, 1e-9);
    EXPECT_NEAR(frames[0].width, name.width() + 3.6, 1e-9);
    EXPECT_NEAR(frames[0].height, name.height() + 3.6, 1e-9);
    EXPECT_NEAR(frames[1].left, 20 + 2 + name.width() + 1.3, 1e-9);
    EXPECT_NEAR(frames[1].left + frames[1].width, 170, 1e-9);
    EXPECT_NEAR(Find(page.title, ItemKind::Label, QStringLiteral("客户")).left, 22, 1e-9);
}

TEST(ReportBlocksTest, NamesOffPrintsValuesAlone)
{
    const report::ReportPage page = Built({SwitchRow(QStringLiteral("不打印项目名称")), Pair(QStringLiteral("客户"), 60),
                                           Pair(QStringLiteral("电话"), 60)});
    EXPECT_EQ(ItemsOf(page.title, ItemKind::Label).size(), 2);
    EXPECT_DOUBLE_EQ(Find(page.title, ItemKind::Label, QStringLiteral("客户值")).left, 7);
    EXPECT_DOUBLE_EQ(Find(page.title, ItemKind::Label, QStringLiteral("电话值")).left, 67);
}

TEST(ReportBlocksTest, KindsAGroupDoesNotListPrintNothing)
{
    PrintRow memoInFooter = ItemRow(QStringLiteral("表尾"), QStringLiteral("名+多行"), QStringLiteral("备注"), 60);
    memoInFooter.height = 15;
    const report::ReportPage page = Built({ItemRow(kBottom, QStringLiteral("数据值"), QStringLiteral("合计"), 40, QStringLiteral("100")),
                                           memoInFooter});
    EXPECT_TRUE(page.summary.items.isEmpty());
    EXPECT_DOUBLE_EQ(page.summary.height, 1);
    EXPECT_DOUBLE_EQ(page.pageFooter.height, -1);
    EXPECT_TRUE(ItemsOf(page.pageFooter, ItemKind::Label).isEmpty());
}
