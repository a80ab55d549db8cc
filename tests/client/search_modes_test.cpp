// The search modes: one condition for each filled box, texts quoted with
// their single quotes doubled, and Confirmed set by OK.

#include "tests/client/dialog_mode_fixture.h"
#include "tests/client/screenshot.h"

namespace search_modes_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using SearchModesTest = test::DialogModeFixture;

// Empty boxes add no condition, so 商品查询 with nothing filled answers an empty list and is still
// confirmed. 刷卡 is the exception here: without a number it is refused with a message. It also
// compares with = instead of like, so 0'1 gives number = '0''1'.
TEST_F(SearchModesTest, FilledBoxesAnswerConditionsInTheOrderOfTheirNames)
{
    // Numbers and dates reach the condition in normal form, not as typed: 1e2 becomes jf>=100,
    // 500.50 becomes jf<=500.5 and 2026.1.1 becomes '2026-01-01'. Text that is no number or no
    // date gives no condition, only the message in the last field. A range may be open at one end,
    // as with edit7 alone, which gives just jf<=100.
    for (const test::ModeCase &c : QList<test::ModeCase>{
             {u"商品查询"_s, {}, {}, {}},
             {u"商品查询"_s,
              {},
              {{u"edit1"_s, u"01"_s},
               {u"edit2"_s, u"jj"_s},
               {u"edit3"_s, u"O'Brien"_s},
               {u"edit4"_s, u"/商品/镜架"_s},
               {u"edit5"_s, u"某'厂"_s}},
              {u"goods.number like '%01%'"_s, u"goods.spelling like '%jj%'"_s, u"goods.name like '%O''Brien%'"_s,
               u"goods.class like '%/商品/镜架%'"_s, u"goods.ghs like '%某''厂%'"_s}},
             {u"客商查询"_s,
              {},
              {{u"edit1"_s, u"K1"_s},
               {u"edit2"_s, u"张"_s},
               {u"edit3"_s, u"/零售客户"_s},
               {u"edit4"_s, u"2026-01-01"_s},
               {u"edit5"_s, u"2026-12-31"_s},
               {u"edit6"_s, u"1e2"_s},
               {u"edit7"_s, u"500.50"_s}},
              {u"number like '%K1%'"_s, u"name like '%张%'"_s, u"class like '%/零售客户%'"_s, u"pjrq>='2026-01-01'"_s,
               u"pjrq<='2026-12-31'"_s, u"jf>=100"_s, u"jf<=500.5"_s}},
             {u"客商查询"_s, {}, {{u"edit7"_s, u"100"_s}}, {u"jf<=100"_s}},
             // A date box answers only a date, typed in any of its forms.
             {u"客商查询"_s,
              {},
              {{u"edit4"_s, u"x' or '1'='1"_s}},
              {},
              u"日期的格式应为'xxxx-xx-xx',例如：'2001-01-01'。"_s},
             {u"客商查询"_s, {}, {{u"edit4"_s, u"2026.1.1"_s}}, {u"pjrq>='2026-01-01'"_s}},
             {u"客商查询"_s, {}, {{u"edit6"_s, u"1; drop table customer"_s}}, {}, u"请输入数字。"_s},
             {u"科目查询"_s,
              {},
              {{u"edit2"_s, u"现金"_s}, {u"edit3"_s, u"/资产"_s}},
              {u"name like '%现金%'"_s, u"class like '%/资产%'"_s}},
             {u"员工查询"_s, {}, {{u"edit1"_s, u"007"_s}}, {u"number like '%007%'"_s}},
             {u"刷卡"_s, {}, {}, {}, u"请输入客户编号。"_s},
             {u"刷卡"_s, {}, {{u"edit1"_s, u"0'1"_s}}, {u"number = '0''1'"_s}},
         }) {
        auto d = expect(c);
        // The refusal text decides what is expected of Confirmed: a case with a message must leave
        // it false, and a case without one must set it, even if the list of conditions is empty.
        EXPECT_EQ(d->Confirmed, c.refusal.isEmpty()) << c.mode.toStdString();
    }
}

TEST_F(SearchModesTest, CaptionsAndAPicture)
{
    // A title can differ from its mode name: 员工查询 shows 职员查询, while the other four show the name
    // itself. Code that looks a mode up by its title would miss that one.
    for (const auto &[mode, caption] : QList<QPair<QString, QString>>{{u"商品查询"_s, u"商品查询"_s},
                                                                      {u"客商查询"_s, u"客商查询"_s},
                                                                      {u"科目查询"_s, u"科目查询"_s},
                                                                      {u"员工查询"_s, u"职员查询"_s},
                                                                      {u"刷卡"_s, u"刷卡"_s}})
        EXPECT_EQ(dialog(mode)->windowTitle(), caption);
    auto goods = dialog(u"商品查询"_s);
    test::SaveScreenshot(*goods, u"dialog-商品查询.png"_s);
    // The temporary that dialog returns lives until the end of this statement, which is long
    // enough for the picture to be taken.
    test::SaveScreenshot(*dialog(u"客商查询"_s), u"dialog-客商查询.png"_s);
}

} // namespace search_modes_test
