// scripts/run on a fresh machine, at a terminal and from a pipe, without a
// display and with one. It runs in a checkout whose build folder holds the
// real programs and whose install and build steps do nothing, so that only
// the script's own steps are tried.

#include "tests/server/terminal_session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace run_script_test {

using namespace Qt::StringLiterals;

using kalvo::test::TerminalSession;

constexpr int kLongMs = 60000; // a loaded machine

struct ShellRun {
    int code = -1;
    QString out, err;
};

// Runs `command` as a shell reads it, with `input` on standard input.
ShellRun RunAsWritten(const QString &command, const QByteArray &input)
{
    QProcess shell;
    shell.start(u"bash"_s, {"-c", command});
    shell.write(input);
    shell.closeWriteChannel();
    shell.waitForFinished(kLongMs);
    return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardOutput()),
            QString::fromUtf8(shell.readAllStandardError())};
}

// The rest of the line of `text` that follows `marker`; empty when there is none.
QString LineAfter(const QString &text, const QString &marker)
{
    const qsizetype at = text.indexOf(marker);
    return at < 0 ? QString() : text.mid(at + marker.size()).section(u'\n', 0, 0).trimmed();
}

const QString kConnect = u"例如（要输入超级用户的密码）："_s;
const QString kServing = u"server: serving"_s;

// Whether `port` is free, so that no server listens on it.
bool PortIsFree(quint16 port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress::Any, port);
}

// The first port that the system hands out to outgoing connections.
int FirstEphemeralPort()
{
    QFile range(u"/proc/sys/net/ipv4/ip_local_port_range"_s);
    const int first = range.open(QIODevice::ReadOnly) ? range.readAll().simplified().split(' ').value(0).toInt() : 0;
    return first > 2048 ? first : 32768;
}

// A free port below those handed out to outgoing connections: the many
// connections of the tests running beside this one can take it neither
// before the script's server binds it nor after the server stopped. 0 when
// none is found.
quint16 PortOutsideTheEphemeralRange()
{
    const int end = FirstEphemeralPort();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const auto port = quint16(QRandomGenerator::global()->bounded(end / 2, end));
        if (PortIsFree(port))
            return port;
    }
    return 0;
}

class RunScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QDir top(folder_.path());
        ASSERT_TRUE(top.mkpath("scripts") && top.mkpath("build/bin") && top.mkpath("tools"));
        ASSERT_TRUE(QFile::link(QStringLiteral(KALVO_RUN_SCRIPT), top.filePath("scripts/run")));
        ASSERT_TRUE(QFile::link(QStringLiteral(KALVO_SERVER_PROGRAM), top.filePath("build/bin/server")));
        ASSERT_TRUE(QFile::link(QStringLiteral(KALVO_CLI_PROGRAM), top.filePath("build/bin/kalvo-cli")));
        ASSERT_TRUE(QFile::link(QStringLiteral(KALVO_CLIENT_PROGRAM), top.filePath("build/bin/Pkalvo")));
        for (const char *step : {"scripts/install-deps", "tools/cmake"}) {
            QFile file(top.filePath(step));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexit 0\n");
            file.close();
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        port_ = PortOutsideTheEphemeralRange();
        ASSERT_NE(port_, 0);
    }

    QString script() const { return folder_.filePath("scripts/run"); }
    QStringList arguments() const { return {"--port", QString::number(port_)}; }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.insert(u"KALVO_DATA_DIR"_s, folder_.filePath("books"));
        environment.insert(u"PATH"_s, folder_.filePath("tools") + u':' + environment.value(u"PATH"_s));
        return environment;
    }
    std::unique_ptr<TerminalSession> atTerminal() const
    {
        return std::make_unique<TerminalSession>(script(), arguments(), environment());
    }

    // The connection that scripts/run names, made as written with `password`: it lists the sets.
    static void expectToConnect(const QString &shown, const QByteArray &password)
    {
        const QString command = LineAfter(shown, kConnect);
        const ShellRun connected = RunAsWritten(command, password + '\n');
        EXPECT_EQ(connected.code, 0) << command.toStdString() << ": " << connected.err.toStdString();
        EXPECT_TRUE(connected.out.contains("默认帐套")) << connected.out.toStdString();
    }

    QTemporaryDir folder_;
    quint16 port_ = 0;
};

