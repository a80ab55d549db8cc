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

using namespace kalvo;

namespace {

class SessionModesTest : public test::ShellFixture
{
protected:
    SessionModesTest()
    {
        data_.connectToServer(QStringLiteral("127.0.0.1"), server_.port());
        EXPECT_EQ(data_.call(QStringLiteral("login"), {QStringLiteral("超级用户"), test::kTestPassword}), reply::kTrue);
    }

    std::unique_ptr<client::TFdialog> dialog(const QString &mode, const QStringList &defaults = {})
    {
        auto d = std::make_unique<client::TFdialog>(client::DialogContext{data_, QStringLiteral("2026-12-14")});
        d->DialogMode = mode;
        d->Defaults = defaults;
        d->BuildDialog();
        return d;
    }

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
    for (const Case &c : QList<Case>{
             {{QStringLiteral("没有的帐套"), QStringLiteral("true")},
              {QStringLiteral("默认帐套"), QStringLiteral("true")}},
             {{QStringLiteral("默认帐套"), QString()}, {QStringLiteral("默认帐套"), QStringLiteral("false")}}}) {
        auto d = dialog(client::kChooseSetMode, c.defaults);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("选择帐套"));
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
    ASSERT_TRUE(test::WaitFor([&d] { return d->isActiveWindow(); }, 5000));
    auto *box = d->control<QLineEdit>(QStringLiteral("edit1"));
    EXPECT_TRUE(d->control(QStringLiteral("DateTimePicker2")));
    const auto retype = [box](const QString &text) {
        box->setFocus();
        box->selectAll();
        test::TypeKeys(*box, text);
    };

    retype(QStringLiteral("20260215"));
    EXPECT_EQ(box->text(), QStringLiteral("20260215"));
    box->clearFocus();
    EXPECT_EQ(box->text(), QStringLiteral("2026-02-15"));
    EXPECT_TRUE(prompter_.texts().isEmpty());

    retype(QStringLiteral("2026-2-30"));
    box->clearFocus();
    EXPECT_EQ(prompter_.texts(), QStringList{QStringLiteral("没有'2026-02-30'这一天，请输入一个存在的日期。")});
    EXPECT_TRUE(test::WaitFor([box] { return box->hasFocus(); }, 5000));
    d->OkClick();
    EXPECT_TRUE(d->Answers.isEmpty()) << "a day that does not exist is no answer";

    retype(QStringLiteral("2026.3.1"));
    test::PressReturn(*box);
    EXPECT_EQ(d->Answers, QStringList{QStringLiteral("2026-03-01")});
}

TEST_F(SessionModesTest, AUsersPasswordIsSetByTheServer)
{
    addOperator(2, QStringLiteral("张三"), QStringLiteral("old"), {}, {});
    auto d = dialog(client::kPasswordMode, {QStringLiteral("张三"), QString()});
    EXPECT_FALSE(d->control(QStringLiteral("edit1"))->isEnabled());
    d->OkClick();
    EXPECT_EQ(prompter_.texts(), QStringList{QStringLiteral("密码不能为空。")});
    EXPECT_TRUE(d->Answers.isEmpty());

    type(*d, QStringLiteral("edit2"), QStringLiteral("新密码"));
    d->OkClick();
    EXPECT_EQ(d->Answers, QStringList{QStringLiteral("新密码")});
    EXPECT_EQ(server_.connect()->call(QStringLiteral("login"), {QStringLiteral("张三"), QStringLiteral("新密码")}),
              reply::kTrue);
}

TEST_F(SessionModesTest, StaffSignInStaysOpenForTheNextPerson)
{
    {
        auto nobody = dialog(client::kSignInMode);
        nobody->OkClick();
        EXPECT_EQ(prompter_.texts(), QStringList{QStringLiteral("请选择姓名。")});
    }
    prompter_.clear();
    addOperator(2, QStringLiteral("张三"), QStringLiteral("pw2"), {}, {});
    auto d = dialog(client::kSignInMode);
    const auto *names = d->control<QComboBox>(QStringLiteral("combobox1"));
    ASSERT_EQ(names->count(), 1) << "the super user signs in nowhere";
    EXPECT_EQ(names->currentText(), QStringLiteral("张三"));
    type(*d, QStringLiteral("MaskEdit1"), QStringLiteral("wrong"));
    d->OkClick();
    type(*d, QStringLiteral("MaskEdit1"), QStringLiteral("pw2"));
    d->OkClick();
    EXPECT_EQ(prompter_.texts(),
              QStringList({QStringLiteral("密码不正确，请重新输入。"), QStringLiteral("签到完毕。")}));
    EXPECT_TRUE(d->Answers.isEmpty());
    const db::RowSet signed_ = accountSet()->query(QStringLiteral("SELECT rq, userid FROM timebook"));
    ASSERT_EQ(signed_.size(), 1);
    EXPECT_EQ(signed_.first().text(u"rq"), QStringLiteral("2026-12-14"));
    EXPECT_EQ(signed_.first().integer(u"userid"), 2);
}

// Every mode says in its title what it asks: a title of its own, never the
// bare word for a dialog.
TEST_F(SessionModesTest, EveryModeHasATitleOfItsOwn)
{
    const QStringList modes = client::DialogModeNames();
    ASSERT_EQ(modes.size(), 58);
    for (const QString &mode : modes) {
        const QString title = dialog(mode)->windowTitle().trimmed();
        EXPECT_FALSE(title.isEmpty()) << mode.toStdString();
        for (const QString &bare : {QStringLiteral("对话框"), QStringLiteral("Dialog")})
            EXPECT_NE(title.compare(bare, Qt::CaseInsensitive), 0) << mode.toStdString();
    }
    EXPECT_EQ(dialog(client::kDateRangeMode)->windowTitle(), QStringLiteral("起止日期"));
}

TEST_F(SessionModesTest, AnUnknownModeBuildsNothingAndAnswersNothing)
{
    auto d = dialog(QStringLiteral("没有的模式"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("没有的模式"));
    EXPECT_EQ(d->control(QStringLiteral("combobox1")), nullptr);
    d->OkClick();
    EXPECT_TRUE(d->Answers.isEmpty());
    EXPECT_FALSE(d->Confirmed);
}

} // namespace
