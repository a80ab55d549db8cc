// The server program itself, started as an administrator starts it.

#include "tests/support/patience.h"
#include "tests/support/server_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslSocket>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace server_program_test {

using namespace Qt::StringLiterals;

using kalvo::test::kPatienceMs;
using kalvo::test::ServerProcess;

// Runs the real server program as a separate process on a temporary folder and judges it by its
// exit code, its standard output and error, and the files it leaves. The fixture's helpers pass
// through one ServerProcess bound to `data()`, so what one run leaves in that folder is what the
// next run in the same test finds. Tests that read or spoil the server's files first stop or kill
// it. GoogleTest builds a new fixture for each test, so nothing carries over from one test to
// another.
class ServerProgramTest : public testing::Test
{
protected:
    // A folder inside the temporary one rather than the temporary one itself: the server puts
    // `outtemp`, `autobackup` and others beside its data folder, and this keeps them within the
    // test's own space. `filePath` only builds the path and creates nothing.
    QString data() const { return folder_.filePath("data"); }
    bool start() { return server_.start(); }
    void stop() { server_.stop(); }
    QString errors() const { return server_.errors(); }
    ServerProcess::Run run(const QStringList &arguments, const QByteArray &input = {})
    {
        return server_.run(arguments, input);
    }

    // Connects as a client would, so that the server opens the set for the
    // connection, then sends a frame it cannot read: it is refused, and the
    // connection closed, only after the set was opened.
    bool connectOnce()
    {
        QSslSocket socket;
        // A fresh start makes `server.crt` by itself, so no authority vouches for it; with the
        // usual peer check the handshake would fail.
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted(u"127.0.0.1"_s, server_.port());
        if (!socket.waitForEncrypted(kPatienceMs))
            return false;
        // The explicit size keeps the zero bytes: built from the literal alone, the array would
        // end at the first zero and nothing would be sent.
        socket.write(QByteArray("\0\0\0\1\xff", 5));
        // True only when the connection closes within the time limit; a server that leaves it open
        // makes this false.
        return socket.waitForDisconnected(kPatienceMs);
    }

    // The names of the triggers of the default set.
    QStringList triggers() const
    {
        QStringList names;
        {
            // The inner block destroys the query and the database handle before `removeDatabase`,
            // because Qt warns and leaves queries invalid when a connection is removed while still
            // in use.
            QSqlDatabase set = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"triggers"_s);
            set.setDatabaseName(QDir(data()).filePath("common.gdb"));
            set.open();
            // The fixed order lets two lists taken at different starts be compared with plain
            // equality.
            QSqlQuery query(u"SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name"_s, set);
            while (query.next())
                names << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(u"triggers"_s);
        return names;
    }

    // Must stay declared before `server_`: the initializer of `server_` calls `data()`, which
    // reads this member, and destruction in reverse order ends `server_` before the folder is
    // deleted.
    QTemporaryDir folder_;
    ServerProcess server_{data()};
};

// Drops `column` of `table` in the SQLite database `path`.
void DropColumn(const QString &path, const QString &table, const QString &column)
{
    {
        // Scoped for the same reason as in `triggers()`: the handle has to be gone before its
        // connection name is removed.
        QSqlDatabase set = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"spoil"_s);
        set.setDatabaseName(path);
        set.open();
        // The constructor that takes SQL text and a database runs the statement at once, so the
        // temporary is enough. Table and column are put into the text because SQL placeholders
        // stand for values, not identifiers.
        QSqlQuery(u"ALTER TABLE %1 DROP COLUMN %2"_s.arg(table, column), set);
    }
    QSqlDatabase::removeDatabase(u"spoil"_s);
}

// Masking a file's permissions with this leaves what group and others may do: mode 0600 gives 0,
// while 0640 leaves `ReadGroup` and fails a comparison with 0.
constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST_F(ServerProgramTest, AFreshStartMakesEveryFolderAndFilePrivate)
{
    ASSERT_TRUE(start()) << errors().toStdString();
    stop();
    for (const char *name : {"data", "outtemp", "intemp", "autobackup", "snapshot"})
        EXPECT_EQ(QFile::permissions(folder_.filePath(name)) & kOthers, 0) << name;
    // The list is read from the disk, so a file added to the data folder later is checked for
    // privacy too, while the fixed names below make sure the known files are there at all.
    const QStringList files = QDir(data()).entryList(QDir::Files);
    for (const char *expected : {"health.db", "common.gdb", "server.secret", "server.key", "server.crt"})
        EXPECT_TRUE(files.contains(expected)) << expected;
    for (const QString &file : files)
        EXPECT_EQ(QFile::permissions(QDir(data()).filePath(file)) & kOthers, 0) << file.toStdString();
}