// A first password refused or not given leaves no installation that never
// asks again: each run at a terminal asks until one is set.
TEST_F(RunScriptTest, AtATerminalItAsksUntilAPasswordIsSet)
{
    const auto abandoned = atTerminal();
    ASSERT_TRUE(abandoned->waitFor("超级用户的新密码：", kLongMs)) << abandoned->shown().toStdString();
    abandoned->endInput();
    EXPECT_EQ(abandoned->finish(kLongMs), 1);
    for (const char *says : {"输入已结束，密码没有设置。", "服务器没有启动"})
        EXPECT_TRUE(abandoned->shown().contains(says)) << abandoned->shown().toStdString();

    const auto run = atTerminal();
    const struct {
        const char *first, *second, *refusal;
    } refused[] = {{"", "", "密码不能为空。"}, {"one-typing", "another-typing", "两次输入的密码不一致。"}};
    for (const auto &typing : refused) {
        ASSERT_TRUE(run->waitFor("超级用户的新密码：", kLongMs)) << run->shown().toStdString();
        run->type(typing.first);
        ASSERT_TRUE(run->waitFor("再输入一次：", kLongMs));
        run->type(typing.second);
        EXPECT_TRUE(run->waitFor(typing.refusal, kLongMs)) << run->shown().toStdString();
    }
    ASSERT_TRUE(run->waitFor("超级用户的新密码：", kLongMs));
    run->type("run-secret");
    ASSERT_TRUE(run->waitFor("再输入一次：", kLongMs));
    run->type("run-secret");
    EXPECT_TRUE(run->waitFor("超级用户有密码了。", kLongMs)) << run->shown().toStdString();
    ASSERT_TRUE(run->waitFor(kServing, kLongMs)) << run->shown().toStdString();
    EXPECT_TRUE(run->waitFor(u"停止服务器：kill %1"_s.arg(run->processId()), kLongMs)) << run->shown().toStdString();
    EXPECT_FALSE(run->shown().contains("secret")) << "no echo: " << run->shown().toStdString();
    expectToConnect(run->shown(), "run-secret");
    ::kill(run->processId(), SIGTERM);
    run->finish(kLongMs);
    EXPECT_TRUE(PortIsFree(port_)) << "the server stopped";

    const auto again = atTerminal();
    ASSERT_TRUE(again->waitFor(kServing, kLongMs)) << again->shown().toStdString();
    EXPECT_FALSE(again->shown().contains("新密码")) << again->shown().toStdString();
}

// Without a terminal nothing asks: once the server serves, it says so and
// names the command that sets the password, then how to connect and how to
// stop the server; each command runs as written, with the programs' full
// paths, and in UTF-8 under any locale. Each slow step is announced first.
TEST_F(RunScriptTest, WithoutATerminalItSaysHowToSetThePasswordAndConnect)
{
    QProcess run;
    QProcessEnvironment plainLocale = environment();
    plainLocale.insert(u"LANG"_s, u"C"_s);
    plainLocale.insert(u"LC_ALL"_s, u"C"_s);
    run.setProcessEnvironment(plainLocale);
    run.setReadChannel(QProcess::StandardError);
    run.start(script(), arguments());
    run.closeWriteChannel();
    const QString stopping = u"停止服务器：kill %1"_s.arg(run.processId());
    QString shown;
    while (!shown.contains(stopping) && run.waitForReadyRead(kLongMs))
        shown += QString::fromUtf8(run.readAllStandardError());
    ASSERT_TRUE(shown.contains(stopping)) << shown.toStdString();
    const QStringList steps = {"scripts/install-deps",
                               "编译 server、Pkalvo 和 kalvo-cli",
                               "启动服务器……",
                               kServing,
                               "超级用户还没有密码",
                               kConnect,
                               stopping};
    for (qsizetype i = 1; i < steps.size(); ++i)
        EXPECT_LT(shown.indexOf(steps[i - 1]), shown.indexOf(steps[i])) << steps[i].toStdString();
    EXPECT_FALSE(shown.contains(u"$'"_s)) << "no escapes: " << shown.toStdString();

    const QString setting = LineAfter(shown, "这里没有终端，服务器也没有窗口，不会问密码；请在终端里设置：");
    EXPECT_TRUE(setting.startsWith(folder_.filePath("build/bin/server"))) << setting.toStdString();
    EXPECT_TRUE(setting.endsWith("--set-password 超级用户")) << setting.toStdString();
    EXPECT_TRUE(LineAfter(shown, kConnect).startsWith(folder_.filePath("build/bin/kalvo-cli"))) << shown.toStdString();
    const ShellRun set = RunAsWritten(setting, "pipe-secret\n");
    EXPECT_EQ(set.code, 0) << setting.toStdString() << ": " << set.err.toStdString();
    expectToConnect(shown, "pipe-secret");
    run.terminate();
    EXPECT_TRUE(run.waitForFinished(kLongMs));
}

// With a display the client starts once the server serves, and connects to
// the port the script was given.
TEST_F(RunScriptTest, WithADisplayTheClientUsesTheGivenPort)
{
    QProcess setting;
    setting.start(QStringLiteral(KALVO_SERVER_PROGRAM),
                  {"--data-dir", folder_.filePath("books"), "--set-password", "超级用户"});
    setting.write("display-secret\n");
    setting.closeWriteChannel();
    ASSERT_TRUE(setting.waitForFinished(kLongMs));
    ASSERT_EQ(setting.exitCode(), 0) << setting.readAllStandardError().toStdString();

    QProcessEnvironment display = environment();
    display.insert(u"DISPLAY"_s, u":kalvo-test"_s);
    display.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess run;
    run.setProcessEnvironment(display);
    run.setReadChannel(QProcess::StandardError);
    run.start(script(), arguments());
    run.closeWriteChannel();
    QString shown;
    while (!shown.contains("connection 1 from") && run.waitForReadyRead(kLongMs))
        shown += QString::fromUtf8(run.readAllStandardError());
    EXPECT_TRUE(shown.contains("connection 1 from")) << shown.toStdString();
    EXPECT_LT(shown.indexOf(kServing), shown.indexOf("connection 1 from")) << shown.toStdString();
    run.terminate();
    EXPECT_TRUE(run.waitForFinished(kLongMs));
    EXPECT_TRUE(PortIsFree(port_)) << "the server stopped";
}

} // namespace run_script_test
