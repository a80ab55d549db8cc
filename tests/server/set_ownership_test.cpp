// One set, one server, with the server program as an administrator runs it.
// On PostgreSQL: a set whose database another installation made is refused
// until adopted, a second server refuses a set that one serves, the sets of a
// folder from before installation ids become that folder's, and a lock lost
// with its connection is taken again, or the set given up when another
// server took it meanwhile. On each engine: the commands of a data folder
// change no set that another installation made or another server serves.

#include "common/replies.h"
#include "common/right_names.h"
#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/remote/client.h"
#include "platform/remote/remote_error.h"
#include "platform/remote/tls_identity.h"
#include "tests/support/server_process.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace set_ownership_test {

using namespace Qt::StringLiterals;

using kalvo::kSuperUser;
using kalvo::db::Engine;
using kalvo::test::ServerProcess;

const QString kAnotherInstallation = u"帐套“%1”的数据库不是本服务器的安装建立的，本服务器不使用它；"
                                     "确认要接管它，请运行 server --adopt-set %1。"_s;
const QString kServedElsewhere = u"帐套“%1”正由另一个服务器使用，本服务器不能同时使用它。"_s;
const QString kCannotOpenSet = u"帐套设置不正确，系统将自动关闭，请重新进入系统。"_s;
constexpr int kClients = 16;
constexpr int kPatienceMs = 120000; // for what a server does by itself, on a busy machine

// A command of the server program: its arguments, and what it reads from standard input.
struct Command {
    QStringList arguments;
    QByteArray input;
};

// Runs the commands on `server`'s folder at once; answers how each ended.
std::vector<ServerProcess::Run> RunAtOnce(const ServerProcess &server, const std::vector<Command> &commands)
{
    std::vector<std::future<ServerProcess::Run>> running;
    for (const Command &command : commands)
        running.push_back(std::async(std::launch::async,
                                     [&server, command] { return server.run(command.arguments, command.input); }));
    std::vector<ServerProcess::Run> runs;
    for (auto &run : running)
        runs.push_back(run.get());
    return runs;
}

