// The sort and ranking modes: each group box answers the word of its
// selected button.

#include "tests/client/dialog_mode_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/client/window_look.h"

#include <QRadioButton>

namespace sort_modes_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using SortModesTest = test::DialogModeFixture;

// Tables of modes pin down the words the sort dialogs answer, first untouched and then with other
// buttons set. Each row goes through the fixture's expect(), which checks the answers and hands
// back the dialog, so its title can be compared too. The last test opens dialogs without answering
// them, to compare the checked buttons and take pictures.
TEST_F(SortModesTest, OkWithoutATouchAnswersTheSelectedButtons)
{
    // The caption is separate from the mode because several modes share one: 职员销售业绩排行 and 客户销售统计
    // both open as 排序条件.
    struct Case {
        QString mode;
        QString caption;
        QStringList answers;
    };
    // The directions are matched as whole words, and the modes differ in them: the sales rankings
    // end in 排行, the earnings lists in 排序. The payment modes have no column to choose and answer
    // the direction alone.
    const QStringList salesRank{u"xsje"_s, u"从大到小排行"_s};
    const QStringList earnings{u"xssr"_s, u"从大到小排序"_s};
    const QStringList payments{u"从大到小排行"_s};
    for (const Case &c : QList<Case>{
             {u"客户销售排行"_s, u"客户销售排行"_s, salesRank},
             {u"职员销售排行"_s, u"职员销售排行"_s, salesRank},
             {u"仓库销售排行"_s, u"仓库销售排行"_s, salesRank},
             {u"商品销售排行"_s, u"商品销售排行"_s, salesRank},
             {u"品牌销售排行"_s, u"品牌销售排行"_s, salesRank},
             {u"平均可销天数排序"_s, u"平均可销天数排序"_s, {u"kxdays"_s, u"从小到大排序"_s}},
             {u"往来客商排序"_s, u"往来客商排序"_s, {u"按消费金额排序"_s, u"降序排列"_s}},
             {u"职员销售业绩排行"_s, u"排序条件"_s, earnings},
             {u"客户销售统计"_s, u"排序条件"_s, earnings},
             {u"职员应收应付款排行"_s, u"排序条件"_s, {u"ysmoney"_s, u"从大到小排序"_s}},
             {u"应收应付排行"_s, u"应收应付排行"_s, {u"ysmoney"_s, u"从大到小排行"_s}},
             {u"借进商品排序"_s, u"选择"_s, {u"customer.name,goods.name"_s}},
             {u"借出商品排序"_s, u"选择"_s, {u"customer.name,goods.name"_s}},
             {u"进货订单排序"_s, u"选择排序"_s, {u"customer.name"_s}},
             {u"销售订单排序"_s, u"选择排序"_s, {u"customer.name"_s}},
             {u"单据排序"_s, u"选择"_s, {u"按单据录入顺序排序"_s, u"true"_s}},
             {u"职员回款统计"_s, u"排序方式"_s, payments},
             {u"职员客户回款详情"_s, u"排序方式"_s, payments},
             {u"客户回款详情"_s, u"排序方式"_s, payments},
         }) {
        // The two empty lists leave the dialog as it opened, so these answers are the defaults.
        auto d = expect({c.mode, {}, {}, c.answers});
        EXPECT_EQ(d->windowTitle(), c.caption) << c.mode.toStdString();
    }
}

TEST_F(SortModesTest, TheChosenButtonsAnswerTheirWords)
{
    // The third entry pairs control names with the values to set. For 品牌销售排行 only r6 is set, so
    // the column becomes pm while the direction keeps its default. In 单据排序 the check box answers
    // the reverse of its state: "true" when untouched, "false" once checkbox1 is checked.
    for (const test::ModeCase &c : QList<test::ModeCase>{
             {u"商品销售排行"_s, {}, {{u"r7"_s, u"true"_s}, {u"r4"_s, u"true"_s}}, {u"name"_s, u"从小到大排行"_s}},
             {u"品牌销售排行"_s, {}, {{u"r6"_s, u"true"_s}}, {u"pm"_s, u"从大到小排行"_s}},
             {u"平均可销天数排序"_s,
              {},
              {{u"r2"_s, u"true"_s}, {u"r5"_s, u"true"_s}},
              {u"pjxsnumber"_s, u"从大到小排序"_s}},
             {u"职员销售业绩排行"_s, {}, {{u"r5"_s, u"true"_s}, {u"r6"_s, u"true"_s}}, {u"bqcl"_s, u"从小到大排序"_s}},
             // Buttons captioned with "排序" that answer the "排行" words.
             {u"应收应付排行"_s, {}, {{u"r2"_s, u"true"_s}, {u"r4"_s, u"true"_s}}, {u"yfmoney"_s, u"从小到大排行"_s}},
             {u"职员回款统计"_s, {}, {{u"r1"_s, u"true"_s}}, {u"从小到大排行"_s}},
             {u"借出商品排序"_s, {}, {{u"r2"_s, u"true"_s}}, {u"goods.name,customer.name"_s}},
             {u"单据排序"_s, {}, {{u"checkbox1"_s, u"true"_s}}, {u"按单据录入顺序排序"_s, u"false"_s}},
             {u"单据排序"_s, {}, {{u"r3"_s, u"true"_s}}, {u"按单据编号排序"_s, u"true"_s}},
         })
        expect(c);
}

// The pictures show each dialog whole, under its caption, with its buttons
// checked as it opens.
TEST_F(SortModesTest, Screenshots)
{
    struct Picture {
        QString mode;
        QString caption;
        QStringList checked;
    };
    for (const Picture &p : QList<Picture>{
             {u"单据排序"_s, u"选择"_s, {u"按单据录入顺序排序"_s}},
             {u"商品销售排行"_s, u"商品销售排行"_s, {u"按销售金额排行"_s, u"从大到小排行"_s}},
         }) {
        // Names the mode in any failure of this pass, as the checks below do not.
        SCOPED_TRACE(p.mode.toStdString());
        const auto d = dialog(p.mode);
        EXPECT_EQ(d->windowTitle(), p.caption);
        QStringList checked;
        for (const QRadioButton *button : d->findChildren<QRadioButton *>())
            if (button->isVisibleTo(d.get()) && button->isChecked())
                checked << button->text().remove(u'&');
        EXPECT_EQ(checked, p.checked);
        EXPECT_EQ(test::LookFaults(*d), QStringList());
        test::SaveScreenshot(*d, u"dialog-"_s + p.mode + u".png"_s);
    }
}

} // namespace sort_modes_test
