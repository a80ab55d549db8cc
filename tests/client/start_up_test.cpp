// The client against a real server, offscreen: start-up, login, the account
// set switch, re-login, the first activation and closing.

#include "client/shell/login_settings.h"
#include "client/shell/session_modes.h"
#include "common/replies.h"
#include "server/accountset/account_set_usage.h"
#include "tests/client/shell_fixture.h"

#include <QAction>

using namespace kalvo;
using client::ProgramEndRequested;

namespace {

using reply::kWrongPassword;
const QString kDate = QStringLiteral("2026-12-14");

QStringList StatusPanels(const QString &date, const QString &user, const QString &set)
{
    return {QStringLiteral("       当前日期：") + date, QStringLiteral("       操作员：") + user,
            QStringLiteral("       当前帐套：") + set};
}

using StartUpTest = test::ShellFixture;

TEST_F(StartUpTest, TheRightPasswordReachesTheMainWindow)
{
    setAccountSetting(QStringLiteral("本单位信息"), QStringLiteral("单位全名"), QStringLiteral("明光眼镜店"));
    auto main = loggedIn();
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("【明光眼镜店】《Vendaro》Esmond单机版V6.2"));
    EXPECT_EQ(main->statusPanelTexts(), StatusPanels(kDate, QStringLiteral("超级用户"), QStringLiteral("默认帐套")));
    EXPECT_EQ(main->login().AccountSetCode, QStringLiteral("common"));
    EXPECT_EQ(main->currentNavigatorPage(), QStringLiteral("jhgl"));
    EXPECT_EQ(driver_.seen(), QStringList({QStringLiteral("用户登录"), QStringLiteral("当前日期")}));
    EXPECT_TRUE(prompter_.shown().isEmpty());
    EXPECT_TRUE(data_.Dbywdata().hasTable(QStringLiteral("maincheck")))
        << "the scratch database holds the record copies";
}

TEST_F(StartUpTest, TheRoleNamesTheCaptionAndShowsItsExchangeMenu)
{
    struct Case {
        QString role;
        QString word;
        bool headOffice;
        bool branch;
    };
    for (const Case &c : QList<Case>{{QStringLiteral("总部"), QStringLiteral("总部版"), true, false},
                                     {QStringLiteral("分店"), QStringLiteral("分店版"), false, true}}) {
        store_.setValue(QStringLiteral("role"), c.role);
        auto main = loggedIn();
        EXPECT_EQ(main->windowTitle(), QStringLiteral("《Vendaro》Esmond") + c.word + QStringLiteral("V6.2"));
        EXPECT_EQ(main->item(QStringLiteral("N146"))->isVisible(), c.headOffice);
        EXPECT_EQ(main->item(QStringLiteral("N147"))->isVisible(), c.branch);
    }
}

TEST_F(StartUpTest, WithoutACompanyNameTheCaptionHasNoBrackets)
{
    auto main = loggedIn();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("《Vendaro》Esmond单机版V6.2"));
}

TEST_F(StartUpTest, AWrongPasswordShowsTheServersRefusalAndTheThirdEndsTheProgram)
{
    driver_.then(test::LogInAs(QStringLiteral("超级用户"), QStringLiteral("wrong1")))
        .then(test::LogInAs(QStringLiteral("超级用户"), QStringLiteral("wrong2")))
        .then(test::LogInAs(QStringLiteral("超级用户"), QStringLiteral("wrong3")));
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_EQ(prompter_.texts(), QStringList({kWrongPassword, kWrongPassword}));
    EXPECT_TRUE(main->login().OperatorName.isEmpty());
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << "no date asked after the third failure";
}

TEST_F(StartUpTest, OtherRefusalsAreShownAndDoNotCountAsFailedTries)
{
    // Another session holds the set alone (a closing runs), so a right password is refused too.
    const QString set = server_.app().settings().enabledAccountSet()->code;
    const quint64 closing = 999999;
    ASSERT_TRUE(server::AccountSetUsage::TryBeginExclusive(set, closing));
    const QString inUse = QStringLiteral("其他用户正在使用本帐套，请稍后再试。");
    const auto right = test::LogInAs(QStringLiteral("超级用户"), test::kTestPassword);
    const auto wrong = test::LogInAs(QStringLiteral("超级用户"), QStringLiteral("wrong"));
    driver_.then(right).then(wrong).then(right).then(right).then([&](QDialog &dialog) {
        wrong(dialog);
        server::AccountSetUsage::EndExclusive(set, closing);
    });
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({inUse, kWrongPassword, inUse, inUse, kWrongPassword}));
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(StartUpTest, ARightPasswordAfterAWrongOneLogsIn)
{
    driver_.then(test::LogInAs(QStringLiteral("超级用户"), QStringLiteral("wrong")));
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({kWrongPassword}));
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(StartUpTest, AnOperatorWithoutAPasswordIsToldSoAndNoTryIsCounted)
{
    accountSet()->execute(QStringLiteral("INSERT INTO userinfo (id, number, name) VALUES (2, '0002', '李四')"));
    const QString noPassword = QStringLiteral("该操作员尚未设置密码，请在服务器上设置。");
    for (const QString &password : {QString(), QStringLiteral("guess"), QStringLiteral("secret")})
        driver_.then(test::LogInAs(QStringLiteral("李四"), password));
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({noPassword, noPassword, noPassword}));
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(StartUpTest, ALoginDialogLeftOpenLongerThanTheServerWaitsStillLogsIn)
{
    server_.setLimits({.loginTimeout = std::chrono::milliseconds(300)});
    driver_.then([](QDialog &dialog) {
        QThread::msleep(900); // the server has closed the connection meanwhile
        test::LogInAs(QStringLiteral("超级用户"), test::kTestPassword)(dialog);
    });
    driver_.then(test::ConfirmWorkDate(QStringLiteral("2026-12-14")));
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_EQ(main->login().OperatorName, "超级用户");
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(main->login().AccountSetName, "默认帐套");
}