// A data folder with a set of its own, enabled, its 超级用户's password
// "owned-pw"; on PostgreSQL on the test server, whose databases of the test
// are dropped at the end.
class SetOwnershipTest : public testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        static int counter = 0;
        code_ = u"kalvo_owned_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++counter);
        if (GetParam() == Engine::PostgreSQL) {
            ASSERT_TRUE(first_.usePostgres());
        }
        createSet(first_, code_);
        ASSERT_EQ(first_.run({"--enable-set", code_}).code, 0);
    }

    void TearDown() override
    {
        first_.stop();
        second_.stop();
        if (GetParam() == Engine::PostgreSQL)
            for (const QString &code : codes_)
                kalvo::db::DropDatabase(set(code));
    }

    void createSet(const ServerProcess &server, const QString &code)
    {
        codes_ << code;
        const auto created = server.run({"--create-set", code, "店" + code}, "owned-pw\n");
        ASSERT_EQ(created.code, 0) << created.err.toStdString();
    }

    QString folder(const char *name) const { return root_.filePath(QString::fromLatin1(name)); }
    // PostgreSQL: the database `name` on the test server.
    static kalvo::db::ConnectionSettings set(const QString &name)
    {
        kalvo::db::ConnectionSettings database = *kalvo::test::PostgresServer();
        database.database = name;
        return database;
    }

    // The first folder copied as the second, without the files named.
    void copyFirstFolder(const QStringList &leftOut) const
    {
        const QDir from(folder("first"));
        for (QDirIterator it(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            const QString relative = from.relativeFilePath(file);
            if (leftOut.contains(relative) || relative == u"server.lock")
                continue;
            const QString target = QDir(folder("second")).filePath(relative);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            ASSERT_TRUE(QFile::copy(file, target)) << relative.toStdString();
        }
    }

    static std::unique_ptr<kalvo::remote::Client> Connect(const ServerProcess &server, const QString &data)
    {
        auto client = std::make_unique<kalvo::remote::Client>(
            kalvo::remote::TrustStore::Only(kalvo::remote::LoadOrCreateTlsIdentity(data).certificate));
        client->connectTo(u"127.0.0.1"_s, server.port());
        return client;
    }

    static bool Serves(const ServerProcess &server, const QString &data)
    {
        return !Connect(server, data)->call("operatorlist").isEmpty();
    }

    // kClients sessions of `server` logged in with `password`, open at once.
    static std::vector<std::unique_ptr<kalvo::remote::Client>> LoggedIn(const ServerProcess &server,
                                                                        const QString &data, const QString &password)
    {
        std::vector<std::unique_ptr<kalvo::remote::Client>> sessions;
        for (int i = 0; i < kClients; ++i) {
            sessions.push_back(Connect(server, data));
            EXPECT_EQ(LogIn(*sessions.back(), password), "true") << i;
        }
        return sessions;
    }

    // The login's answer; "服务器忙" only when its password check found no room within the server's
    // wait, which a busy machine may take, and after which a user tries again, as this does.
    static QString LogIn(kalvo::remote::Client &client, const QString &password)
    {
        QString told;
        for (int attempt = 0; attempt < 5 && (told.isEmpty() || told == kalvo::reply::kServerBusy); ++attempt)
            told = client.call("login", {kSuperUser, password});
        return told;
    }

    // What kClients new connections to `server`, each on a thread of its own,
    // are told at once when they log in with `password`.
    static QStringList LoginsAtOnce(const ServerProcess &server, const QString &data, const QString &password)
    {
        QStringList told(kClients);
        {
            std::vector<std::jthread> logins;
            for (int i = 0; i < kClients; ++i)
                logins.emplace_back([&, i] {
                    told[i] = ToldOf([&] { return LogIn(*Connect(server, data), password); });
                });
        }
        return told;
    }

    // What a request answers, or the text of the error it ends with.
    static QString ToldOf(const std::function<QString()> &request)
    {
        try {
            return request();
        } catch (const kalvo::remote::RemoteError &e) {
            return e.message();
        }
    }

    // PostgreSQL: the backend that holds the lock of serving the set `code`; 0 when none.
    static qint64 LockHolder(const QString &code)
    {
        kalvo::db::Connection maintenance(set(u"postgres"_s));
        const kalvo::db::RowSet rows =
            maintenance.query(u"SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND granted AND objsubid = 2 "
                              "AND classid = hashtext('kalvo: served set')::oid AND objid = hashtext(?)::oid"_s,
                              {code});
        return rows.isEmpty() ? 0 : rows.first().integer(0);
    }

    // Ends the backend `pid`, as a restart of PostgreSQL ends every one, and waits until it is gone.
    static void EndBackend(qint64 pid)
    {
        kalvo::db::Connection maintenance(set(u"postgres"_s));
        maintenance.query(u"SELECT pg_terminate_backend(?)"_s, {pid});
        EXPECT_TRUE(WaitUntil(
            [&] { return maintenance.query(u"SELECT 1 FROM pg_stat_activity WHERE pid = ?"_s, {pid}).isEmpty(); }));
    }

    static bool WaitUntil(const std::function<bool()> &condition)
    {
        QElapsedTimer waited;
        waited.start();
        while (!condition()) {
            if (waited.elapsed() > kPatienceMs)
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    // Whether the running `server` writes `text` to its log within the test's patience.
    static bool Logs(ServerProcess &server, const QString &text) { return server.waitForErrors(text); }

    QTemporaryDir root_;
    QString code_;
    QStringList codes_; // the sets made
    ServerProcess first_{folder("first")};
    ServerProcess second_{folder("second")};
};

// The cases of the sets' databases on PostgreSQL, which two data folders may share.
class SetOwnershipPostgresTest : public SetOwnershipTest
{};

TEST_P(SetOwnershipPostgresTest, AnotherInstallationsSetIsRefusedUntilAdopted)
{
    copyFirstFolder({u"installation-id"_s}); // a folder of its own, on the same database server

    ASSERT_FALSE(second_.start());
    const QString refusal = u"server: 不能启动：帐套“%1”的数据库不是本服务器的安装建立的，本服务器不使用它；"
                            "确认要接管它，请运行 server --adopt-set %1。"_s.arg(code_);
    EXPECT_TRUE(second_.errors().contains(refusal)) << second_.errors().toStdString();
    EXPECT_EQ(second_.run({"--adopt-set", "店" + code_}).code, 0);
    ASSERT_TRUE(second_.start()) << second_.errors().toStdString();
    EXPECT_TRUE(Serves(second_, folder("second")));
    second_.stop();

    // The set is the adopter's now.
    EXPECT_FALSE(first_.start());
    EXPECT_TRUE(first_.errors().contains(u"--adopt-set %1"_s.arg(code_))) << first_.errors().toStdString();
}

TEST_P(SetOwnershipPostgresTest, ASecondServerRefusesASetThatOneServes)
{
    copyFirstFolder({}); // the same installation, as a copied folder is
    ASSERT_TRUE(first_.start()) << first_.errors().toStdString();

    EXPECT_FALSE(second_.start());
    EXPECT_TRUE(second_.errors().contains(
        u"server: 不能启动：帐套“%1”正由另一个服务器使用，本服务器不能同时使用它。"_s.arg(code_)))
        << second_.errors().toStdString();
    EXPECT_TRUE(Serves(first_, folder("first")));

    first_.kill(); // its lock goes with its connection
    ASSERT_TRUE(second_.start()) << second_.errors().toStdString();
    EXPECT_TRUE(Serves(second_, folder("second")));
}

TEST_P(SetOwnershipPostgresTest, TheSetsOfAFolderFromBeforeInstallationIdsBecomeItsOwn)
{
    ASSERT_TRUE(QFile::remove(QDir(folder("first")).filePath(u"installation-id"_s)));
    kalvo::db::CommentDatabase(set(code_), {});
    ASSERT_EQ(kalvo::db::DatabaseComment(set(code_)), QString());

    ASSERT_TRUE(first_.start()) << first_.errors().toStdString();
    EXPECT_TRUE(Serves(first_, folder("first")));
    QFile id(QDir(folder("first")).filePath(u"installation-id"_s));
    ASSERT_TRUE(id.open(QIODevice::ReadOnly));
    EXPECT_EQ(kalvo::db::DatabaseComment(set(code_)),
              u"kalvo installation "_s + QString::fromLatin1(id.readAll().trimmed()));
}

// The sets of one installation are none of another's business: a folder set
// up anew on the same database server (on SQLite: a copy, with files of its
// own) neither writes, deletes nor moves them, nor moves one aside to make a
// set of the same code.
TEST_P(SetOwnershipTest, TheCommandsOfAnotherInstallationChangeNoneOfItsSets)
{
    const QString other = code_ + u"_b"_s;
    createSet(first_, other);
    copyFirstFolder({u"installation-id"_s}); // another installation, listing the same sets
    const bool shared = GetParam() == Engine::PostgreSQL;
    std::vector<std::pair<Command, QString>> cases = {
        // the command, and the set whose database it would change
        {{{"--set-password", kSuperUser}, "copy-pw\n"}, code_},
        {{{"--set-sms-account", "shop"}, "sms-pw\n"}, code_},
        {{{"--delete-set", other}, {}}, other},
    };
    if (shared)
        cases.push_back({{{"--move-set", other, "--to", "sqlite"}, {}}, other});
    for (const auto &[command, set] : cases) {
        SCOPED_TRACE(command.arguments.join(u' ').toStdString());
        const auto run = second_.run(command.arguments, command.input);
        if (shared) {
            EXPECT_EQ(run.code, 1);
            EXPECT_TRUE(run.err.contains(u"server: "_s + kAnotherInstallation.arg(set))) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.code, 0) << run.err.toStdString(); // on the copy's own files
        }
    }
    ServerProcess third(folder("third")); // makes a set of a code whose database is there already
    if (shared) {
        ASSERT_TRUE(third.usePostgres());
    }
    const auto created = third.run({"--create-set", other, "新店"}, "third-pw\n");
    EXPECT_EQ(created.code, shared ? 1 : 0) << created.err.toStdString();
    if (shared) {
        EXPECT_TRUE(created.err.contains(u"server: "_s + kAnotherInstallation.arg(other))) << created.err.toStdString();
    }

    ASSERT_TRUE(first_.start()) << first_.errors().toStdString();
    EXPECT_EQ(LoginsAtOnce(first_, folder("first"), u"owned-pw"_s), QStringList(kClients, u"true"_s));
    const auto client = Connect(first_, folder("first"));
    EXPECT_EQ(client->call("setzt", {"店" + other}), "true");
    EXPECT_EQ(client->call("login", {kSuperUser, "owned-pw"}), "true");
}

// A copy of the folder (the same installation) changes no set that the
// first folder's server serves, nor adopts one; the first folder's own
// commands go on beside its server, short of moving a database it serves.
TEST_P(SetOwnershipTest, TheCommandsOfACopiedFolderChangeNoSetThatTheFirstServes)
{
    const QString other = code_ + u"_b"_s;
    createSet(first_, other);
    copyFirstFolder({});
    ASSERT_TRUE(first_.start()) << first_.errors().toStdString();
    const auto onOther = Connect(first_, folder("first"));
    ASSERT_EQ(onOther->call("setzt", {"店" + other}), "true"); // the first server serves both sets now
    ASSERT_EQ(onOther->call("login", {kSuperUser, "owned-pw"}), "true");
    const auto sessions = LoggedIn(first_, folder("first"), u"owned-pw"_s);

    const bool shared = GetParam() == Engine::PostgreSQL;
    const std::vector<Command> commands = {
        {{"--set-password", kSuperUser}, "copy-pw\n"},
        {{"--set-sms-account", "shop"}, "sms-pw\n"},
        {{"--delete-set", other}, {}},
        {{"--adopt-set", code_}, {}},
    };
    const QStringList sets = {code_, code_, other, code_};
    const std::vector<ServerProcess::Run> runs = RunAtOnce(second_, commands);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(commands[i].arguments.join(u' ').toStdString());
        if (shared) {
            EXPECT_EQ(runs[i].code, 1);
            EXPECT_TRUE(runs[i].err.contains(u"server: "_s + kServedElsewhere.arg(sets[i])))
                << runs[i].err.toStdString();
        } else {
            EXPECT_EQ(runs[i].code, 0) << runs[i].err.toStdString(); // on the copy's own files
        }
    }

    EXPECT_EQ(first_.run({"--set-password", kSuperUser}, "first-pw\n").code, 0);
    if (shared) {
        const auto deleted = first_.run({"--delete-set", other});
        EXPECT_EQ(deleted.code, 1);
        EXPECT_TRUE(deleted.err.contains(u"server: 帐套“%1”正由这个数据文件夹的服务器使用"_s.arg(other)))
            << deleted.err.toStdString();
    }
    for (const auto &session : sessions)
        EXPECT_FALSE(session->call("operatorlist").isEmpty());
    EXPECT_FALSE(onOther->call("operatorlist").isEmpty());
    EXPECT_EQ(LoginsAtOnce(first_, folder("first"), u"first-pw"_s), QStringList(kClients, u"true"_s));
}

