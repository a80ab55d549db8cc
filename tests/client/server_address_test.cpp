// A till finds its server from its own window: the address dialog of a
// network client takes the server's port too, and keeps it in the client's
// settings once a connection to it succeeds; the next start connects there
// without the window, which comes back only when that server cannot be reached.

#include "client/shell/tfdatapathset.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace server_address_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Types `address` and `port` into the dialog and clicks OK.
test::ModalDriver::Step TypeServerAddressAndPort(const QString &address, const QString &port,
                                                 const QString &screenshot = {})
{
    return [=](QDialog &dialog) {
        auto &paths = dynamic_cast<client::TFdatapathset &>(dialog);
        paths.findChild<QLineEdit *>(u"Edit1"_s)->setText(address);
        paths.findChild<QLineEdit *>(u"Edit3"_s)->setText(port);
        if (!screenshot.isEmpty())
            test::SaveScreenshot(paths, screenshot);
        paths.SpeedButton7Click();
    };
}

using ServerAddressTest = test::ShellFixture;

TEST_F(ServerAddressTest, TheDialogShowsTheStoredPortAndKeepsTheOneThatConnects)
{
    store_.setValue(u"role"_s, u"网络"_s);
    store_.setValue(u"port"_s, u"1"_s);
    QString shownPort;
    const QString port = QString::number(server_.port());
    driver_
        .then([&](QDialog &dialog) {
            shownPort = dialog.findChild<QLineEdit *>(u"Edit3"_s)->text();
            TypeServerAddressAndPort(u"127.0.0.1"_s, u"7211x"_s)(dialog);
        })
        .then(TypeServerAddressAndPort(u"127.0.0.1"_s, u"70000"_s))
        .then(TypeServerAddressAndPort(u"127.0.0.1"_s, port, u"server-address.png"_s));
    auto main = loggedIn();
    EXPECT_EQ(shownPort, u"1"_s);
    EXPECT_EQ(prompter_.texts(), QStringList(2, u"服务器的端口应是1到65535之间的数，请重新设置。"_s));
    EXPECT_EQ(store_.value(u"port"_s).toString(), port);
    EXPECT_EQ(store_.value(u"ipaddress"_s).toString(), u"127.0.0.1"_s);
}

TEST_F(ServerAddressTest, TheServerThatConnectedIsReachedAgainWithoutTheWindow)
{
    store_.setValue(u"role"_s, u"网络"_s);
    const QString port = QString::number(server_.port());
    driver_.then(TypeServerAddressAndPort(u"127.0.0.1"_s, port));
    loggedIn();
    data_.disconnectFromServer();
    loggedIn();
    EXPECT_EQ(driver_.seen(),
              QStringList({u"服务器地址设置"_s, u"用户登录"_s, u"当前日期"_s, u"用户登录"_s, u"当前日期"_s}));
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'\n').toStdString();

    // The server moved to another port: the till says so, and the window asks.
    data_.disconnectFromServer();
    store_.setValue(u"port"_s, u"1"_s);
    driver_.then(TypeServerAddressAndPort(u"127.0.0.1"_s, port));
    loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({u"连不上服务器 127.0.0.1（端口 1）。请确认服务器在运行；"
                                              "服务器换了地址或端口时，在“服务器地址设置”中改正。"_s}));
    EXPECT_EQ(driver_.seen().mid(5), QStringList({u"服务器地址设置"_s, u"用户登录"_s, u"当前日期"_s}));
    EXPECT_EQ(store_.value(u"port"_s).toString(), port);
}

// Esc, and OK on the defaults that the window opens with, as a clerk would.
TEST_F(ServerAddressTest, EscapeConfirmsNothingAndOkOnTheDefaultsConnects)
{
    client::TFdatapathset escaped(data_, 1);
    escaped.ServerAddress = u"127.0.0.1"_s;
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_FALSE(escaped.Confirmed);

    client::TFdatapathset defaults(data_, quint16(server_.port()));
    defaults.ServerAddress = u"127.0.0.1"_s;
    defaults.show();
    defaults.SpeedButton7Click();
    EXPECT_TRUE(defaults.Confirmed);
    EXPECT_EQ(defaults.Port, server_.port());
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_F(ServerAddressTest, APortWithoutAServerIsToldAndTheDialogStaysOpen)
{
    store_.setValue(u"role"_s, u"网络"_s);
    driver_.then(TypeServerAddressAndPort(u"127.0.0.1"_s, u"1"_s))
        .then(TypeServerAddressAndPort(u"127.0.0.1"_s, QString::number(server_.port())));
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(), QStringList({u"服务器的IP地址设置不正确，请重新设置。"_s}));
    EXPECT_EQ(store_.value(u"port"_s).toInt(), server_.port());
}

// A till that cannot reach the server of its settings names its server in
// the window, and finds it there at its next start as a network client.
TEST_F(ServerAddressTest, ATillThatCannotReachItsServerNamesItInTheWindow)
{
    store_.setValue(u"port"_s, u"1"_s);
    prompter_.queueAnswer(ui::Button::Yes);
    driver_.then(TypeServerAddressAndPort(u"127.0.0.1"_s, QString::number(server_.port())));
    auto main = loggedIn();
    EXPECT_EQ(prompter_.texts(),
              QStringList({u"请先运行服务器上的数据代理程序。\n如果服务器在另一台电脑上，要设置它的地址和端口吗？"_s}));
    EXPECT_EQ(store_.value(u"role"_s).toString(), u"网络"_s);
    EXPECT_EQ(store_.value(u"port"_s).toInt(), server_.port());
    EXPECT_TRUE(main->windowTitle().contains(u"网络版"_s)) << main->windowTitle().toStdString();
}

// Pkalvo --port N: the run connects to N and leaves the stored port alone.
TEST_F(ServerAddressTest, APortGivenForTheRunIsUsedAndNotStored)
{
    store_.setValue(u"port"_s, u"1"_s);
    settings_.usePortForThisRun(server_.port());
    auto main = loggedIn();
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'\n').toStdString();
    EXPECT_EQ(store_.value(u"port"_s).toString(), u"1"_s);
}

} // namespace server_address_test