TEST_F(StartUpTest, CancellingTheLoginOrTheDateEndsTheProgram)
{
    for (const bool atDate : {false, true}) {
        client::ProgramEndCapture programEnd;
        if (atDate)
            driver_.then(test::LogInAs(QStringLiteral("超级用户"), test::kTestPassword));
        driver_.then(test::CancelDialog());
        auto main = makeMain();
        ASSERT_TRUE(startUp(*main));
        EXPECT_TRUE(ProgramEndRequested());
        EXPECT_TRUE(main->FirstActivation);
        EXPECT_TRUE(prompter_.shown().isEmpty());
    }
}

TEST_F(StartUpTest, SwitchingTheAccountSetAsksForTheLoginAgain)
{
    auto main = loggedIn();
    driver_.then(test::ChooseAccountSet(QStringLiteral("默认帐套"), true))
        .then(test::LogInAs(QStringLiteral("超级用户"), test::kTestPassword));
    main->clickItem(QStringLiteral("N158"));
    EXPECT_EQ(driver_.seen().mid(2), QStringList({QStringLiteral("选择帐套"), QStringLiteral("用户登录")}));
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << "the business date is kept";
    EXPECT_EQ(main->statusPanelTexts(), StatusPanels(kDate, QStringLiteral("超级用户"), QStringLiteral("默认帐套")));
    const client::LoginSettings stored = client::ReadLoginSettings(data_.Dbsetdata());
    EXPECT_EQ(stored.lastChosenSet, QStringLiteral("默认帐套"));
    EXPECT_TRUE(client::ChoosesSetFirst(stored));
    EXPECT_FALSE(ProgramEndRequested());

    // The next start chooses the set before the login, and asks for the date.
    driver_.then(test::ChooseAccountSet(QStringLiteral("默认帐套"), true))
        .then(test::LogInAs(QStringLiteral("超级用户"), test::kTestPassword))
        .then(test::ConfirmWorkDate(QStringLiteral("2027-01-04")));
    auto next = makeMain();
    ASSERT_TRUE(startUp(*next));
    EXPECT_EQ(driver_.seen().mid(4),
              QStringList({QStringLiteral("选择帐套"), QStringLiteral("用户登录"), QStringLiteral("当前日期")}));
    EXPECT_EQ(next->statusPanelTexts(),
              StatusPanels(QStringLiteral("2027-01-04"), QStringLiteral("超级用户"), QStringLiteral("默认帐套")));
}

TEST_F(StartUpTest, AfterTheSwitchTheServerWantsTheLoginSoCancellingItEnds)
{
    auto main = loggedIn();
    driver_.then(test::ChooseAccountSet(QStringLiteral("默认帐套"), false)).then(test::CancelDialog());
    main->clickItem(QStringLiteral("N158"));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_THROW(data_.open(client::DataSetProvider1, QStringLiteral("select id from store")), remote::RemoteError);
}

TEST_F(StartUpTest, CancellingTheSetChoiceChangesNothing)
{
    auto main = loggedIn();
    driver_.then(test::CancelDialog());
    main->clickItem(QStringLiteral("N158"));
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(main->statusPanelTexts(), StatusPanels(kDate, QStringLiteral("超级用户"), QStringLiteral("默认帐套")));
    EXPECT_NO_THROW(data_.open(client::DataSetProvider1, QStringLiteral("select id from store")));
}

TEST_F(StartUpTest, ReLoginHandsTheClientToAnotherOperator)
{
    addOperator(2, QStringLiteral("张三"), QStringLiteral("pw2"), {},
                {{QStringLiteral("测试权限"), QStringLiteral("true")}});
    auto main = loggedIn();
    driver_.then(test::LogInAs(QStringLiteral("张三"), QStringLiteral("pw2")));
    main->clickItem(QStringLiteral("N153"));
    EXPECT_EQ(main->statusPanelTexts(), StatusPanels(kDate, QStringLiteral("张三"), QStringLiteral("默认帐套")));
    EXPECT_TRUE(main->HasRight(QStringLiteral("测试权限"), true));
    EXPECT_FALSE(main->HasRight(QStringLiteral("库存查询权限"), false));

    driver_.then(test::CancelDialog());
    main->clickItem(QStringLiteral("N153"));
    EXPECT_TRUE(ProgramEndRequested());
}