TEST_F(ServerProgramTest, AKeyThatOthersCanReadStopsTheStart)
{
    ASSERT_TRUE(start()) << errors().toStdString();
    stop();
    for (const char *key : {"server.secret", "server.key"}) {
        const QString path = QDir(data()).filePath(key);
        // The mode is remembered and put back at the end of each round, so that in the second
        // round only `server.key` is too open and the refusal must be about that file.
        const auto mode = QFile::permissions(path);
        QFile::setPermissions(path, mode | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        EXPECT_FALSE(start()) << key;
        EXPECT_EQ(server_.exitCode(), 1) << key;
        EXPECT_TRUE(errors().contains("chmod 600 " + path)) << errors().toStdString();
        QFile::setPermissions(path, mode);
    }
}

// A lock is held by a running server only: the lock file of one that was
// killed never stops the next start, even when the process id written in it
// now names another server's process (as a restarted container gives the
// same id again).
TEST_F(ServerProgramTest, OnlyARunningServerHoldsTheDataFolder)
{
    ASSERT_TRUE(start()) << errors().toStdString();
    ServerProcess second(data());
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.exitCode(), 1);
    // The message has to carry the process id of the first server, the one that really holds the
    // folder.
    const QString holder = u"server: 不能启动：另一个服务器（进程 %1）正在使用数据文件夹 "_s.arg(server_.processId());
    EXPECT_TRUE(second.errors().contains(holder)) << second.errors().toStdString();

    // Ending the server this way leaves its lock file behind, which the next assertion confirms
    // before the restart is tried.
    server_.kill();
    const QString lock = QDir(data()).filePath("server.lock");
    ASSERT_TRUE(QFile::exists(lock));
    ASSERT_TRUE(start()) << "after a kill: " << errors().toStdString();
    server_.kill();

    QTemporaryDir elsewhere;
    ServerProcess other(elsewhere.filePath("data"));
    // This server runs on a folder of its own and stays alive, so that its process id belongs to a
    // running server when it is written into the first folder's lock.
    ASSERT_TRUE(other.start()) << other.errors().toStdString();
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Process id, program name and host name all match a live server on this machine; a check that
    // trusted these lines would wrongly take the folder as held.
    file.write(QByteArray::number(other.processId()) + "\nserver\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    file.close();
    EXPECT_TRUE(start()) << "with the lock naming another server: " << errors().toStdString();
}

// Every start that fails says why on standard error, the headless server's
// log, and ends with 1.
TEST_F(ServerProgramTest, AFailedStartSaysWhyAndEndsWithOne)
{
    // The first start creates `common.gdb` and `health.db`, which the cases below spoil.
    ASSERT_TRUE(start()) << errors().toStdString();
    stop();
    const QString set = QDir(data()).filePath("common.gdb");
    const QString settings = QDir(data()).filePath("health.db");
    // Returns a function that does the move later, when the loop calls it. The path is captured by
    // value, since the parameter is gone by then.
    const auto moveAway = [](const QString &path) { return [path] { QFile::rename(path, path + ".away"); }; };
    const auto moveBack = [](const QString &path) {
        return [path] {
            // `QFile::rename` does not overwrite, so the spoiled file has to go first. Where the
            // case left no file, the removal does nothing.
            QFile::remove(path);
            QFile::rename(path + ".away", path);
        };
    };
    // Port 0 lets the system choose a free port; the socket goes on listening to the end of the
    // test, so the port is still taken when its case runs.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
    // `spoil` breaks one thing before the run and `mend` undoes it. The last case needs neither:
    // its data folder lies beneath `health.db`, a regular file, so it cannot be created.
    const struct {
        const char *what;
        std::function<void()> spoil, mend;
        QStringList arguments;
        QString says;
    } cases[] = {
        {"a port in use",
         [] {},
         [] {},
         {"--port", QString::number(taken.serverPort())},
         u"server: 不能启动：不能监听端口 %1：这个端口已经被别的程序占用。"_s.arg(taken.serverPort())},
        {"the enabled set gone",
         moveAway(set),
         moveBack(set),
         {},
         "server: 不能启动：启用的帐套 默认帐套（common）不能打开："},
        {"a set that lacks a column",
         [&] {
             // The original is moved aside and only a copy loses the column, so mending is the
             // same rename as in the other cases.
             moveAway(set)();
             QFile::copy(set + ".away", set);
             DropColumn(set, "maincheck", "description");
         },
         moveBack(set),
         {},
         "server: 不能启动：启用的帐套 默认帐套（common）不能打开：缺少 maincheck.description。"},
        {"settings that are no database",
         [&] {
             moveAway(settings)();
             QFile file(settings);
             file.open(QIODevice::WriteOnly);
             file.write("no database");
         },
         moveBack(settings),
         {},
         "（数据文件夹 " + data() + "）"},
        {"no data folder", [] {}, [] {}, {"--data-dir", settings + "/data"}, "server: 不能启动：不能建立数据文件夹 "},
    };
    for (const auto &c : cases) {
        c.spoil();
        const auto failed = run(QStringList{"--headless"} + c.arguments);
        // Mended before the results are checked, so each case starts from a sound folder.
        c.mend();
        EXPECT_EQ(failed.code, 1) << c.what;
        EXPECT_TRUE(failed.err.contains(c.says)) << c.what << ": " << failed.err.toStdString();
    }
    EXPECT_TRUE(start()) << "mended, it starts: " << errors().toStdString();
}

// The log names the command that sets the password as it runs, with the
// program's own path.
TEST_F(ServerProgramTest, AHeadlessServerWithoutAPasswordSaysHowToSetIt)
{
    ASSERT_TRUE(start()) << errors().toStdString();
    const QString hint = u"帐套【默认帐套】的超级用户还没有密码，设置之前谁也不能登录。设置密码："_s;
    ASSERT_TRUE(server_.waitForErrors(hint)) << errors().toStdString();
    const qsizetype at = errors().indexOf(hint);
    ASSERT_GE(at, 0) << errors().toStdString();
    // The command is whatever follows the hint on the same line.
    const QString command = errors().mid(at + hint.size()).section(u'\n', 0, 0);
    stop();
    QProcess shell;
    // Passed to a shell as one string, so the quoting in the printed command is tested as well;
    // the password comes on standard input.
    shell.start(u"bash"_s, {"-c", command});
    shell.write("first\n");
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << command.toStdString() << ": " << shell.readAllStandardError().toStdString();
    ASSERT_TRUE(start());
    EXPECT_FALSE(errors().contains(hint)) << errors().toStdString();
}

// A wrong command line does nothing: one line says why, with a hint to --help, and the exit code is 2.
TEST_F(ServerProgramTest, AWrongCommandLineSaysWhyInOneLine)
{
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{"--no-such-option"}, "不认识的选项 --no-such-option。"},
        {{"s2"}, "不认识的选项 s2。"},
        {{"--port"}, "选项 --port 缺少参数。"},
        {{"--create-set", "branch"}, "选项 --create-set 缺少参数。"},
        {{"--port", "70000"}, "端口号 70000 不对，应为1到65535。"},
        {{"--database", "mysql"}, "--database 只能是 sqlite 或 postgresql。"},
        {{"--set", "s2"}, "--set 只能和 --set-password 或 --set-sms-account 一起用。"},
        {{"--set", "s2", "--enable-set", "s2"}, "--set 只能和 --set-password 或 --set-sms-account 一起用。"},
        {{"--db-host", "127.0.0.1"},
         "--db-host、--db-port 和 --db-user 只能和 --database postgresql 或 --move-set 一起用。"},
        {{"--move-set", "s2"}, "--move-set 和 --to 要一起用。"},
        {{"--to", "mysql"}, "--to 只能是 sqlite 或 postgresql。"},
        {{"--move-set", "s2", "--to", "sqlite", "--db-host", "h"},
         "--move-set 用 --db-host 和 --db-user 一起说明PostgreSQL服务器。"},
        {{"--database", "postgresql", "--db-host", "h"}, "--database postgresql 还要 --db-host 和 --db-user。"},
        {{"--enable-set", "a", "--delete-set", "b"}, "一次只能做一个管理命令，这里有 --enable-set、--delete-set。"},
        {{"--statement-limit", "abc"}, "语句时间限制应是大于0、不超过86400的秒数，abc 不是。"},
        {{"--statement-limit", "0"}, "语句时间限制应是大于0、不超过86400的秒数，0 不是。"},
    };
    for (const auto &c : cases) {
        const auto refused = run(c.arguments);
        EXPECT_EQ(refused.code, 2) << c.arguments.join(' ').toStdString();
        // The whole of standard error is compared, so an extra line fails as surely as a wrong
        // text.
        EXPECT_EQ(refused.err, "server: " + c.says + "全部选项见 server --help。\n") << refused.err.toStdString();
    }
    // Nothing in this test calls `start()`, so a data folder could only come from one of the
    // refused runs.
    EXPECT_FALSE(QFile::exists(data())) << "a refused command line touches no data folder";
}

