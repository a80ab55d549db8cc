// The modes for partner limits and terms, the bonus rate, the pay month,
// rights, the price basis, document edits and new item names.

#include "tests/client/dialog_mode_fixture.h"

#include <QComboBox>
#include <QLabel>

namespace term_modes_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using TermModesTest = test::DialogModeFixture;

// Expected for text that does not have the shape of a date at all, such as "abcd-ef-gh".
const QString kNotADate = u"日期的格式应为'xxxx-xx-xx',例如：'2001-01-01'。"_s;
// The message quotes the refused date itself, so the cases that expect it must enter exactly
// 2006-02-30.
const QString kNoSuchDay = u"没有'2006-02-30'这一天，请输入一个存在的日期。"_s;

TEST_F(TermModesTest, LimitsAndTermsAnswerTheirBoxesAndTheWholeListFlag)
{
    // A row gives the mode, its starting values, changes to controls by name, the expected answer
    // and, for refused input, the message. A limit may be 0 but not blank; a term may be blank and
    // comes back blank. The check box supplies the last value of the answer, "false" unless the
    // row ticks it. The bonus rate starts without a number, so confirming it untouched is refused.
    for (const test::ModeCase &c : QList<test::ModeCase>{
             {u"往来限额"_s, {u"0"_s, u"0"_s}, {{u"checkbox1"_s, u"true"_s}}, {u"0"_s, u"0"_s, u"true"_s}},
             {u"往来限额"_s, {u""_s, u"0"_s}, {}, {}, u"请输入应收上限。"_s},
             {u"往来限额"_s, {u"1"_s, u""_s}, {}, {}, u"请输入应付上限。"_s},
             {u"往来限额"_s, {u"1"_s, u"x"_s}, {}, {}, u"请输入数字。"_s},
             {u"往来期限"_s, {u""_s, u""_s}, {}, {u""_s, u""_s, u"false"_s}},
             {u"往来期限"_s, {u"2024-02-29"_s, u"2025-12-31"_s}, {}, {u"2024-02-29"_s, u"2025-12-31"_s, u"false"_s}},
             // Typed digits are read as the date they name.
             {u"往来期限"_s, {u"2001-1-01"_s, u"20011231"_s}, {}, {u"2001-01-01"_s, u"2001-12-31"_s, u"false"_s}},
             // Only a real date passes, not any ten characters with its dashes in place.
             {u"往来期限"_s, {u""_s, u"2006-02-30"_s}, {}, {}, kNoSuchDay},
             {u"往来期限"_s, {u"abcd-ef-gh"_s, u""_s}, {}, {}, kNotADate},
             {u"单据应收期限"_s, {u"2006-02-30"_s}, {}, {}, kNoSuchDay},
             {u"单据应收期限"_s, {u"2006-02-28"_s}, {{u"checkbox1"_s, u"true"_s}}, {u"2006-02-28"_s, u"true"_s}},
             {u"积分率设置"_s, {}, {}, {}, u"请输入数字。"_s},
             {u"积分率设置"_s, {}, {{u"edit1"_s, u"1.5"_s}}, {u"1.5"_s}},
         })
        expect(c);
}

TEST_F(TermModesTest, ThePayMonthAnswersWholeNumbersAndOnlyMonthsOfTheYear)
{
    // Year and month are read as whole numbers and written anew, which drops leading zeros and a
    // plus sign: "02026" gives "2026" and "+12" gives "12". "3.0" is refused as text although its
    // value is whole. 0 and 13 are numbers but lie outside 1 to 12, so they get the month's own
    // message, as does an empty box.
    for (const test::ModeCase &c : QList<test::ModeCase>{
             {u"工资录入"_s, {u"2026"_s, u"03"_s}, {}, {u"2026"_s, u"3"_s}},
             {u"工资录入"_s, {u"2026"_s, u"3"_s}, {}, {u"2026"_s, u"3"_s}},
             {u"工资录入"_s, {u"02026"_s, u"+12"_s}, {}, {u"2026"_s, u"12"_s}},
             {u"工资录入"_s, {u""_s, u"3"_s}, {}, {}, u"请输入年份。"_s},
             {u"工资录入"_s, {u"2026"_s, u""_s}, {}, {}, u"请输入月份。"_s},
             {u"工资录入"_s, {u"2026"_s, u"3.0"_s}, {}, {}, u"请输入数字。"_s},
             {u"工资录入"_s, {u"二〇二六"_s, u"3"_s}, {}, {}, u"请输入数字。"_s},
             {u"工资录入"_s, {u"2026"_s, u"13"_s}, {}, {}, u"请输入正确的月份。"_s},
             {u"工资录入"_s, {u"2026"_s, u"0"_s}, {}, {}, u"请输入正确的月份。"_s},
         })
        expect(c);
}

