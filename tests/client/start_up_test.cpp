// The client against a real server, offscreen: start-up, login, the account
// set switch, re-login, the first activation and closing.

#include "client/shell/login_settings.h"
#include "client/shell/session_modes.h"
#include "common/replies.h"
#include "server/accountset/account_set_usage.h"
#include "tests/client/shell_fixture.h"

#include <QAction>

namespace start_up_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using client::ProgramEndRequested;

using reply::kWrongPassword;
// The tests queue steps on driver_ in the order the dialogs will open, then start a main window
// and read the boxes, the status panels and the recorded program end. loggedIn() adds its own
// right login and date after the steps already queued, so those can be refusals that come first.
// Tests whose start must end early, or which need another login or date, use makeMain() and
// startUp() instead. The date here must equal the default work date of loggedIn().
const QString kStartDate = u"2026-12-14"_s;

// The leading spaces belong to the panel texts, which are compared whole.
QStringList StatusPanels(const QString &date, const QString &user, const QString &set)
{
    return {u"       当前日期："_s + date, u"       操作员："_s + user, u"       当前帐套："_s + set};
}

using StartUpTest = test::ShellFixture;

TEST_F(StartUpTest, TheRightPasswordReachesTheMainWindow)
{
    // Written before the login, since the caption is checked straight after it.
    setAccountSetting(u"本单位信息"_s, u"单位全名"_s, u"明光眼镜店"_s);
    auto main = loggedIn();
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(main->windowTitle(), u"【明光眼镜店】《Vendaro》Esmond单机版V6.2"_s);
    EXPECT_EQ(main->statusPanelTexts(), StatusPanels(kStartDate, u"超级用户"_s, u"默认帐套"_s));
    EXPECT_EQ(main->login().AccountSetCode, u"common"_s);
    EXPECT_EQ(main->currentNavigatorPage(), u"jhgl"_s);
    // The exact list also shows that no account set was asked for.
    EXPECT_EQ(driver_.seen(), QStringList({u"用户登录"_s, u"当前日期"_s}));
    EXPECT_TRUE(prompter_.shown().isEmpty());
    EXPECT_TRUE(data_.Dbywdata().hasTable(u"maincheck"_s)) << "the scratch database holds the record copies";
}

TEST_F(StartUpTest, TheRoleNamesTheCaptionAndShowsItsExchangeMenu)
{
    struct Case {
        QString role;
        QString word;
        bool headOffice;
        bool branch;
    };
    // Both passes share store_, so the role is overwritten before each window is made. No company
    // name is set, hence no brackets in the caption.
    for (const Case &c : QList<Case>{{u"总部"_s, u"总部版"_s, true, false}, {u"分店"_s, u"分店版"_s, false, true}}) {
        store_.setValue(u"role"_s, c.role);
        auto main = loggedIn();
        EXPECT_EQ(main->windowTitle(), u"《Vendaro》Esmond"_s + c.word + u"V6.2"_s);
        EXPECT_EQ(main->item(u"N146"_s)->isVisible(), c.headOffice);
        EXPECT_EQ(main->item(u"N147"_s)->isVisible(), c.branch);
    }
}

TEST_F(StartUpTest, WithoutACompanyNameTheCaptionHasNoBrackets)
{
    auto main = loggedIn();
    EXPECT_EQ(main->windowTitle(), u"《Vendaro》Esmond单机版V6.2"_s);
}

TEST_F(StartUpTest, AWrongPasswordShowsTheServersRefusalAndTheThirdEndsTheProgram)
{
    driver_.then(test::LogInAs(u"超级用户"_s, u"wrong1"_s))
        .then(test::LogInAs(u"超级用户"_s, u"wrong2"_s))
        .then(test::LogInAs(u"超级用户"_s, u"wrong3"_s));
    auto main = makeMain();
    // True here means that the start-up has come to an end, not that somebody is logged in.
    ASSERT_TRUE(startUp(*main));
    EXPECT_TRUE(ProgramEndRequested());
    // Three wrong passwords give two messages: the third ends the program without one.
    EXPECT_EQ(prompter_.texts(), QStringList({kWrongPassword, kWrongPassword}));
    EXPECT_TRUE(main->login().OperatorName.isEmpty());
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << "no date asked after the third failure";
}