TEST_F(StartUpTest, ANetworkClientConfirmsTheServerAddressFirst)
{
    store_.setValue(QStringLiteral("role"), QStringLiteral("网络"));
    driver_.then(test::TypeServerAddress(QStringLiteral("127.0.0.2")))
        .then(test::TypeServerAddress(QStringLiteral("127.0.0.1")));
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({QStringLiteral("服务器的IP地址设置不正确，请重新设置。")}));
    EXPECT_EQ(store_.value(QStringLiteral("ipaddress")).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(store_.value(QStringLiteral("ljfs")).toString(), QStringLiteral("IP"));
    EXPECT_EQ(store_.value(QStringLiteral("host")).toString(), QStringLiteral("localhost"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("《Vendaro》Esmond网络版V6.2"));
}

TEST_F(StartUpTest, ANetworkClientEndsWhenTheAddressIsNotConfirmed)
{
    store_.setValue(QStringLiteral("role"), QStringLiteral("网络"));
    driver_.then(test::CancelDialog());
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_FALSE(data_.connectedToServer());
}

TEST_F(StartUpTest, NoServerEndsTheProgramWithItsMessage)
{
    store_.setValue(QStringLiteral("port"), QStringLiteral("1"));
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_EQ(prompter_.texts(), QStringList({QStringLiteral("请先运行服务器上的数据代理程序。")}));
}

TEST_F(StartUpTest, TheFirstActivationRunsTheRemindersTheOperatorMayHave)
{
    fakeWindow(QStringLiteral("TFflow"));
    fakeWindow(QStringLiteral("TFquery"));
    setAccountSetting(QStringLiteral("启动配置"), QStringLiteral("是否显示超额应收应付款"), QStringLiteral("true"));
    setAccountSetting(QStringLiteral("启动显示"), QStringLiteral("操作流程"), QStringLiteral("true"));
    addOperator(2, QStringLiteral("张三"), QStringLiteral("pw2"), {}, {});
    {
        auto main = loggedIn(QStringLiteral("张三"), QStringLiteral("pw2"));
        ASSERT_EQ(opened_.size(), 1) << "only the guide: no right for the balances";
        EXPECT_EQ(opened_[0].window, QStringLiteral("TFflow"));
        EXPECT_TRUE(prompter_.shown().isEmpty());
    }
    opened_.clear();
    auto main = loggedIn();
    ASSERT_EQ(opened_.size(), 2);
    EXPECT_EQ(opened_[0].field(u"Memo1"),
              QStringLiteral("(应收上限 [大于] 0 [并且] 应收款 [大于] 应收上限) [或者] (应付上限 [大于] 0 [并且] 应付款 [大于] 应付上限)"));
    EXPECT_EQ(opened_[1].window, QStringLiteral("TFflow"));
    // Later activations and the account-set switch show no reminder again.
    driver_.then(test::ChooseAccountSet(QStringLiteral("默认帐套"), false))
        .then(test::LogInAs(QStringLiteral("超级用户"), test::kTestPassword));
    main->clickItem(QStringLiteral("N158"));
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
    windows_.setClosingBackup([](client::TFmain &) {});
    auto main = loggedIn();
    prompter_.queueAnswer(ui::Button::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(prompter_.shown().value(0).text, QStringLiteral("是否让系统自动备份数据。"));
    EXPECT_EQ(prompter_.shown().value(0).caption, QStringLiteral("确认"));

    prompter_.queueAnswer(ui::Button::No);
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_FALSE(data_.connectedToServer());
}

TEST_F(StartUpTest, YesBacksUpOnlyForAnOperatorWithTheRight)
{
    int backups = 0;
    windows_.setClosingBackup([&](client::TFmain &) { ++backups; });
    addOperator(2, QStringLiteral("张三"), QStringLiteral("pw2"), {}, {});
    for (const auto &[user, password, expected] : {std::tuple{QStringLiteral("张三"), QStringLiteral("pw2"), 0},
                                                   std::tuple{QStringLiteral("超级用户"), test::kTestPassword, 1}}) {
        client::ProgramEndCapture programEnd;
        auto main = loggedIn(user, password);
        prompter_.queueAnswer(ui::Button::Yes);
        EXPECT_TRUE(main->close());
        EXPECT_EQ(backups, expected) << user.toStdString();
        EXPECT_TRUE(ProgramEndRequested());
        EXPECT_TRUE(prompter_.texts().filter(QStringLiteral("权限")).isEmpty()) << "asked silently";
    }
}

} // namespace
