// NmcliDialUp against a fake nmcli: a shell script that appends its arguments
// to "calls", prints "profiles" or "active" for a listing, keeps a copy of a
// passwd-file and its mode in "secrets", takes half a second for an operation
// OP when a file "slow-OP" exists, and fails it when a file "fail-OP" holds
// its standard error. A fake nm-connection-editor logs into the same file.

#include "platform/dialup/nmcli_dial_up.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kalvo::dialup;

namespace {

const char kFakeProgram[] = R"sh(#!/bin/sh
dir=$(dirname "$0")
printf '%s %s\n' "$(basename "$0")" "$*" >> "$dir/calls"
case " $* " in
  *" up "*) op=up ;;
  *" down "*) op=down ;;
  *" delete "*) op=delete ;;
  *) op=show ;;
esac
for last; do :; done
case " $* " in *" passwd-file "*) cp "$last" "$dir/secrets"; stat -c %a "$last" >> "$dir/secrets" ;; esac
if [ -f "$dir/slow-$op" ]; then sleep 0.5; fi
if [ -f "$dir/fail-$op" ]; then cat "$dir/fail-$op" >&2; exit 4; fi
case " $* " in
  *" --active "*) cat "$dir/active" ;;
  *" show "*) cat "$dir/profiles" ;;
esac
exit 0
)sh";

const char kProfiles[] = "Wired connection 1:3a0e-eth:802-3-ethernet\n"
                         "拨号\\:A:5b1f-gsm:gsm\n"
                         "home:7c2d-wifi:802-11-wireless\n"
                         "C\\\\D:9d3e-cdma:cdma\n"
                         "宽带:1e4f-ppp:pppoe\n"
                         "office:2f50-vpn:vpn\n";

class NmcliDialUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        path_ = qgetenv("PATH");
        for (const char *name : {"nmcli", "nm-connection-editor"}) {
            write(QString::fromLatin1(name), kFakeProgram);
            QFile::setPermissions(folder_.filePath(QString::fromLatin1(name)),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        write(QStringLiteral("profiles"), kProfiles);
        write(QStringLiteral("active"), "Wired connection 1:3a0e-eth:802-3-ethernet\n"
                                        "宽带:1e4f-ppp:pppoe\n"
                                        "home:7c2d-wifi:802-11-wireless\n");
        qputenv("KALVO_NMCLI", folder_.filePath(QStringLiteral("nmcli")).toLocal8Bit());
        qputenv("PATH", folder_.path().toLocal8Bit() + ":/usr/bin:/bin");
        dialUp_.OnDialing = [this] { events_.append(QStringLiteral("dialing")); };
        dialUp_.OnConnect = [this] { events_.append(QStringLiteral("connect")); };
        dialUp_.OnNotConnected = [this](int code, const QString &text) {
            events_.append(QStringLiteral("not connected %1 %2").arg(code).arg(text));
        };
        dialUp_.OnError = [this](const QString &text) { events_.append(QStringLiteral("error ") + text); };
    }

    void TearDown() override
    {
        qunsetenv("KALVO_NMCLI");
        qputenv("PATH", path_);
    }

    void write(const QString &name, const QByteArray &content)
    {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QStringList read(const QString &name) const
    {
        QFile file(folder_.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList calls() const { return read(QStringLiteral("calls")); }

    const QString listing = QStringLiteral("nmcli -t -e yes -f NAME,UUID,TYPE connection show");

    QTemporaryDir folder_;
    QByteArray path_;
    NmcliDialUp dialUp_;
    QStringList events_;
};

TEST_F(NmcliDialUpTest, ListsDialUpProfilesOnlyWithTheirNamesUnescaped)
{
    EXPECT_EQ(dialUp_.entries(), QStringList({QStringLiteral("拨号:A"), QStringLiteral("C\\D"), QStringLiteral("宽带")}));
    EXPECT_EQ(calls(), QStringList{listing});
    EXPECT_TRUE(events_.isEmpty());
}

TEST_F(NmcliDialUpTest, HangsUpActiveDialUpLinesOnly)
{
    for (const QString &handle : dialUp_.activeConnections())
        dialUp_.hangUp(handle);
    EXPECT_EQ(calls(), QStringList({listing + QStringLiteral(" --active"),
                                    QStringLiteral("nmcli connection down uuid 1e4f-ppp")}));
}

TEST_F(NmcliDialUpTest, WorksOnTheProfilesByUuid)
{
    dialUp_.createEntry();
    dialUp_.editEntry(QStringLiteral("拨号:A"));
    dialUp_.deleteEntry(QStringLiteral("C\\D"));
    dialUp_.dial(QStringLiteral("宽带"));
    EXPECT_EQ(calls(), QStringList({QStringLiteral("nm-connection-editor --create"), listing,
                                    QStringLiteral("nm-connection-editor --edit=5b1f-gsm"), listing,
                                    QStringLiteral("nmcli connection delete uuid 9d3e-cdma"), listing,
                                    QStringLiteral("nmcli --wait 120 connection up uuid 1e4f-ppp")}));
    EXPECT_EQ(events_, QStringList({QStringLiteral("dialing"), QStringLiteral("connect")}));
}

TEST_F(NmcliDialUpTest, TheEventLoopTurnsWhileTheLineComesUp)
{
    write(QStringLiteral("slow-up"), "");
    QStringList eventsWhenTimerFired{QStringLiteral("not fired")};
    QTimer::singleShot(0, [&] { eventsWhenTimerFired = events_; });
    dialUp_.dial(QStringLiteral("宽带"));
    EXPECT_EQ(eventsWhenTimerFired, QStringList{QStringLiteral("dialing")});
    EXPECT_EQ(events_, QStringList({QStringLiteral("dialing"), QStringLiteral("connect")}));
}

TEST_F(NmcliDialUpTest, CredentialsGoToOneDialThroughAPrivateFile)
{
    dialUp_.setCredentials(QStringLiteral("拨号:A"), QStringLiteral("user"), QString());
    dialUp_.dial(QStringLiteral("拨号:A"));
    dialUp_.dial(QStringLiteral("拨号:A"));

    const QStringList made = calls();
    ASSERT_EQ(made.size(), 4);
    const QString up = QStringLiteral("nmcli --wait 120 connection up uuid 5b1f-gsm");
    ASSERT_TRUE(made[1].startsWith(up + QStringLiteral(" passwd-file "))) << made[1].toStdString();
    EXPECT_FALSE(QFile::exists(made[1].mid(up.size() + 13))) << "the file is removed after the dial";
    EXPECT_EQ(read(QStringLiteral("secrets")), QStringList({QStringLiteral("gsm.password:"), QStringLiteral("600")}));
    EXPECT_EQ(made[3], up);
    EXPECT_EQ(events_, QStringList({QStringLiteral("dialing"), QStringLiteral("connect"), QStringLiteral("dialing"),
                                    QStringLiteral("connect")}));
}

TEST_F(NmcliDialUpTest, FailuresCarryNmclisErrorText)
{
    const QString text = QStringLiteral("Error: Connection activation failed: 调制解调器无应答");
    write(QStringLiteral("fail-up"), text.toUtf8());
    write(QStringLiteral("fail-delete"), "Error: not authorized");
    write(QStringLiteral("fail-down"), "");
    dialUp_.dial(QStringLiteral("宽带"));
    dialUp_.deleteEntry(QStringLiteral("宽带"));
    dialUp_.hangUp(QStringLiteral("1e4f-ppp"));
    dialUp_.dial(QStringLiteral("gone"));
    EXPECT_EQ(events_, QStringList({QStringLiteral("dialing"), QStringLiteral("not connected 4 ") + text,
                                    QStringLiteral("error Error: not authorized"),
                                    QStringLiteral("error nmcli 执行失败，退出代码 4。"),
                                    QStringLiteral("error 找不到拨号连接“gone”。")}));
    EXPECT_EQ(calls().last(), listing) << "an unknown entry is not dialled";

    events_.clear();
    write(QStringLiteral("fail-show"), "Error: NetworkManager is not running.");
    EXPECT_TRUE(dialUp_.entries().isEmpty());
    EXPECT_EQ(events_, QStringList{QStringLiteral("error Error: NetworkManager is not running.")});
}

TEST_F(NmcliDialUpTest, FindsNmcliOnThePathOrTellsItIsMissing)
{
    qunsetenv("KALVO_NMCLI");
    EXPECT_EQ(dialUp_.entries().size(), 3);
    EXPECT_TRUE(events_.isEmpty());

    qputenv("KALVO_NMCLI", folder_.filePath(QStringLiteral("absent")).toLocal8Bit());
    EXPECT_TRUE(dialUp_.entries().isEmpty());
    dialUp_.hangUp(QStringLiteral("1e4f-ppp"));
    qputenv("PATH", "/nonexistent");
    dialUp_.createEntry();
    const QString missing = QStringLiteral("error 找不到网络管理程序 nmcli。");
    EXPECT_EQ(events_, QStringList({missing, missing, QStringLiteral("error 找不到连接编辑程序 nm-connection-editor。")}));
}

} // namespace
