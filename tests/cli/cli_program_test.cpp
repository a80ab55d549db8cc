// kalvo-cli run as an administrator runs it: the password typed at a
// terminal or given through a pipe, and a connection the other side closes.

#include "tests/server/terminal_session.h"
#include "tests/support/test_server.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace cli_program_test {

using namespace Qt::StringLiterals;

using kalvo::test::TerminalSession;

constexpr int kProgramMs = 60000; // a loaded machine

class CliProgramTest : public testing::Test
{
protected:
    QStringList arguments(const QStringList &command) const
    {
        return QStringList{"--port", QString::number(server_.port()), "--trust-cert",
                           server_.dataFolder() + "/server.crt", "--password-stdin"} +
               command;
    }
    static QProcessEnvironment withoutPassword()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"KALVO_PASSWORD"_s);
        return environment;
    }

    kalvo::test::TestServer server_;
};

TEST_F(CliProgramTest, AtATerminalThePasswordIsAskedForWithoutEcho)
{
    TerminalSession cli(QStringLiteral(KALVO_CLI_PROGRAM), arguments({"call", "getzt"}), withoutPassword());
    ASSERT_TRUE(cli.waitFor("超级用户的密码：", kProgramMs)) << cli.shown().toStdString();
    EXPECT_FALSE(cli.echoes());
    cli.type(kalvo::test::kTestPassword);
    EXPECT_EQ(cli.finish(kProgramMs), 0) << cli.shown().toStdString();
    EXPECT_TRUE(cli.shown().contains("默认帐套")) << cli.shown().toStdString();
    EXPECT_FALSE(cli.shown().contains(kalvo::test::kTestPassword)) << "no echo: " << cli.shown().toStdString();
}

// Nothing typed, or nothing on the pipe, is no wrong password: it is told so
// before any connection is made.
TEST_F(CliProgramTest, NoPasswordGivenIsToldSo)
{
    TerminalSession typed(QStringLiteral(KALVO_CLI_PROGRAM), arguments({"call", "getzt"}), withoutPassword());
    ASSERT_TRUE(typed.waitFor("超级用户的密码：", kProgramMs)) << typed.shown().toStdString();
    typed.type(u""_s);
    EXPECT_EQ(typed.finish(kProgramMs), 2);
    EXPECT_TRUE(typed.shown().contains("kalvo-cli: 没有输入密码。")) << typed.shown().toStdString();

    for (const QByteArray input : {"", "\n"}) {
        QProcess piped;
        piped.setProcessEnvironment(withoutPassword());
        piped.start(QStringLiteral(KALVO_CLI_PROGRAM), arguments({"call", "getzt"}));
        piped.write(input);
        piped.closeWriteChannel();
        ASSERT_TRUE(piped.waitForFinished(kProgramMs));
        EXPECT_EQ(piped.exitCode(), 2);
        EXPECT_EQ(QString::fromUtf8(piped.readAllStandardError()), "kalvo-cli: 没有输入密码。\n") << input.size();
    }
    EXPECT_EQ(server_.connectionCount(), 0);
}

// Qt's own words for a broken connection are English; kalvo-cli says it in Chinese.
TEST_F(CliProgramTest, AConnectionTheOtherSideClosesIsToldInChinese)
{
    QTcpServer closing;
    ASSERT_TRUE(closing.listen(QHostAddress::LocalHost, 0));
    QProcessEnvironment environment = withoutPassword();
    environment.insert(u"KALVO_PASSWORD"_s, kalvo::test::kTestPassword);
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(KALVO_CLI_PROGRAM), {"--port", QString::number(closing.serverPort()), "call", "getzt"});
    while (!cli.waitForFinished(100)) {
        if (!closing.waitForNewConnection(100))
            continue;
        const std::unique_ptr<QTcpSocket> accepted(closing.nextPendingConnection());
        accepted->waitForReadyRead(kProgramMs);
        accepted->readAll(); // closed with nothing unread: an orderly close, not a reset
        accepted->disconnectFromHost();
    }
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()),
              u"kalvo-cli: 无法连接到服务器 127.0.0.1:%1（对方关闭了连接）。\n"_s.arg(closing.serverPort()));
}

} // namespace cli_program_test
