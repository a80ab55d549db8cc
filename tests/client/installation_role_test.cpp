// "系统维护 → 本机安装类型": 超级用户 chooses how the till is set up; the
// exchange menu and the caption follow at once, and a network client asks
// for its server at its next start.

#include "client/shell/installation_role_dialog.h"
#include "common/replies.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QAction>
#include <QRadioButton>

namespace installation_role_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using client::InstallationRole;

// Clicks `role` in the dialog and presses OK.
test::ModalDriver::Step ChooseRole(InstallationRole role, const QString &screenshot = {})
{
    // [=] copies the role and the screenshot name, because the step runs only once a dialog opens,
    // when ChooseRole has returned and its reference parameter may point to nothing.
    return [=](QDialog &dialog) {
        // A cast to a reference throws std::bad_cast if another dialog is open, so the step never
        // goes on to click in the wrong one.
        auto &roles = dynamic_cast<client::InstallationRoleDialog &>(dialog);
        roles.choice(role).click();
        if (!screenshot.isEmpty())
            test::SaveScreenshot(roles, screenshot);
        roles.accept();
    };
}

using InstallationRoleTest = test::ShellFixture;

TEST_F(InstallationRoleTest, TheHeadOfficeAndTheBranchShowTheirExchangeMenuAtOnce)
{
    auto main = loggedIn();
    struct Case {
        InstallationRole role;
        QString stored;
        QString word;
        bool headOffice;
        bool branch;
    };
    // One window goes through all three roles, so each case starts from the role before it: Branch
    // also proves that the head office menu goes away again, and SingleMachine that both are
    // hidden.
    for (const Case &c : QList<Case>{{InstallationRole::HeadOffice, u"总部"_s, u"总部版"_s, true, false},
                                     {InstallationRole::Branch, u"分店"_s, u"分店版"_s, false, true},
                                     {InstallationRole::SingleMachine, u"单机"_s, u"单机版"_s, false, false}}) {
        // The answer is queued before the click, because the click opens a modal dialog that needs
        // an answer before the checks below can run.
        driver_.then(
            ChooseRole(c.role, c.role == InstallationRole::HeadOffice ? u"installation-role.png"_s : QString()));
        main->clickItem(u"N215"_s);
        EXPECT_EQ(store_.value(u"role"_s).toString(), c.stored);
        EXPECT_EQ(main->item(u"N146"_s)->isVisible(), c.headOffice) << c.stored.toStdString();
        EXPECT_EQ(main->item(u"N147"_s)->isVisible(), c.branch) << c.stored.toStdString();
        EXPECT_EQ(main->windowTitle(), u"《Vendaro》Esmond"_s + c.word + u"V6.2"_s);
    }
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'\n').toStdString();
}

TEST_F(InstallationRoleTest, ANetworkClientAsksForItsServerAtItsNextStart)
{
    // An address is stored first; without it the later check that the key is gone would prove
    // nothing.
    store_.setValue(u"ipaddress"_s, u"192.168.1.10"_s);
    auto main = loggedIn();
    driver_.then(ChooseRole(InstallationRole::NetworkClient));
    main->clickItem(u"N215"_s);
    EXPECT_EQ(store_.value(u"role"_s).toString(), u"网络"_s);
    EXPECT_FALSE(store_.contains(u"ipaddress"_s)) << "the server is asked for again";
    EXPECT_EQ(prompter_.texts(), QStringList({u"本机的安装类型已改为“网络客户端”：下次启动时，"
                                              "在“服务器地址设置”中填写服务器的地址和端口。"_s}));

    // Dropping the connection makes the next login start afresh, and the address step is queued
    // first because that dialog comes before the login.
    data_.disconnectFromServer();
    driver_.then(test::TypeServerAddress(u"127.0.0.1"_s));
    auto next = loggedIn();
    // mid(3) skips the dialogs already seen: the login and the date of the first start, then the
    // role dialog.
    EXPECT_EQ(driver_.seen().mid(3), QStringList({u"服务器地址设置"_s, u"用户登录"_s, u"当前日期"_s}));

    // Clearing the prompts and setting the address by hand gives the second half a known start, so
    // that confirming an unchanged role can be seen to drop nothing and say nothing.
    prompter_.clear();
    store_.setValue(u"ipaddress"_s, u"127.0.0.1"_s);
    driver_.then(ChooseRole(InstallationRole::NetworkClient)); // 确定 on the role it has
    next->clickItem(u"N215"_s);
    EXPECT_EQ(store_.value(u"ipaddress"_s).toString(), u"127.0.0.1"_s) << "a network till keeps its server";
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'\n').toStdString();

    driver_.then(ChooseRole(InstallationRole::SingleMachine));
    next->clickItem(u"N215"_s);
    EXPECT_EQ(prompter_.texts(), QStringList({u"本机不再是网络客户端：下次启动时连接这台电脑上的服务器。"_s}));
}

TEST_F(InstallationRoleTest, OnlyTheSuperUserChoosesAndCancelKeepsTheRole)
{
    addOperator(2, u"张三"_s, u"pw2"_s, {}, {});
    auto clerk = loggedIn(u"张三"_s, u"pw2"_s);
    clerk->clickItem(u"N215"_s);
    EXPECT_EQ(prompter_.texts(), QStringList({reply::kOnlySuperUser}));
    // The two dialogs are the clerk's login and the date; a role dialog would make three.
    EXPECT_EQ(driver_.seen().size(), 2) << "no dialog for him";

    auto main = loggedIn();
    driver_.then(test::CancelDialog());
    main->clickItem(u"N215"_s);
    // Only the last title is compared, since the list also holds the dialogs of both logins.
    EXPECT_EQ(driver_.seen().last(), u"本机安装类型"_s);
    // The key must be absent, not just unchanged: neither the refused click nor the cancelled
    // dialog may write a role.
    EXPECT_FALSE(store_.contains(u"role"_s));
}

} // namespace installation_role_test