TEST_F(StartUpTest, OtherRefusalsAreShownAndDoNotCountAsFailedTries)
{
    // Another session holds the set alone (a closing runs), so a right password is refused too.
    const QString set = server_.app().settings().enabledAccountSet()->code;
    const quint64 closing = 999999;
    // Taken under the same number that the last queued step gives back.
    ASSERT_TRUE(server::AccountSetUsage::TryBeginExclusive(set, closing));
    const QString inUse = u"其他用户正在使用本帐套，请稍后再试。"_s;
    const auto right = test::LogInAs(u"超级用户"_s, test::kTestPassword);
    const auto wrong = test::LogInAs(u"超级用户"_s, u"wrong"_s);
    // The last step frees the set after its own refusal, so the login that loggedIn() adds as the
    // sixth can succeed. It may capture by reference because it runs inside loggedIn() below.
    driver_.then(right).then(wrong).then(right).then(right).then([&](QDialog &dialog) {
        wrong(dialog);
        server::AccountSetUsage::EndExclusive(set, closing);
    });
    auto main = loggedIn();
    // Five refusals, but only two are wrong passwords, one short of the three that end the
    // program. The second answer also shows that the password is checked before the use of the
    // set.
    EXPECT_EQ(prompter_.texts(), QStringList({inUse, kWrongPassword, inUse, inUse, kWrongPassword}));
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(StartUpTest, ARightPasswordAfterAWrongOneLogsIn)
{
    driver_.then(test::LogInAs(u"超级用户"_s, u"wrong"_s));
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({kWrongPassword}));
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(StartUpTest, AnOperatorWithoutAPasswordIsToldSoAndNoTryIsCounted)
{
    // Inserted directly, because addOperator gives the operator a password.
    accountSet()->execute(u"INSERT INTO userinfo (id, number, name) VALUES (2, '0002', '李四')"_s);
    const QString noPassword = u"该操作员尚未设置密码，请在服务器上设置。"_s;
    // Three tries, as many as would end the program if they counted. An empty password does not
    // match a missing one either.
    for (const QString &password : {QString(), u"guess"_s, u"secret"_s})
        driver_.then(test::LogInAs(u"李四"_s, password));
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({noPassword, noPassword, noPassword}));
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(StartUpTest, ALoginDialogLeftOpenLongerThanTheServerWaitsStillLogsIn)
{
    // Set before the client starts, so that its connection falls under the short limit.
    server_.setLimits({.loginTimeout = std::chrono::milliseconds(300)});
    // Waits until the server has no connection left and only then answers, so the login has to go
    // over a new one.
    driver_.then([this](QDialog &dialog) {
        // The server closes the connection meanwhile.
        ASSERT_TRUE(test::WaitFor([this] { return server_.connectionCount() == 0; }));
        test::LogInAs(u"超级用户"_s, test::kTestPassword)(dialog);
    });
    driver_.then(test::ConfirmWorkDate(u"2026-12-14"_s));
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_EQ(main->login().OperatorName, "超级用户");
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(main->login().AccountSetName, "默认帐套");
}

TEST_F(StartUpTest, CancellingTheLoginOrTheDateEndsTheProgram)
{
    // The first pass cancels the login, the second logs in and cancels the date.
    for (const bool atDate : {false, true}) {
        // A capture for each pass, so that the end recorded in the first is not taken for that of
        // the second.
        client::ProgramEndCapture programEnd;
        if (atDate)
            driver_.then(test::LogInAs(u"超级用户"_s, test::kTestPassword));
        driver_.then(test::CancelDialog());
        auto main = makeMain();
        ASSERT_TRUE(startUp(*main));
        EXPECT_TRUE(ProgramEndRequested());
        // The window ended before its first activation had done its work.
        EXPECT_TRUE(main->FirstActivation);
        EXPECT_TRUE(prompter_.shown().isEmpty());
    }
}

TEST_F(StartUpTest, SwitchingTheAccountSetAsksForTheLoginAgain)
{
    auto main = loggedIn();
    // No date step is queued: a date dialog would turn up as unexpected.
    driver_.then(test::ChooseAccountSet(u"默认帐套"_s, true)).then(test::LogInAs(u"超级用户"_s, test::kTestPassword));
    main->clickItem(u"N158"_s);
    // Skips the two dialogs of the first login.
    EXPECT_EQ(driver_.seen().mid(2), QStringList({u"选择帐套"_s, u"用户登录"_s}));
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << "the business date is kept";
    EXPECT_EQ(main->statusPanelTexts(), StatusPanels(kStartDate, u"超级用户"_s, u"默认帐套"_s));
    const client::LoginSettings stored = client::ReadLoginSettings(data_.Dbsetdata());
    EXPECT_EQ(stored.lastChosenSet, u"默认帐套"_s);
    // The true given to ChooseAccountSet is what makes the next start begin with the set.
    EXPECT_TRUE(client::ChoosesSetFirst(stored));
    EXPECT_FALSE(ProgramEndRequested());

    // The next start chooses the set before the login, and asks for the date.
    driver_.then(test::ChooseAccountSet(u"默认帐套"_s, true))
        .then(test::LogInAs(u"超级用户"_s, test::kTestPassword))
        .then(test::ConfirmWorkDate(u"2027-01-04"_s));
    auto next = makeMain();
    ASSERT_TRUE(startUp(*next));
    // Four dialogs came before: two at the first login and two at the switch.
    EXPECT_EQ(driver_.seen().mid(4), QStringList({u"选择帐套"_s, u"用户登录"_s, u"当前日期"_s}));
    EXPECT_EQ(next->statusPanelTexts(), StatusPanels(u"2027-01-04"_s, u"超级用户"_s, u"默认帐套"_s));
}

TEST_F(StartUpTest, AfterTheSwitchTheServerWantsTheLoginSoCancellingItEnds)
{
    auto main = loggedIn();
    driver_.then(test::ChooseAccountSet(u"默认帐套"_s, false)).then(test::CancelDialog());
    main->clickItem(u"N158"_s);
    EXPECT_TRUE(ProgramEndRequested());
    // Choosing the set has already ended the old login on the server, so a query is refused
    // although the operator was logged in a moment ago.
    EXPECT_THROW(data_.open(client::DataSetProvider1, u"select id from store"_s), remote::RemoteError);
}

TEST_F(StartUpTest, CancellingTheSetChoiceChangesNothing)
{
    auto main = loggedIn();
    driver_.then(test::CancelDialog());
    main->clickItem(u"N158"_s);
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(main->statusPanelTexts(), StatusPanels(kStartDate, u"超级用户"_s, u"默认帐套"_s));
    // The same query that fails after a real switch still works, so the login on the server was
    // not touched.
    EXPECT_NO_THROW(data_.open(client::DataSetProvider1, u"select id from store"_s));
}

TEST_F(StartUpTest, ReLoginHandsTheClientToAnotherOperator)
{
    addOperator(2, u"张三"_s, u"pw2"_s, {}, {{u"测试权限"_s, u"true"_s}});
    auto main = loggedIn();
    driver_.then(test::LogInAs(u"张三"_s, u"pw2"_s));
    main->clickItem(u"N153"_s);
    EXPECT_EQ(main->statusPanelTexts(), StatusPanels(kStartDate, u"张三"_s, u"默认帐套"_s));
    EXPECT_TRUE(main->HasRight(u"测试权限"_s, true));
    // A right that was not given to the operator counts as refused.
    EXPECT_FALSE(main->HasRight(u"库存查询权限"_s, false));

    // Cancelling ends the program even though an operator was still logged in; the client does not
    // fall back to the old login.
    driver_.then(test::CancelDialog());
    main->clickItem(u"N153"_s);
    EXPECT_TRUE(ProgramEndRequested());
}

TEST_F(StartUpTest, ANetworkClientConfirmsTheServerAddressFirst)
{
    store_.setValue(u"role"_s, u"网络"_s);
    // The first address does not reach the test server, which brings one message and the same
    // dialog again. The login and date steps of loggedIn() follow the second.
    driver_.then(test::TypeServerAddress(u"127.0.0.2"_s)).then(test::TypeServerAddress(u"127.0.0.1"_s));
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({u"服务器的IP地址设置不正确，请重新设置。"_s}));
    // The address that worked is stored, not the one refused before it.
    EXPECT_EQ(store_.value(u"ipaddress"_s).toString(), u"127.0.0.1"_s);
    EXPECT_EQ(store_.value(u"ljfs"_s).toString(), u"IP"_s);
    EXPECT_EQ(store_.value(u"host"_s).toString(), u"localhost"_s);
    EXPECT_EQ(main->windowTitle(), u"《Vendaro》Esmond网络版V6.2"_s);
}