// A restart of PostgreSQL ends the connection that holds a served set's lock
// (here that connection alone is ended): the server takes the lock again as
// soon as the database answers, so that a copy of its folder still refuses
// the set, and its sessions go on.
TEST_P(SetOwnershipPostgresTest, ALockLostWithItsConnectionIsTakenAgain)
{
    copyFirstFolder({});
    ASSERT_TRUE(first_.start()) << first_.errors().toStdString();
    const auto sessions = LoggedIn(first_, folder("first"), u"owned-pw"_s);
    const qint64 lost = LockHolder(code_);
    ASSERT_NE(lost, 0);
    EndBackend(lost);

    EXPECT_TRUE(Logs(first_, u"is held again"_s)) << first_.errors().toStdString();
    EXPECT_NE(LockHolder(code_), 0);
    EXPECT_FALSE(second_.start());
    EXPECT_TRUE(second_.errors().contains(kServedElsewhere.arg(code_))) << second_.errors().toStdString();
    for (const auto &session : sessions)
        EXPECT_FALSE(session->call("operatorlist").isEmpty());
    EXPECT_EQ(LoginsAtOnce(first_, folder("first"), u"owned-pw"_s), QStringList(kClients, u"true"_s));
}

// When another server took the lock first (a copy of the folder started
// while the first did not run), the first gives the set up and says so in
// its log: its sessions end, and new ones are refused.
TEST_P(SetOwnershipPostgresTest, ASetWhoseLockAnotherServerTookMeanwhileIsGivenUp)
{
    copyFirstFolder({});
    ASSERT_TRUE(first_.start()) << first_.errors().toStdString();
    const auto sessions = LoggedIn(first_, folder("first"), u"owned-pw"_s);
    const qint64 lost = LockHolder(code_);
    ASSERT_NE(lost, 0);
    ASSERT_EQ(::kill(pid_t(first_.processId()), SIGSTOP), 0); // it notices nothing until the second has the set
    EndBackend(lost);
    const bool secondServes = second_.start();
    ASSERT_EQ(::kill(pid_t(first_.processId()), SIGCONT), 0);
    ASSERT_TRUE(secondServes) << second_.errors().toStdString();

    EXPECT_TRUE(Logs(first_, u"is given up"_s)) << first_.errors().toStdString();
    EXPECT_TRUE(first_.errors().contains(kServedElsewhere.arg(code_))) << first_.errors().toStdString();
    for (const auto &session : sessions)
        EXPECT_EQ(ToldOf([&] { return session->call("operatorlist"); }), kCannotOpenSet);
    EXPECT_EQ(LoginsAtOnce(first_, folder("first"), u"owned-pw"_s), QStringList(kClients, kCannotOpenSet));
    EXPECT_EQ(LoginsAtOnce(second_, folder("second"), u"owned-pw"_s), QStringList(kClients, u"true"_s));
}

INSTANTIATE_TEST_SUITE_P(Engines, SetOwnershipTest, testing::ValuesIn(kalvo::test::kAllEngines),
                         kalvo::test::EngineTestName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, SetOwnershipPostgresTest, testing::ValuesIn(kalvo::test::kPostgresOnly),
                         kalvo::test::EngineTestName);

} // namespace set_ownership_test
