// The modes that ask for numbers of goods, stock and opening values.

#include "tests/client/dialog_mode_fixture.h"
#include "tests/client/screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace goods_modes_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using GoodsModesTest = test::DialogModeFixture;

// Each case gives the mode, its defaults, the texts typed over them, the answers expected and the
// message expected on refusal. Missing values are reported before malformed ones: for 期初库存商品 the
// defaults "x" and "" bring up the request for the price, and only "2" with "x" gets the number
// message. Accepted text comes back unchanged, so "2e1" is not turned into 20, nor "0.00" into
// "0".
TEST_F(GoodsModesTest, NumbersAreCheckedInTheOrderOfTheBoxesAndAnsweredAsTyped)
{
    const QString number = u"请输入数字。"_s;
    for (const test::ModeCase &c : QList<test::ModeCase>{
             // The cost price refuses the text "0", not the value zero.
             {u"成本单价"_s, {u"5"_s, u"镜架"_s}, {}, {u"5"_s}},
             {u"成本单价"_s, {u"5"_s, u"镜架"_s}, {{u"edit1"_s, u"0"_s}}, {}, u"请输入成本单价"_s},
             {u"成本单价"_s, {u"5"_s, u"镜架"_s}, {{u"edit1"_s, {}}}, {}, u"请输入成本单价"_s},
             {u"成本单价"_s, {u"5"_s, u"镜架"_s}, {{u"edit1"_s, u"0.00"_s}}, {u"0.00"_s}},
             {u"成本单价"_s, {u"5"_s, u"镜架"_s}, {{u"edit1"_s, u"-1"_s}}, {u"-1"_s}},
             {u"成本单价"_s, {u"5"_s, u"镜架"_s}, {{u"edit1"_s, u"1,000"_s}}, {}, number},
             {u"盘点数量"_s, {u"3"_s}, {{u"edit1"_s, {}}}, {}, u"请输入盘点数量"_s},
             {u"盘点数量"_s, {u"3"_s}, {{u"edit1"_s, u"2e1"_s}}, {u"2e1"_s}},
             {u"条码盘点"_s, {}, {}, {}, u"请输入商品编号"_s},
             {u"条码盘点"_s, {}, {{u"edit1"_s, u"A'01 x"_s}}, {u"A'01 x"_s}},
             {u"期初库存商品"_s, {u""_s, u""_s}, {}, {}, u"请输入期初数量"_s},
             {u"期初库存商品"_s, {u"x"_s, u""_s}, {}, {}, u"请输入期初单价"_s},
             {u"期初库存商品"_s, {u"2"_s, u"x"_s}, {}, {}, number},
             {u"期初库存商品"_s, {u"2"_s, u"3.5"_s}, {}, {u"2"_s, u"3.5"_s}},
             {u"设置库存上下限"_s, {u"10"_s, u"1"_s}, {}, {u"10"_s, u"1"_s}},
             {u"设置库存上下限"_s, {u""_s, u""_s}, {}, {}, u"请输入库存上限"_s},
             {u"设置库存上下限"_s, {u"10"_s, u""_s}, {}, {}, u"请输入库存下限"_s},
             {u"设置库存上下限"_s, {u"10"_s, u"一"_s}, {}, {}, number},
             {u"其它科目期初"_s, {u""_s}, {}, {}, u"请输入期初金额"_s},
             {u"其它科目期初"_s, {u"-20.5"_s}, {}, {u"-20.5"_s}},
         })
        expect(c);
}

// The filling comes first, so an empty box never counts as missing here: cleared prices answer six
// "0", cleared discounts six "1". For 期初应收应付款 the two amounts are compared by value: "0.00" with
// "3" passes because the first is zero, while "5" with "-3" is refused because neither is.
TEST_F(GoodsModesTest, EmptyBoxesTakeZeroOrOneBeforeTheChecks)
{
    // Empties all six boxes, so that each answer must come from the filling and not from a default
    // the mode set.
    const QList<QPair<QString, QString>> cleared{{u"edit1"_s, {}}, {u"edit2"_s, {}}, {u"edit3"_s, {}},
                                                 {u"edit4"_s, {}}, {u"edit5"_s, {}}, {u"edit6"_s, {}}};
    const QStringList fourRates{u"0.9"_s, u"0.8"_s, u"0.7"_s, u"0.6"_s};
    for (const test::ModeCase &c : QList<test::ModeCase>{
             {u"修改商品价格"_s, {}, cleared, QStringList(6, u"0"_s)},
             {u"修改商品价格"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"x"_s}, {}, {}, u"请输入数字。"_s},
             {u"修改商品折扣"_s, {}, cleared, QStringList(6, u"1"_s)},
             // The fifth and sixth rates start from the second and third defaults.
             {u"修改商品折扣"_s, fourRates, {}, fourRates + QStringList{u"0.8"_s, u"0.7"_s}},
             {u"期初应收应付款"_s, {u"5"_s, u""_s}, {}, {u"5"_s, u"0"_s}},
             {u"期初应收应付款"_s, {u"0.00"_s, u"3"_s}, {}, {u"0.00"_s, u"3"_s}},
             {u"期初应收应付款"_s, {u"5"_s, u"-3"_s}, {}, {}, u"应收款和应付款不能同时为非零值。"_s},
             {u"期初客户消费金额"_s, {u""_s, u""_s}, {}, {u"0"_s, u"0"_s}},
         })
        expect(c);

    // A box set to "0" keeps it when a later check refuses.
    auto refused = expect({u"期初应收应付款"_s, {u"x"_s, u""_s}, {}, {}, u"请输入数字。"_s});
    // The dialog that expect hands back is still there after the refusal, so its boxes can be
    // read: "x" failed the number check, but edit2 had already been filled.
    EXPECT_EQ(refused->control<QLineEdit>(u"edit2"_s)->text(), u"0"_s);
}

TEST_F(GoodsModesTest, TheCostPriceLabelNamesTheGoods)
{
    // The second default is the goods name, which the label puts before 的成本单价.
    auto d = dialog(u"成本单价"_s, {u"5"_s, u"镜架"_s});
    QStringList labels;
    // Looks through every label by its text, so the test does not depend on the label's object
    // name.
    for (const QLabel *label : d->findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(u"镜架的成本单价"_s)) << labels.join(u',').toStdString();
    test::SaveScreenshot(*d, u"dialog-成本单价.png"_s);
}

// The two defaults are the limits, and edit1 is the store box, empty at first. Enter must
// therefore first be refused with no answers set; once a store is typed, the same key yields the
// store followed by the untouched limits "10" and "1".
TEST_F(GoodsModesTest, EnterInTheStoreBoxRunsOkAndATypedStoreIsTaken)
{
    auto d = dialog(u"设置单个仓库上下限"_s, {u"10"_s, u"1"_s});
    EXPECT_EQ(d->windowTitle(), u"批量设置单个仓库上下限"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns and does not take ownership, so the result can
    // be checked at once and the same event on the stack can be sent again below.
    QApplication::sendEvent(d->control(u"edit1"_s), &enter);
    EXPECT_EQ(prompter_.texts(), QStringList{u"请选择仓库"_s});
    EXPECT_TRUE(d->Answers.isEmpty());

    type(*d, u"edit1"_s, u"二号店"_s);
    QApplication::sendEvent(d->control(u"edit1"_s), &enter);
    EXPECT_EQ(d->Answers, QStringList({u"二号店"_s, u"10"_s, u"1"_s}));
}

} // namespace goods_modes_test
