// The chooser buttons of the dialog: which window they open with which
// fields, what they write back, and that they wait for their windows.

#include "client/shell/dialog_choosers.h"
#include "tests/client/dialog_mode_fixture.h"
#include "tests/client/shell_fixture.h"

#include <QLineEdit>
#include <QToolButton>

namespace dialog_choosers_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Follows a chooser from its button to the box it fills. A button carries its chooser's number in
// the property Tag, the same number that FindChooser and OpenChooser take. In the fixture's tests
// the windows are fakes: registered_ names those that exist and is filled before the dialog is
// built, chosen_ is what they give back, and opened_ records each call. The last test takes the
// same path through the main window. A button without a Tag reads as 0, so look up only numbers
// from 1; an unknown number gives null.
QToolButton *ChooserButton(client::TFdialog &dialog, int number)
{
    for (QToolButton *button : dialog.findChildren<QToolButton *>())
        if (button->property("Tag").toInt() == number)
            return button;
    return nullptr;
}

QString BoxText(client::TFdialog &dialog, const QString &box)
{
    return dialog.control<QLineEdit>(box)->text();
}

using DialogChoosersTest = test::DialogModeFixture;

TEST_F(DialogChoosersTest, ARecordChooserIsNarrowedByTheTypedNameAndGivesTheChosenName)
{
    registered_ = {u"TFchoose"_s};
    auto d = dialog(u"设置单个仓库上下限"_s, {u"10"_s, u"1"_s});
    type(*d, u"edit1"_s, u"O'K"_s);
    // Set before the click, because the fake window answers with it at once.
    chosen_ = {{u"Selected"_s, u"true"_s}, {u"name"_s, u"一号店"_s}};
    ChooserButton(*d, 7)->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].window, u"TFchoose"_s);
    EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"分店仓库选择"_s);
    // The typed O'K has its quote doubled and is wrapped in percent signs, so it matches anywhere
    // in the name and cannot end the SQL literal early.
    EXPECT_EQ(opened_[0].field(u"Filter"), u"name like '%O''K%'"_s);
    EXPECT_EQ(BoxText(*d, u"edit1"_s), u"一号店"_s);

    // Closed without a choice: the box stays as it was; an empty box narrows nothing.
    type(*d, u"edit1"_s, {});
    // A name comes back although Selected is false; it must not reach the box.
    chosen_ = {{u"Selected"_s, u"false"_s}, {u"name"_s, u"二号店"_s}};
    ChooserButton(*d, 7)->click();
    EXPECT_EQ(opened_.last().field(u"Filter"), QString());
    EXPECT_EQ(BoxText(*d, u"edit1"_s), QString());
}

TEST_F(DialogChoosersTest, ACategoryTreeIgnoresTheTypedTextAndGivesThePath)
{
    registered_ = {u"TFchoose"_s, u"TFcchoose"_s};
    auto d = dialog(u"商品查询"_s);
    type(*d, u"edit4"_s, u"镜"_s);
    chosen_ = {{u"Selected"_s, u"true"_s}, {u"ChosenPath"_s, u"/商品/镜架"_s}};
    ChooserButton(*d, 3)->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].window, u"TFcchoose"_s);
    // Compares the complete list of fields, so a filter made from the typed 镜 would fail here.
    EXPECT_EQ(opened_[0].fields, (QList<QPair<QString, QString>>{{u"ClassKind"_s, u"商品类别"_s}}));
    EXPECT_EQ(BoxText(*d, u"edit4"_s), u"/商品/镜架"_s);
    EXPECT_EQ(BoxText(*d, u"edit5"_s), QString()) << "the supplier box has a chooser of its own";
}

TEST_F(DialogChoosersTest, AButtonWaitsForItsWindow)
{
    registered_ = {u"TFchoose"_s};
    auto d = dialog(u"客商查询"_s);
    // Chooser 4 needs TFcchoose, and only TFchoose is registered.
    EXPECT_FALSE(ChooserButton(*d, 4)->isEnabled());
    // Calls the method directly, past the disabled button: it has to check for the window itself.
    d->OpenChooser(4);
    EXPECT_TRUE(opened_.isEmpty());
    // One dialog with both kinds: button 1 opens the registered TFchoose, button 3 the absent
    // TFcchoose, so each button is decided by its own window.
    auto goods = dialog(u"商品查询"_s);
    EXPECT_TRUE(ChooserButton(*goods, 1)->isEnabled());
    EXPECT_FALSE(ChooserButton(*goods, 3)->isEnabled());
}

TEST(DialogChoosers, EveryNumberNamesItsChooser)
{
    struct Case {
        int number;
        QString text;
        QString window;
    };
    for (const Case &c : QList<Case>{{1, u"供货商选择"_s, u"TFchoose"_s},
                                     {2, u"员工选择"_s, u"TFchoose"_s},
                                     {3, u"商品类别"_s, u"TFcchoose"_s},
                                     {4, u"零售客户类别"_s, u"TFcchoose"_s},
                                     {5, u"员工类别"_s, u"TFcchoose"_s},
                                     {6, u"科目类别"_s, u"TFcchoose"_s},
                                     {7, u"分店仓库选择"_s, u"TFchoose"_s}}) {
        const client::Chooser *chooser = client::FindChooser(c.number);
        ASSERT_NE(chooser, nullptr) << c.number;
        EXPECT_EQ(chooser->text, c.text);
        EXPECT_EQ(chooser->window, c.window);
    }
    // The numbers run from 1 to 7; 0 and 8 lie just outside and answer null.
    EXPECT_EQ(client::FindChooser(0), nullptr);
    EXPECT_EQ(client::FindChooser(8), nullptr);
}

using MainDialogChooserTest = test::ShellFixture;

TEST_F(MainDialogChooserTest, TheMainWindowsDialogOpensRegisteredChoosers)
{
    fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"true"_s}, {u"name"_s, u"一号店"_s}});
    auto main = loggedIn();
    // Queued first, as ShowDialog returns only once the dialog is closed, which this step does
    // with OkClick.
    driver_.then([](QDialog &dialog) {
        auto &d = dynamic_cast<client::TFdialog &>(dialog);
        ChooserButton(d, 7)->click();
        d.OkClick();
    });
    // The first answer was empty by default and comes from the chooser; the second is the default
    // passed in, unchanged.
    EXPECT_EQ(main->ShowDialog(u"权限范围"_s, {QString(), u"批发"_s}), QStringList({u"一号店"_s, u"批发"_s}));
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"分店仓库选择"_s);
}

} // namespace dialog_choosers_test