TEST_F(TermModesTest, ChoicesAndNamesAnswerWhatIsSelected)
{
    // A scope the list does not offer, here "其它", answers as empty text instead of coming back as
    // given. Untouched buttons still answer with a default, 成本均价 for the price basis. For a new
    // database item the starting value decides the default kind: none gives 手填, while 工资录入 gives
    // 应发项目 until the list is changed.
    for (const test::ModeCase &c : QList<test::ModeCase>{
             {u"权限范围"_s, {u"一号店"_s, u"零售"_s}, {}, {u"一号店"_s, u"零售"_s}},
             {u"权限范围"_s, {u""_s, u"批发"_s}, {}, {u""_s, u"批发"_s}},
             {u"权限范围"_s, {u""_s, u"其它"_s}, {}, {u""_s, u""_s}},
             {u"价格方式"_s, {}, {}, {u"成本均价"_s}},
             {u"价格方式"_s, {}, {{u"r5"_s, u"true"_s}}, {u"调拨价"_s}},
             {u"修改单据"_s, {}, {}, {u"修改经手人"_s}},
             {u"修改单据"_s, {}, {{u"r2"_s, u"true"_s}}, {u"修改单据编号"_s}},
             {u"修改单据编号"_s, {u"JH-1"_s, u"摘要"_s, u""_s}, {}, {u"JH-1"_s, u"摘要"_s, u""_s}},
             {u"打印项目名称"_s, {}, {}, {}, u"请输入打印项目名称。"_s},
             {u"打印项目名称"_s, {}, {{u"edit1"_s, u"备注"_s}}, {u"备注"_s}},
             {u"数据库项目名称"_s, {}, {}, {}, u"请输入数据库项目名称。"_s},
             {u"数据库项目名称"_s, {}, {{u"edit1"_s, u"颜色"_s}}, {u"颜色"_s, u"手填"_s}},
             {u"数据库项目名称"_s, {u"工资录入"_s}, {{u"edit1"_s, u"奖金"_s}}, {u"奖金"_s, u"应发项目"_s}},
             {u"数据库项目名称"_s,
              {u"工资录入"_s},
              {{u"edit1"_s, u"罚款"_s}, {u"combobox1"_s, u"应扣项目"_s}},
              {u"罚款"_s, u"应扣项目"_s}},
         })
        expect(c);
}

TEST_F(TermModesTest, ListsOfferTheirItems)
{
    auto rights = dialog(u"权限范围"_s, {u""_s, u"批发"_s});
    // Index 2 is the third entry, so the second starting value has to select an entry of the list.
    EXPECT_EQ(rights->control<QComboBox>(u"combobox1"_s)->currentIndex(), 2) << "found without regard to case";

    // The same mode offers different lists, and the starting values decide which one.
    struct Case {
        QStringList defaults;
        QString label;
        QStringList items;
    };
    for (const Case &c : QList<Case>{{{}, u"录入方式"_s, {u"手填"_s, u"选择"_s}},
                                     {{u"工资录入"_s}, u"项目类别"_s, {u"应发项目"_s, u"应扣项目"_s}}}) {
        auto d = dialog(u"数据库项目名称"_s, c.defaults);
        auto *list = d->control<QComboBox>(u"combobox1"_s);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        // The lists are compared whole, so a changed order or an extra entry fails as well.
        EXPECT_EQ(items, c.items);
        // The caption is found through its buddy link, not by a name. Without such a label the
        // text stays empty and the comparison fails.
        QString label;
        for (const QLabel *caption : d->findChildren<QLabel *>())
            if (caption->buddy() == list)
                label = caption->text();
        EXPECT_EQ(label, c.label);
    }
}

TEST_F(TermModesTest, ThePriceBasisHasNoFourthButton)
{
    // The names jump from r3 to r5, and 调拨价 is picked through r5 in the cases above, so closing
    // the gap would change what a name selects.
    auto d = dialog(u"价格方式"_s);
    EXPECT_EQ(d->windowTitle(), u"选择"_s);
    EXPECT_EQ(d->control(u"r4"_s), nullptr);
    for (const QString &name : {u"r1"_s, u"r2"_s, u"r3"_s, u"r5"_s})
        EXPECT_NE(d->control(name), nullptr) << name.toStdString();
}

} // namespace term_modes_test
