// The server's commands on account sets, run as an administrator runs them
// (at a terminal or from a pipe), on each engine: passwords, and the set
// that connections open.

#include "common/right_names.h"
#include "platform/db/database_admin.h"
#include "platform/remote/client.h"
#include "platform/remote/tls_identity.h"
#include "tests/server/terminal_session.h"
#include "tests/support/server_process.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace account_set_commands_test {

using namespace Qt::StringLiterals;

using kalvo::db::Engine;
using kalvo::test::ServerProcess;
using kalvo::test::TerminalSession;

using kalvo::kSuperUser;

// Two sets of their own, the first enabled, each with its 超级用户's password;
// on PostgreSQL their databases are dropped at the end.
class AccountSetCommandsTest : public testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        if (GetParam() == Engine::PostgreSQL) {
            ASSERT_TRUE(server_.usePostgres());
        }
        static int counter = 0;
        const QString prefix = u"kalvo_cmd_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++counter);
        for (const char *set : {"_a", "_b"}) {
            codes_ << prefix + set;
            const auto created = server_.run({"--create-set", codes_.last(), "店" + codes_.last()},
                                             passwordOf(codes_.last()).toUtf8() + '\n');
            ASSERT_EQ(created.code, 0) << created.err.toStdString();
        }
        ASSERT_EQ(server_.run({"--enable-set", codes_[0]}).code, 0);
    }

    void TearDown() override
    {
        server_.stop();
        if (GetParam() != Engine::PostgreSQL)
            return;
        for (const QString &code : codes_) {
            kalvo::db::ConnectionSettings set = *kalvo::test::PostgresServer();
            set.database = code;
            kalvo::db::DropDatabase(set);
        }
    }

    static QString passwordOf(const QString &code) { return code + u"-pw"_s; }
    QString data() const { return folder_.filePath("data"); }

    std::unique_ptr<kalvo::remote::Client> connect() const
    {
        auto client = std::make_unique<kalvo::remote::Client>(
            kalvo::remote::TrustStore::Only(kalvo::remote::LoadOrCreateTlsIdentity(data()).certificate));
        client->connectTo(u"127.0.0.1"_s, server_.port());
        return client;
    }

    // The server program at a terminal, on the test's data folder.
    std::unique_ptr<TerminalSession> atTerminal(const QStringList &arguments) const
    {
        return std::make_unique<TerminalSession>(QStringLiteral(KALVO_SERVER_PROGRAM),
                                                 QStringList{"--data-dir", data()} + arguments);
    }

    QTemporaryDir folder_;
    ServerProcess server_{data()};
    QStringList codes_;
};

TEST_P(AccountSetCommandsTest, APasswordAtATerminalIsAskedForTwiceWithoutEcho)
{
    const QStringList command{"--set-password", kSuperUser, "--set", codes_[0]};
    const struct {
        const char *first, *second; // null: the input ends
        int code;
        const char *says;
    } typings[] = {
        {"typed-secret", "typed-secret", 0, "超级用户的密码已设置。"},
        {"first-typing", "second-typing", 1, "server: 两次输入的密码不一致。"},
        {"typed-once", nullptr, 1, "server: 输入已结束，密码没有设置。"},
    };
    for (const auto &typing : typings) {
        const auto terminal = atTerminal(command);
        ASSERT_TRUE(terminal->waitFor("超级用户的新密码：")) << terminal->shown().toStdString();
        terminal->type(typing.first);
        ASSERT_TRUE(terminal->waitFor("再输入一次：")) << terminal->shown().toStdString();
        if (typing.second)
            terminal->type(typing.second);
        else
            terminal->endInput();
        EXPECT_EQ(terminal->finish(), typing.code) << typing.first;
        EXPECT_TRUE(terminal->shown().contains(typing.says)) << terminal->shown().toStdString();
        EXPECT_FALSE(terminal->shown().contains(typing.first)) << "no echo: " << terminal->shown().toStdString();
    }
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
    EXPECT_EQ(connect()->call("login", {kSuperUser, "typed-secret"}), "true") << "a refused typing changes nothing";
    server_.stop();

    // Interrupted while it listens without echo, it gives the terminal its echo back.
    const auto interrupted = atTerminal(command);
    ASSERT_TRUE(interrupted->waitFor("超级用户的新密码："));
    ::kill(interrupted->processId(), SIGINT);
    EXPECT_EQ(interrupted->finish(), -1);
    EXPECT_TRUE(interrupted->echoes());

    // From a pipe: one line, no prompt, nothing said on success.
    const auto piped = server_.run(command, "piped-secret\n");
    EXPECT_EQ(piped.code, 0);
    EXPECT_EQ(piped.err, QString());
    EXPECT_EQ(server_.run(command, "").code, 1);
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
    EXPECT_EQ(connect()->call("login", {kSuperUser, "piped-secret"}), "true");
}

// A set enabled while the server runs is the one that every new connection
// opens from then on; a connection already open keeps its set.
TEST_P(AccountSetCommandsTest, AnEnabledSetIsOpenedByNewConnectionsAtOnce)
{
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
    const auto before = connect();
    ASSERT_FALSE(before->call("operatorlist").isEmpty());

    ASSERT_EQ(server_.run({"--enable-set", codes_[1]}).code, 0);
    EXPECT_EQ(connect()->call("login", {kSuperUser, passwordOf(codes_[1])}), "true");
    EXPECT_EQ(before->call("login", {kSuperUser, passwordOf(codes_[0])}), "true");
}

// A deleted set's database goes aside, and what a killed restore left beside
// it (on PostgreSQL "<code>.restore" or "<code>.old", no set's books) goes
// with it; the administrator is told where, in the words of the server's window.
TEST_P(AccountSetCommandsTest, ADeletedSetGoesAsideAndWhatAKilledRestoreLeftGoesWithIt)
{
    const QString code = codes_[1];
    const auto database = [&](const QString &name) {
        kalvo::db::ConnectionSettings settings;
        if (GetParam() == Engine::PostgreSQL)
            settings = *kalvo::test::PostgresServer();
        settings.database = name;
        return settings;
    };
    QStringList leftovers;
    if (GetParam() == Engine::PostgreSQL) {
        for (const char *suffix : {".restore", ".old"}) {
            leftovers << code + suffix;
            codes_ << leftovers.last(); // dropped at the end, should they stay
            kalvo::db::CreateEmptyDatabase(database(leftovers.last()));
        }
    }

    const auto deleted = server_.run({"--delete-set", code});
    ASSERT_EQ(deleted.code, 0) << deleted.err.toStdString();
    const QString told = u"server: 帐套【%1】已删除，它的数据库已移到："_s.arg(code);
    ASSERT_TRUE(deleted.err.startsWith(told)) << deleted.err.toStdString();
    const QString movedTo = deleted.err.mid(told.size()).trimmed();
    codes_ << movedTo;
    EXPECT_TRUE(kalvo::db::DatabaseExists(database(movedTo))) << movedTo.toStdString();
    EXPECT_FALSE(kalvo::db::DatabaseExists(
        database(GetParam() == Engine::PostgreSQL ? code : folder_.filePath("data/" + code + ".gdb"))));
    for (const QString &leftover : leftovers)
        EXPECT_FALSE(kalvo::db::DatabaseExists(database(leftover))) << leftover.toStdString();
    EXPECT_EQ(server_.run({"--delete-set", code}).err, u"server: 没有这个帐套。\n"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountSetCommandsTest, testing::ValuesIn(kalvo::test::kAllEngines),
                         kalvo::test::EngineTestName);

} // namespace account_set_commands_test
