/*
 * Checks where the controls of a condition panel are placed, what they start with, and what a
 * query window runs when it opens. The layout tests build rows with LayoutRowOf and send them
 * through LaidOut, whose constant caption width lets each coordinate be worked out by hand. The
 * remaining tests are tables of cases: one varies a row's default and compares the start text and
 * check mark, the other pairs a window kind and a preset with the run and the values to fill in.
 */
#include "client/query/condition_layout.h"
#include "client/query/window_start.h"

#include <gtest/gtest.h>

namespace condition_layout_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

using Kind = ConditionControlKind;

// A `tp` of 0 leaves the control on the current line of the flow; another value moves the line
// there. The caption is the same for each row, as its measured width is fixed anyway.
ReadsetRow LayoutRowOf(const QString &wobject, int ord, int width, const QString &xzname = {}, int lft = 0, int tp = 0)
{
    ReadsetRow row;
    row.wobject = wobject;
    row.cfname = u"标签"_s;
    row.ord = ord;
    row.width = width;
    row.xzname = xzname;
    row.lft = lft;
    row.tp = tp;
    return row;
}

// Every caption measures 40 pixels.
QList<ConditionControl> LaidOut(const QList<ReadsetRow> &rows, int panelWidth)
{
    return LayOutConditions(rows, panelWidth, [](const QString &) { return 40; });
}

TEST(ConditionLayoutTest, EditsFlowWithTheirSelectorsAndDatePickersAndWrapWhenTheLineIsFull)
{
    const QList<ConditionControl> controls =
        LaidOut({LayoutRowOf(u"edit"_s, 1, 100), LayoutRowOf(u"edit"_s, 2, 80, u"商品选择"_s),
                 LayoutRowOf(u"edit"_s, 3, 90, u"日期选择"_s)},
                500);
    // After the kind come the row's index, left, top, width, height and the row's `ord`. An edit
    // starts 3 pixels after its caption: 7 + 40 + 3 = 50. The selector button stands 1 pixel after
    // its edit, 228 + 80 + 1 = 309, while the date picker touches it, 50 + 90 = 140.
    const QList<ConditionControl> expected{
        {Kind::Label, 0, 7, 12, 0, 0, 0},
        {Kind::Edit, 0, 50, 8, 100, 0, 1},
        // x = 7 + 40 + 100 + 3 + 35 = 185
        {Kind::Label, 1, 185, 12, 0, 0, 0},
        {Kind::Edit, 1, 228, 8, 80, 0, 2},
        {Kind::SelectorButton, 1, 309, 8, 30, 20, 2},
        // x = 309 + 30 + 35 = 374; 90 + 374 + 40 + 27 > 500 wraps
        {Kind::Label, 2, 7, 42, 0, 0, 0},
        {Kind::Edit, 2, 50, 38, 90, 0, 3},
        {Kind::DatePicker, 2, 140, 38, 22, 20, 3},
    };
    EXPECT_EQ(controls, expected);
}

TEST(ConditionLayoutTest, BoxesFlowAFixedTopMovesTheLineAndOtherControlsGetNothing)
{
    const QList<ConditionControl> controls =
        LaidOut({LayoutRowOf(u"checkbox"_s, 1, 60), LayoutRowOf(u"memo"_s, 2, 60),
                 LayoutRowOf(u"radiobutton"_s, 3, 50, {}, 0, 70), LayoutRowOf(u"radiobutton"_s, 4, 50)},
                500);
    // The memo row, index 1, takes no room: the third row starts at 7 + 60 + 35 = 102. Its top of
    // 70 stays in force for the fourth, which follows at 102 + 50 + 35 = 187.
    const QList<ConditionControl> expected{
        {Kind::CheckBox, 0, 7, 12, 60, 0, 1},
        {Kind::RadioButton, 2, 102, 70, 50, 0, 3},
        {Kind::RadioButton, 3, 187, 70, 50, 0, 4},
    };
    EXPECT_EQ(controls, expected);
}

TEST(ConditionLayoutTest, APanelTooNarrowPutsEveryEditOnALineOfItsOwn)
{
    const QList<ConditionControl> controls =
        LaidOut({LayoutRowOf(u"edit"_s, 1, 100), LayoutRowOf(u"edit"_s, 2, 100)}, 150);
    ASSERT_EQ(controls.size(), 4);
    // The first edit wraps too, since 7 + 40 + 100 + 27 = 174 exceeds 150. Its caption therefore
    // stands at 12 + 30 = 42, with the first line left empty, and the next one at 72.
    EXPECT_EQ(controls[0].top, 42);
    EXPECT_EQ(controls[2].top, 72);
    EXPECT_EQ(controls[2].left, 7);
}

TEST(ConditionLayoutTest, StartValuesFollowTheDefault)
{
    ReadsetRow row = LayoutRowOf(u"edit"_s, 1, 100);
    row.content = u"上次"_s;
    row.etname = u"true"_s;
    struct Case {
        QString def;
        QString text;
        bool checked;
    };
    for (const Case &c : {Case{u"上一次的值"_s, u"上次"_s, true}, Case{u"当前日期"_s, u"2026-12-14"_s, false},
                          Case{u"零售"_s, u"零售"_s, false}, Case{QString(), QString(), false}}) {
        // Only the default changes between cases. The stored content and the "true" in `etname`
        // count under "上一次的值" alone; "当前日期" takes the date passed in, and other text stands for
        // itself.
        row.def = c.def;
        EXPECT_EQ(ConditionStartText(row, u"2026-12-14"_s), c.text) << c.def.toStdString();
        EXPECT_EQ(ConditionStartsChecked(row), c.checked) << c.def.toStdString();
    }
}

TEST(WindowStartTest, KindsAndPresetsChooseTheRunAndTheValuesOfAPreset)
{
    struct Case {
        QString kind;
        QString preset;
        StartUpRun run;
        QList<QPair<QString, QString>> fills;
    };
    // A preset is cut at its colons and the parts go to the conditions in order: "K001:张三" fills
    // 客户编号 with K001 and 客户全名 with 张三. For 往来客商查询 and 应收单据查询 the preset selects a run and fills
    // nothing.
    const QList<Case> cases{
        {u"进货查询"_s, {}, StartUpRun::None, {}},
        {u"现金银行查询"_s, {}, StartUpRun::Common, {}},
        {u"库存下限报警"_s, {}, StartUpRun::Common, {}},
        {u"应收应付查询"_s, {}, StartUpRun::Custom, {}},
        {u"往来客商查询"_s, u"查询今天生日的客户"_s, StartUpRun::Custom, {}},
        {u"往来客商查询"_s, {}, StartUpRun::None, {}},
        {u"应收单据查询"_s, u"查询当前应收单据"_s, StartUpRun::Common, {}},
        {u"配镜记录查询"_s,
         u"K001:张三"_s,
         StartUpRun::Common,
         {{u"客户编号"_s, u"K001"_s}, {u"客户全名"_s, u"张三"_s}}},
        {u"配镜记录查询"_s, {}, StartUpRun::None, {}},
        {u"职员提成查询"_s,
         u"王五:2026-01-01:2026-01-31"_s,
         StartUpRun::Common,
         {{u"职员姓名"_s, u"王五"_s}, {u"起始日期"_s, u"2026-01-01"_s}, {u"终止日期"_s, u"2026-01-31"_s}}},
    };
    for (const Case &c : cases) {
        const StartUp start = StartUpOf(c.kind, c.preset);
        EXPECT_EQ(start.run, c.run) << c.kind.toStdString();
        EXPECT_EQ(start.fills, c.fills) << c.kind.toStdString();
    }
}

} // namespace condition_layout_test