// Started through a link of another name (the package's kalvo-server on
// PATH), the program names that command in what it tells the administrator.
TEST_F(ServerProgramTest, ItNamesTheCommandItWasStartedBy)
{
    const QString command = folder_.filePath("kalvo-server");
    ASSERT_TRUE(QFile::link(QStringLiteral(KALVO_SERVER_PROGRAM), command));
    const auto started = [&](const QStringList &arguments) {
        QProcess server;
        server.start(command, arguments);
        EXPECT_TRUE(server.waitForFinished(60000));
        // Help goes to standard output and refusals to standard error; joining them lets one
        // helper serve both checks.
        return std::pair(server.exitCode(),
                         QString::fromUtf8(server.readAllStandardOutput() + server.readAllStandardError()));
    };
    EXPECT_EQ(started({"--no-such-option"}),
              std::pair(2, u"kalvo-server: 不认识的选项 --no-such-option。全部选项见 kalvo-server --help。\n"_s));
    const auto [code, usage] = started({"--help"});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(usage.startsWith(u"用法：kalvo-server [选项 …]\n"_s)) << usage.toStdString();
}

// A guard of the same make is left in place: its names do not change from one start to the next.
TEST_F(ServerProgramTest, TheGuardOfASetIsTheSameAtEveryStart)
{
    ASSERT_TRUE(start()) << errors().toStdString();
    // The set is opened for a connection, so the triggers are read only after a client has
    // connected, in both rounds.
    ASSERT_TRUE(connectOnce()) << errors().toStdString();
    stop();
    const QStringList first = triggers();
    // Without this, two empty lists would pass as equal.
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(start()) << errors().toStdString();
    ASSERT_TRUE(connectOnce()) << errors().toStdString();
    stop();
    EXPECT_EQ(triggers(), first);
}