TEST_F(StartUpTest, ANetworkClientEndsWhenTheAddressIsNotConfirmed)
{
    store_.setValue(u"role"_s, u"网络"_s);
    driver_.then(test::CancelDialog());
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_FALSE(data_.connectedToServer());
}

TEST_F(StartUpTest, NoServerEndsTheProgramWithItsMessageWhenNoOtherServerIsNamed)
{
    // Nothing is expected to listen on this port, so the connection fails.
    store_.setValue(u"port"_s, u"1"_s);
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_EQ(prompter_.texts(),
              QStringList({u"请先运行服务器上的数据代理程序。\n如果服务器在另一台电脑上，要设置它的地址和端口吗？"_s}));
    // The box asks a question and no answer is queued for it; the role stays unset, so the
    // question was not taken as agreed to.
    EXPECT_FALSE(store_.contains(u"role"_s));
}

TEST_F(StartUpTest, TheFirstActivationRunsTheRemindersTheOperatorMayHave)
{
    // Both fakes must be there before the first activation, which opens the windows.
    fakeWindow(u"TFflow"_s);
    fakeWindow(u"TFquery"_s);
    setAccountSetting(u"启动配置"_s, u"是否显示超额应收应付款"_s, u"true"_s);
    setAccountSetting(u"启动显示"_s, u"操作流程"_s, u"true"_s);
    addOperator(2, u"张三"_s, u"pw2"_s, {}, {});
    {
        // In a block of its own, so that this window is gone before the next operator logs in.
        auto main = loggedIn(u"张三"_s, u"pw2"_s);
        ASSERT_EQ(opened_.size(), 1) << "only the guide: no right for the balances";
        EXPECT_EQ(opened_[0].window, u"TFflow"_s);
        EXPECT_TRUE(prompter_.shown().isEmpty());
    }
    opened_.clear();
    auto main = loggedIn();
    ASSERT_EQ(opened_.size(), 2);
    // A limit of 0 means no limit: with a limit of 0 a balance of 500 is not listed, with a limit
    // of 400 it is.
    EXPECT_EQ(
        opened_[0].field(u"Memo1"),
        u"(应收上限 [大于] 0 [并且] 应收款 [大于] 应收上限) [或者] (应付上限 [大于] 0 [并且] 应付款 [大于] 应付上限)"_s);
    EXPECT_EQ(opened_[1].window, u"TFflow"_s);
    // Later activations and the account-set switch show no reminder again.
    driver_.then(test::ChooseAccountSet(u"默认帐套"_s, false)).then(test::LogInAs(u"超级用户"_s, test::kTestPassword));
    main->clickItem(u"N158"_s);
    // Called directly, to stand for the window being activated again.
    main->FormActivate();
    EXPECT_EQ(opened_.size(), 2);
}

