// The lens modes: power ranges counted in steps, a quantity and a price.

#include "tests/client/dialog_mode_fixture.h"
#include "tests/client/screenshot.h"

namespace lens_modes_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using LensModesTest = test::DialogModeFixture;

TEST_F(LensModesTest, PowerRangesAnswerStartStepsAndIntervalCounts)
{
    // Kept in a variable because the last check of the loop uses it to tell the range mode from
    // the quantity mode.
    const QString mode = u"度数范围录入"_s;
    // A range answers start and interval count for the power, the same two for the cylinder, then
    // both steps. The start is counted in steps of 0.25 whatever step is chosen, the intervals in
    // the chosen step: from 1.00 to the preset end of 6.00 by 0.50 gives 1.00/0.25 = 4 and
    // 5.00/0.50 = 10. A start of 1.10 counts as 4 whole steps, leaving 24 - 4 = 20 intervals. In
    // the quantity mode the price may stay empty, but the quantity may not.
    for (const test::ModeCase &c : QList<test::ModeCase>{
             {mode, {u"0.00"_s, u"0.00"_s}, {}, {u"0"_s, u"24"_s, u"0"_s, u"0"_s, u"0.25"_s, u"0.25"_s}},
             {mode,
              {u"1.00"_s, u"0.00"_s},
              {{u"combobox1"_s, u"0.50"_s}},
              {u"4"_s, u"10"_s, u"0"_s, u"0"_s, u"0.50"_s, u"0.25"_s}},
             {mode,
              {u"0.50"_s, u"0.50"_s},
              {{u"edit4"_s, u"2.00"_s}, {u"combobox2"_s, u"0.75"_s}},
              {u"2"_s, u"22"_s, u"2"_s, u"2"_s, u"0.25"_s, u"0.75"_s}},
             // Powers between steps count whole steps.
             {mode, {u"1.10"_s, u"0.00"_s}, {}, {u"4"_s, u"20"_s, u"0"_s, u"0"_s, u"0.25"_s, u"0.25"_s}},
             // Minus powers count by their size at both ends.
             {mode,
              {u"-1.00"_s, u"0.00"_s},
              {{u"edit2"_s, u"-6.00"_s}},
              {u"4"_s, u"20"_s, u"0"_s, u"0"_s, u"0.25"_s, u"0.25"_s}},
             {mode, {u"6.00"_s, u"0.00"_s}, {{u"edit2"_s, u"1.00"_s}}, {}, u"起始度数不能大于终止度数。"_s},
             {mode, {u"0.00"_s, u"2.00"_s}, {}, {}, u"起始度数不能大于终止度数。"_s},
             {mode, {u""_s, u"0.00"_s}, {}, {}, u"请输入起始屈光度。"_s},
             {mode, {u"0.00"_s, u"0.00"_s}, {{u"edit2"_s, {}}}, {}, u"请输入终止屈光度。"_s},
             {mode, {u"0.00"_s, u""_s}, {}, {}, u"请输入起始散光度。"_s},
             {mode, {u"0.00"_s, u"0.00"_s}, {{u"edit4"_s, {}}}, {}, u"请输入终止散光度。"_s},
             {mode, {u"0.00"_s, u"0.00"_s}, {{u"edit2"_s, u"六"_s}}, {}, u"屈光度输入不正确。"_s},
             {mode, {u"0.00"_s, u"x"_s}, {}, {}, u"散光度输入不正确。"_s},
             {u"镜片数量价格录入"_s, {}, {}, {}, u"请输入数量"_s},
             {u"镜片数量价格录入"_s, {}, {{u"edit1"_s, u"2"_s}}, {u"2"_s, u""_s}},
             {u"镜片数量价格录入"_s, {}, {{u"edit1"_s, u"x"_s}}, {}, u"请输入数字。"_s},
             {u"镜片数量价格录入"_s, {}, {{u"edit1"_s, u"2"_s}, {u"edit2"_s, u"x"_s}}, {}, u"请输入数字。"_s},
         }) {
        auto d = expect(c);
        // Confirmed is expected only for an accepted range; the quantity mode leaves it false even
        // when its answer is accepted.
        EXPECT_EQ(d->Confirmed, c.mode == mode && c.refusal.isEmpty());
    }
}

TEST_F(LensModesTest, Screenshots)
{
    auto d = dialog(u"度数范围录入"_s, {u"1.00"_s, u"0.00"_s});
    EXPECT_EQ(d->windowTitle(), u"度数范围录入"_s);
    test::SaveScreenshot(*d, u"dialog-度数范围录入.png"_s);
}

} // namespace lens_modes_test