// The commands run one after another on the same folder with no server running, and later ones
// build on earlier ones: `branch` is created, given passwords and an SMS account, then deleted.
TEST_F(ServerProgramTest, TheAdministratorsCommands)
{
    const auto help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char *option :
         {"--data-dir", "--port", "--headless", "--set-password", "--set", "--create-set", "--enable-set",
          "--delete-set", "--database", "--db-host", "--db-port", "--db-user", "--sms-setting", "--set-sms-account",
          "--sms-fake", "--statement-limit", "--move-set", "--to"})
        EXPECT_TRUE(help.out.contains(option)) << option;

    EXPECT_EQ(run({"--create-set", "branch", "分店"}, "\n").code, 1); // no password, no set
    // Succeeds with the same code and name as the refused attempt above, which shows that the
    // attempt left no set behind.
    EXPECT_EQ(run({"--create-set", "branch", "分店"}, "branch-pw\n").code, 0);
    const auto reserved = run({"--create-set", "postgres", "总店"}, "pw\n");
    EXPECT_EQ(reserved.code, 1);
    EXPECT_TRUE(reserved.err.contains("数据库名称“postgres”是PostgreSQL保留的名称")) << reserved.err.toStdString();
    for (const char *set : {"branch", "分店"}) // by code and by name
        EXPECT_EQ(run({"--set-password", "超级用户", "--set", set}, "again\n").code, 0) << set;
    EXPECT_EQ(run({"--set-password", "超级用户", "--set", "nosuch"}, "x\n").code, 1);

    EXPECT_EQ(run({"--sms-setting", "host", "sms.example.com"}).code, 0);
    EXPECT_EQ(run({"--sms-setting", "port", "7001"}).code, 1);
    EXPECT_EQ(run({"--set-sms-account", "shop", "--set", "branch"}, "sms-pw\n").code, 0);
    EXPECT_EQ(run({"--set-sms-account", "shop"}, "\n").code, 1);

    EXPECT_EQ(run({"--statement-limit", "12.5"}).code, 0);

    // Port 1 on this machine is expected to have no PostgreSQL server, so the command must fail at
    // connecting.
    const auto refused =
        run({"--database", "postgresql", "--db-host", "127.0.0.1", "--db-port", "1", "--db-user", "x"}, "wrong\n");
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("不能连接PostgreSQL")) << refused.err.toStdString();
    EXPECT_EQ(run({"--database", "sqlite"}).code, 0);

    const auto deleted = run({"--delete-set", "branch"});
    EXPECT_EQ(deleted.code, 0);
    // Deleting a set leaves exactly one backup, named after the set's code, in the folder beside
    // the data folder.
    EXPECT_EQ(QDir(folder_.filePath("autobackup")).entryList({"branch_*.gdb"}).size(), 1);
}

} // namespace server_program_test
