// The session modes of TFdialog against a real server: the account-set
// choice, a user's password and the staff sign-in.

#include "client/shell/dialog_modes.h"
#include "client/shell/session_modes.h"
#include "client/shell/tfdialog.h"
#include "common/replies.h"
#include "tests/client/key_typing.h"
#include "tests/client/modal_driver.h"
#include "tests/client/shell_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace session_modes_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Gives each test a connection that is already logged in as the super user, and builds dialogs in
// a chosen mode without going through the main window.
class SessionModesTest : public test::ShellFixture
{
protected:
    // EXPECT_EQ is used because the ASSERT macros contain a return with a value of type void,
    // which a constructor does not allow.
    SessionModesTest()
    {
        data_.connectToServer(u"127.0.0.1"_s, server_.port());
        EXPECT_EQ(data_.call(u"login"_s, {u"超级用户"_s, test::kTestPassword}), reply::kTrue);
    }

    // The mode and the defaults are set before BuildDialog, so that the dialog is built for them.
    // The fixed date in the context is the one that the sign-in test later finds in timebook.
    std::unique_ptr<client::TFdialog> dialog(const QString &mode, const QStringList &defaults = {})
    {
        auto d = std::make_unique<client::TFdialog>(client::DialogContext{data_, u"2026-12-14"_s});
        d->DialogMode = mode;
        d->Defaults = defaults;
        d->BuildDialog();
        return d;
    }

    // setText replaces the whole content at once and sends no key events; the date box test types
    // real keys instead.
    void type(client::TFdialog &d, const QString &box, const QString &text)
    {
        d.control<QLineEdit>(box)->setText(text);
    }
};

TEST_F(SessionModesTest, TheSetChoicePreselectsTheLastSetOrTheFirst)
{
    struct Case {
        QStringList defaults;
        QStringList answers;
    };
    // A set name that does not exist falls back to the first set, here 默认帐套, and a null second
    // default is answered as the word false.
    for (const Case &c : QList<Case>{{{u"没有的帐套"_s, u"true"_s}, {u"默认帐套"_s, u"true"_s}},
                                     {{u"默认帐套"_s, QString()}, {u"默认帐套"_s, u"false"_s}}}) {
        auto d = dialog(client::kChooseSetMode, c.defaults);
        EXPECT_EQ(d->windowTitle(), u"选择帐套"_s);
        d->OkClick();
        EXPECT_EQ(d->Answers, c.answers);
    }
}

// The login's date box takes typed digits; leaving it shows the date as
// yyyy-mm-dd or names the day that does not exist and takes the focus back;
// Enter confirms a typed date as it is shown. The calendar stays beside it.
TEST_F(SessionModesTest, TheWorkDateBoxTakesTypedDatesAndChecksThemWhenLeft)
{
    auto d = dialog(client::kWorkDateMode);
    d->show();
    d->activateWindow();
    // The window system activates a window in its own time, and the focus checks below depend on
    // an active window.
    ASSERT_TRUE(test::WaitFor([&d] { return d->isActiveWindow(); }));
    auto *box = d->control<QLineEdit>(u"edit1"_s);
    EXPECT_TRUE(d->control(u"DateTimePicker2"_s));
    // Selecting everything first makes the new keys replace the old date instead of adding to it.
    const auto retype = [box](const QString &text) {
        box->setFocus();
        box->selectAll();
        test::TypeKeys(*box, text);
    };

    // The digits stay as typed while the box has the focus; only leaving it turns 20260215 into
    // 2026-02-15.
    retype(u"20260215"_s);
    EXPECT_EQ(box->text(), u"20260215"_s);
    box->clearFocus();
    EXPECT_EQ(box->text(), u"2026-02-15"_s);
    EXPECT_TRUE(prompter_.texts().isEmpty());

    retype(u"2026-2-30"_s);
    box->clearFocus();
    // The message shows the date already padded, so 2026-2-30 is named as 2026-02-30.
    EXPECT_EQ(prompter_.texts(), QStringList{u"没有'2026-02-30'这一天，请输入一个存在的日期。"_s});
    // The focus may return only after clearFocus has finished, so the test waits for it.
    EXPECT_TRUE(test::WaitFor([box] { return box->hasFocus(); }));
    d->OkClick();
    EXPECT_TRUE(d->Answers.isEmpty()) << "a day that does not exist is no answer";

    retype(u"2026.3.1"_s);
    test::PressReturn(*box);
    EXPECT_EQ(d->Answers, QStringList{u"2026-03-01"_s});
}

