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

namespace nmcli_dial_up_test {

using namespace Qt::StringLiterals;

using namespace kalvo::dialup;

// The arguments are padded with spaces so that the patterns match whole words. The empty loop
// leaves the final argument in "last", which is the passwd-file's path; it has to be copied during
// the call because the caller removes the file afterwards. The log line is written before the
// delay and the failure, so failed calls are recorded too. "--active" is tested before "show"
// because the active listing contains both words.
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

// Terse nmcli output escapes colons and backslashes in names, and C++ doubles each backslash
// again: the file holds 拨号\:A and C\\D, which stand for 拨号:A and C\D. The gsm, cdma and pppoe
// profiles count as dial-up; ethernet, wireless and vpn must be left out.
const char kProfiles[] = "Wired connection 1:3a0e-eth:802-3-ethernet\n"
                         "拨号\\:A:5b1f-gsm:gsm\n"
                         "home:7c2d-wifi:802-11-wireless\n"
                         "C\\\\D:9d3e-cdma:cdma\n"
                         "宽带:1e4f-ppp:pppoe\n"
                         "office:2f50-vpn:vpn\n";

// Puts both fake programs where NmcliDialUp looks for them and records its callbacks as text in
// events_. Tests then compare two ordered lists: the command lines run and the events reported.
class NmcliDialUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // Saved before PATH is replaced below, so that TearDown can put it back for later tests.
        path_ = qgetenv("PATH");
        for (const char *name : {"nmcli", "nm-connection-editor"}) {
            write(QString::fromLatin1(name), kFakeProgram);
            // A file created by QFile is not executable, and the fakes could not be started
            // without this.
            QFile::setPermissions(folder_.filePath(QString::fromLatin1(name)),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        write(u"profiles"_s, kProfiles);
        write(u"active"_s, "Wired connection 1:3a0e-eth:802-3-ethernet\n"
                           "宽带:1e4f-ppp:pppoe\n"
                           "home:7c2d-wifi:802-11-wireless\n");
        qputenv("KALVO_NMCLI", folder_.filePath(u"nmcli"_s).toLocal8Bit());
        // The system folders stay on the path because the script itself needs dirname, basename,
        // cp, stat, sleep and cat.
        qputenv("PATH", folder_.path().toLocal8Bit() + ":/usr/bin:/bin");
        dialUp_.OnDialing = [this] { events_.append(u"dialing"_s); };
        dialUp_.OnConnect = [this] { events_.append(u"connect"_s); };
        dialUp_.OnNotConnected = [this](int code, const QString &text) {
            // The text is filled in last, so a "%1" inside an error message would not be replaced.
            events_.append(u"not connected %1 %2"_s.arg(code).arg(text));
        };
        dialUp_.OnError = [this](const QString &text) { events_.append(u"error "_s + text); };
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

    // Gives the non-empty lines, or an empty list when the file does not exist, as "calls" does
    // before the first command.
    QStringList read(const QString &name) const
    {
        QFile file(folder_.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList calls() const { return read(u"calls"_s); }

    // Operations that take a profile name run this listing first to find the uuid, so it recurs in
    // the expected calls.
    const QString listing = u"nmcli -t -e yes -f NAME,UUID,TYPE connection show"_s;

    QTemporaryDir folder_;
    QByteArray path_;
    NmcliDialUp dialUp_;
    QStringList events_;
};

TEST_F(NmcliDialUpTest, ListsDialUpProfilesOnlyWithTheirNamesUnescaped)
{
    EXPECT_EQ(dialUp_.entries(), QStringList({u"拨号:A"_s, u"C\\D"_s, u"宽带"_s}));
    EXPECT_EQ(calls(), QStringList{listing});
    EXPECT_TRUE(events_.isEmpty());
}

TEST_F(NmcliDialUpTest, HangsUpActiveDialUpLinesOnly)
{
    for (const QString &handle : dialUp_.activeConnections())
        dialUp_.hangUp(handle);
    // Handles are already uuids, so hanging up needs no second listing. Of the three active lines
    // only the pppoe one is taken down.
    EXPECT_EQ(calls(), QStringList({listing + u" --active"_s, u"nmcli connection down uuid 1e4f-ppp"_s}));
}

TEST_F(NmcliDialUpTest, WorksOnTheProfilesByUuid)
{
    dialUp_.createEntry();
    dialUp_.editEntry(u"拨号:A"_s);
    dialUp_.deleteEntry(u"C\\D"_s);
    dialUp_.dial(u"宽带"_s);
    // Creating needs no lookup, while edit, delete and dial each list first: 1 + 3 × 2 = 7 calls.
    EXPECT_EQ(calls(),
              QStringList({u"nm-connection-editor --create"_s, listing, u"nm-connection-editor --edit=5b1f-gsm"_s,
                           listing, u"nmcli connection delete uuid 9d3e-cdma"_s, listing,
                           u"nmcli --wait 120 connection up uuid 1e4f-ppp"_s}));
    EXPECT_EQ(events_, QStringList({u"dialing"_s, u"connect"_s}));
}

TEST_F(NmcliDialUpTest, TheEventLoopTurnsWhileTheLineComesUp)
{
    write(u"slow-up"_s, "");
    QStringList eventsWhenTimerFired{u"not fired"_s};
    // A zero timer fires at the first turn of an event loop. With "up" held for half a second, it
    // must find "dialing" but not yet "connect"; if dial blocked the loop, the list would still
    // say "not fired".
    QTimer::singleShot(0, [&] { eventsWhenTimerFired = events_; });
    dialUp_.dial(u"宽带"_s);
    EXPECT_EQ(eventsWhenTimerFired, QStringList{u"dialing"_s});
    EXPECT_EQ(events_, QStringList({u"dialing"_s, u"connect"_s}));
}

TEST_F(NmcliDialUpTest, CredentialsGoToOneDialThroughAPrivateFile)
{
    dialUp_.setCredentials(u"拨号:A"_s, u"user"_s, QString());
    dialUp_.dial(u"拨号:A"_s);
    dialUp_.dial(u"拨号:A"_s);

    const QStringList made = calls();
    // Two dials, each a listing followed by an "up": the passwd-file belongs to made[1] only, and
    // made[3] shows the credentials were used up.
    ASSERT_EQ(made.size(), 4);
    const QString up = u"nmcli --wait 120 connection up uuid 5b1f-gsm"_s;
    ASSERT_TRUE(made[1].startsWith(up + u" passwd-file "_s)) << made[1].toStdString();
    // 13 is the length of " passwd-file " with both its spaces; what follows is the path.
    EXPECT_FALSE(QFile::exists(made[1].mid(up.size() + 13))) << "the file is removed after the dial";
    // The password was empty, hence nothing after the colon. The second line is the file's mode,
    // readable and writable by its owner only.
    EXPECT_EQ(read(u"secrets"_s), QStringList({u"gsm.password:"_s, u"600"_s}));
    EXPECT_EQ(made[3], up);
    EXPECT_EQ(events_, QStringList({u"dialing"_s, u"connect"_s, u"dialing"_s, u"connect"_s}));
}

TEST_F(NmcliDialUpTest, FailuresCarryNmclisErrorText)
{
    const QString text = u"Error: Connection activation failed: 调制解调器无应答"_s;
    write(u"fail-up"_s, text.toUtf8());
    write(u"fail-delete"_s, "Error: not authorized");
    // An empty error output makes the hang-up fall back to a message built from exit code 4.
    write(u"fail-down"_s, "");
    dialUp_.dial(u"宽带"_s);
    dialUp_.deleteEntry(u"宽带"_s);
    dialUp_.hangUp(u"1e4f-ppp"_s);
    dialUp_.dial(u"gone"_s);
    // Only a failed dial reports through OnNotConnected, with the exit code; failed deletes,
    // hang-ups and lookups go to OnError. The unknown entry yields no "dialing", since the lookup
    // fails first.
    EXPECT_EQ(events_, QStringList({u"dialing"_s, u"not connected 4 "_s + text, u"error Error: not authorized"_s,
                                    u"error nmcli 执行失败，退出代码 4。"_s, u"error 找不到拨号连接“gone”。"_s}));
    EXPECT_EQ(calls().last(), listing) << "an unknown entry is not dialled";

    events_.clear();
    write(u"fail-show"_s, "Error: NetworkManager is not running.");
    EXPECT_TRUE(dialUp_.entries().isEmpty());
    EXPECT_EQ(events_, QStringList{u"error Error: NetworkManager is not running."_s});
}

TEST_F(NmcliDialUpTest, FindsNmcliOnThePathOrTellsItIsMissing)
{
    qunsetenv("KALVO_NMCLI");
    EXPECT_EQ(dialUp_.entries().size(), 3);
    EXPECT_TRUE(events_.isEmpty());

    // A set KALVO_NMCLI is decisive: the working fake still on PATH is not used in its place.
    qputenv("KALVO_NMCLI", folder_.filePath(u"absent"_s).toLocal8Bit());
    EXPECT_TRUE(dialUp_.entries().isEmpty());
    dialUp_.hangUp(u"1e4f-ppp"_s);
    // The connection editor is looked up on PATH alone, so hiding it takes a different PATH.
    qputenv("PATH", "/nonexistent");
    dialUp_.createEntry();
    const QString missing = u"error 找不到网络管理程序 nmcli。"_s;
    EXPECT_EQ(events_, QStringList({missing, missing, u"error 找不到连接编辑程序 nm-connection-editor。"_s}));
}

} // namespace nmcli_dial_up_test