TEST_F(StartUpTest, WithoutABackupClosingAsksNothing)
{
    auto main = loggedIn();
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(prompter_.shown().isEmpty());
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_FALSE(data_.connectedToServer());
}

TEST_F(StartUpTest, ClosingAsksAboutTheBackupOnceOneIsThere)
{
    // An empty function is enough: that a backup is registered decides whether the question is
    // asked.
    windows_.setClosingBackup([](client::TFmain &) {});
    auto main = loggedIn();
    prompter_.queueAnswer(ui::Button::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_FALSE(ProgramEndRequested());
    // value(0) gives an empty entry when nothing was shown, so the check fails without reading
    // past the list.
    EXPECT_EQ(prompter_.shown().value(0).text, u"是否让系统自动备份数据。"_s);
    EXPECT_EQ(prompter_.shown().value(0).caption, u"确认"_s);

    // No closes without a backup, where Cancel above kept the window and the program running.
    prompter_.queueAnswer(ui::Button::No);
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_FALSE(data_.connectedToServer());
}

TEST_F(StartUpTest, YesBacksUpOnlyForAnOperatorWithTheRight)
{
    int backups = 0;
    windows_.setClosingBackup([&](client::TFmain &) { ++backups; });
    addOperator(2, u"张三"_s, u"pw2"_s, {}, {});
    for (const auto &[user, password, expected] :
         {std::tuple{u"张三"_s, u"pw2"_s, 0}, std::tuple{u"超级用户"_s, test::kTestPassword, 1}}) {
        client::ProgramEndCapture programEnd;
        auto main = loggedIn(user, password);
        // Queued before close(), which waits for the answer.
        prompter_.queueAnswer(ui::Button::Yes);
        EXPECT_TRUE(main->close());
        // The counter runs on over both passes, so the expected values are totals: 0 after the
        // clerk and 1 after the second operator.
        EXPECT_EQ(backups, expected) << user.toStdString();
        EXPECT_TRUE(ProgramEndRequested());
        // The missing right skips the backup without a message, and the window closes all the
        // same.
        EXPECT_TRUE(prompter_.texts().filter(u"权限"_s).isEmpty()) << "asked silently";
    }
}

} // namespace start_up_test