TEST_F(SessionModesTest, AUsersPasswordIsSetByTheServer)
{
    addOperator(2, u"张三"_s, u"old"_s, {}, {});
    auto d = dialog(client::kPasswordMode, {u"张三"_s, QString()});
    EXPECT_FALSE(d->control(u"edit1"_s)->isEnabled());
    // Nothing has been entered in edit2 yet, so OK must refuse and leave Answers empty.
    d->OkClick();
    EXPECT_EQ(prompter_.texts(), QStringList{u"密码不能为空。"_s});
    EXPECT_TRUE(d->Answers.isEmpty());

    type(*d, u"edit2"_s, u"新密码"_s);
    d->OkClick();
    EXPECT_EQ(d->Answers, QStringList{u"新密码"_s});
    // A separate connection logs in with the new password, which proves that the server took it
    // and that the dialog did not merely answer it.
    EXPECT_EQ(server_.connect()->call(u"login"_s, {u"张三"_s, u"新密码"_s}), reply::kTrue);
}

TEST_F(SessionModesTest, StaffSignInStaysOpenForTheNextPerson)
{
    {
        // No operator has been added yet, so there is no name to choose and OK can only ask for
        // one.
        auto nobody = dialog(client::kSignInMode);
        nobody->OkClick();
        EXPECT_EQ(prompter_.texts(), QStringList{u"请选择姓名。"_s});
    }
    prompter_.clear();
    addOperator(2, u"张三"_s, u"pw2"_s, {}, {});
    auto d = dialog(client::kSignInMode);
    const auto *names = d->control<QComboBox>(u"combobox1"_s);
    ASSERT_EQ(names->count(), 1) << "the super user signs in nowhere";
    EXPECT_EQ(names->currentText(), u"张三"_s);
    // The wrong and the right password go into the same dialog, which shows that a refusal leaves
    // it usable. Success is told by a message and not through Answers, which stay empty.
    type(*d, u"MaskEdit1"_s, u"wrong"_s);
    d->OkClick();
    type(*d, u"MaskEdit1"_s, u"pw2"_s);
    d->OkClick();
    EXPECT_EQ(prompter_.texts(), QStringList({u"密码不正确，请重新输入。"_s, u"签到完毕。"_s}));
    EXPECT_TRUE(d->Answers.isEmpty());
    const db::RowSet signed_ = accountSet()->query(u"SELECT rq, userid FROM timebook"_s);
    // Only the accepted password writes a row; the refused attempt leaves none.
    ASSERT_EQ(signed_.size(), 1);
    EXPECT_EQ(signed_.first().text(u"rq"), u"2026-12-14"_s);
    EXPECT_EQ(signed_.first().integer(u"userid"), 2);
}

// Every mode says in its title what it asks: a title of its own, never the
// bare word for a dialog.
TEST_F(SessionModesTest, EveryModeHasATitleOfItsOwn)
{
    const QStringList modes = client::DialogModeNames();
    // The number is pinned, so adding or removing a mode means changing it here too.
    ASSERT_EQ(modes.size(), 58);
    for (const QString &mode : modes) {
        // Each mode is built without defaults, so BuildDialog has to cope with an empty list in
        // every mode.
        const QString title = dialog(mode)->windowTitle().trimmed();
        EXPECT_FALSE(title.isEmpty()) << mode.toStdString();
        for (const QString &bare : {u"对话框"_s, u"Dialog"_s})
            EXPECT_NE(title.compare(bare, Qt::CaseInsensitive), 0) << mode.toStdString();
    }
    EXPECT_EQ(dialog(client::kDateRangeMode)->windowTitle(), u"起止日期"_s);
}

TEST_F(SessionModesTest, AnUnknownModeBuildsNothingAndAnswersNothing)
{
    // An unknown mode shows its own name as the title, and asking for a control that was not built
    // gives a null pointer.
    auto d = dialog(u"没有的模式"_s);
    EXPECT_EQ(d->windowTitle(), u"没有的模式"_s);
    EXPECT_EQ(d->control(u"combobox1"_s), nullptr);
    d->OkClick();
    EXPECT_TRUE(d->Answers.isEmpty());
    EXPECT_FALSE(d->Confirmed);
}

} // namespace session_modes_test
