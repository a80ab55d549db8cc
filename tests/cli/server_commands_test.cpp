// kalvo-cli against a real server: call, sql and exec with a login, and the
// exit code of a busy server; backup on the server's machine.

#include "common/replies.h"
#include "platform/archive/archive_listing.h"
#include "platform/db/data_folder.h"
#include "server/session/login_throttle.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/test_server.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace server_commands_test {

using namespace kalvo;

// Runs kalvo-cli against a test server and pins down what a script calling it relies on: the exit
// code, the text on each output and the files left behind. Cli logs in with a password taken from
// the environment and puts the connection options before the test's own, so a case can replace one
// of them by giving it again. The exit codes part a reply, a refused request, a failed login, a
// busy server and a wrong command line. Tests that upset shared state, such as the login limits or
// the snapshot folder, put it back before going on.
class CliServerTest : public testing::Test
{
protected:
    test::CliRun Cli(QStringList args, const QString &password = test::kTestPassword)
    {
        // The environment belongs to the whole process, so it is set at each call; a wrong
        // password given to one run would otherwise still be there for the next.
        qputenv("KALVO_PASSWORD", password.toUtf8());
        args = QStringList{"--port",       QString::number(server_.port()),
                           "--trust-cert", server_.dataFolder() + "/server.crt",
                           "--date",       "2026-12-14"} +
               args;
        return test::RunCli(args);
    }
    test::TestServer server_;
};

TEST_F(CliServerTest, CallPrintsTheReply)
{
    const test::CliRun run = Cli({"call", "setparam", "超级用户|2026-12-14"});
    EXPECT_EQ(run.code, cli::kExitOk);
    // The reply is the code and the name of the account set, joined by a bar.
    EXPECT_EQ(run.out, "common|默认帐套\n");
    const test::CliRun refused = Cli({"call", "getzt"}, "wrong");
    // A refused login counts as not reaching the server. An unknown method, below, is found out
    // after the login and gives kExitFailed instead.
    EXPECT_EQ(refused.code, cli::kExitNoServer);
    EXPECT_TRUE(refused.err.contains("密码不正确，请重新输入。"));
    EXPECT_EQ(Cli({"call", "nosuchmethod"}).code, cli::kExitFailed);
}

TEST_F(CliServerTest, ExitCodesTellCronWhatHappened)
{
    // The three yjc cases send the same request with an empty name. Without --expect any reply is
    // a success; with it the reply must match, so the text asking for a name passes and the text
    // of a finished month-end fails. Port 1 comes after the real port and replaces it, and
    // --expect alone lacks its value.
    const struct {
        QStringList args;
        QString password;
        int code;
    } cases[] = {
        {{"call", "getzt"}, test::kTestPassword, cli::kExitOk},
        {{"call", "yjc", ""}, test::kTestPassword, cli::kExitOk}, // a refusal is still a reply
        {{"--expect", "请输入本月名称。", "call", "yjc", ""}, test::kTestPassword, cli::kExitOk},
        {{"--expect", "月结存已完成,从现在开始进入下一个月。", "call", "yjc", ""},
         test::kTestPassword,
         cli::kExitFailed},
        {{"call", "nosuchmethod"}, test::kTestPassword, cli::kExitFailed},
        {{"call", "getzt"}, "wrong", cli::kExitNoServer},
        {{"--port", "1", "call", "getzt"}, test::kTestPassword, cli::kExitNoServer},
        {{"--expect"}, test::kTestPassword, cli::kExitUsage},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Cli(c.args, c.password).code, c.code) << c.args.join(' ').toStdString();
}

// A month or a day outside the calendar is no reply but a refusal: exit 1 and
// the reason, where a month of the calendar gets the method's reply.
TEST_F(CliServerTest, MonthsAndDaysOutsideTheCalendarAreRefused)
{
    // copygz takes two pairs of year and month, and both are checked: 2026|13 fails as the second
    // pair, 26|1 as the first because of its two-digit year. The message repeats the value
    // refused.
    const struct {
        QStringList args;
        QString err;
    } cases[] = {
        {{"call", "yjc", "2026-13"}, "kalvo-cli: 没有这个月份：2026-13\n"},
        {{"call", "yjc", "2026-00"}, "kalvo-cli: 没有这个月份：2026-00\n"},
        {{"call", "copygz", "2026|12|2026|13"}, "kalvo-cli: 没有这个月份：2026年13月\n"},
        {{"call", "copygz", "26|1|2026|2"}, "kalvo-cli: 没有这个月份：26年1月\n"},
        {{"call", "zyqd", "2026-02-30|2|pw"}, "kalvo-cli: 日期格式不正确。 2026-02-30\n"},
    };
    for (const auto &c : cases) {
        const test::CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, cli::kExitFailed) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
    }
    // The other side of the rule: 三月 does not have the form of a year and month and is taken as a
    // plain name, and copygz takes a month with or without a leading zero. Exit 0 says that a
    // reply came, not that the work was done.
    for (const QStringList &args : {QStringList{"call", "yjc", "2026-03"}, QStringList{"call", "yjc", "三月"},
                                    QStringList{"call", "copygz", "2026|1|2026|02"}}) {
        const test::CliRun run = Cli(args);
        EXPECT_EQ(run.code, cli::kExitOk) << args.join(' ').toStdString();
        EXPECT_EQ(run.err, "") << args.join(' ').toStdString();
    }
}

TEST_F(CliServerTest, ALoginTheServerCannotTakeNowExitsAsATemporaryFailure)
{
    // No password check can be had: every login is turned away as busy.
    server::LoginThrottle::Shared().setLimits({.checkSlots = 0, .longestWait = std::chrono::milliseconds(100)});
    const test::CliRun run = Cli({"call", "getzt"});
    // The throttle is shared by the whole process, so the usual limits return before the checks;
    // left at zero slots it would turn away the logins of later tests as well.
    server::LoginThrottle::Shared().setLimits(server::DefaultLoginLimits());
    EXPECT_EQ(run.code, cli::kExitBusy);
    EXPECT_TRUE(run.err.contains(reply::kServerBusy)) << run.err.toStdString();
}

TEST_F(CliServerTest, TheSetIsChosenByItsCodeOrItsName)
{
    // create takes the name first and the code second, and answers an empty text on success.
    ASSERT_EQ(server_.app().accountSets().create("分店", "branch_cli", test::kTestPassword), "");
    for (const char *set : {"branch_cli", "分店"}) {
        const test::CliRun run = Cli({"--set", set, "call", "setparam", "超级用户|2026-12-14"});
        EXPECT_EQ(run.out, "branch_cli|分店\n") << set;
    }
    // An unknown set ends like a failed login, since the set is chosen while logging in.
    EXPECT_EQ(Cli({"--set", "nosuchset", "call", "getzt"}).code, cli::kExitNoServer);
}

TEST_F(CliServerTest, SqlPrintsTabSeparatedRowsAndExecTheCount)
{
    // The stored value holds a real tab and a backslash. sql prints them as \t and \\, so a tab in
    // the output always parts two columns; exec prints the number of rows changed.
    EXPECT_EQ(Cli({"exec", "update t_blob set f_value = 'a\tb\\c' where f_name = '职员类别'"}).out, "1\n");
    const test::CliRun run = Cli({"sql", "select f_name, f_value from t_blob where f_name = '职员类别'"});
    EXPECT_EQ(run.code, cli::kExitOk);
    EXPECT_EQ(run.out, "f_name\tf_value\n职员类别\ta\\tb\\\\c\n");
    // number is blank in both rows and still keeps its place, so two tabs meet.
    EXPECT_EQ(Cli({"sql", "select id, number, qcmoney from subject where id <= 2 order by id"}).out,
              "id\tnumber\tqcmoney\n1\t\t0\n2\t\t0\n");
    // Even select * leaves the password hashes out of the reply, and exec refuses to change
    // userinfo.
    EXPECT_FALSE(Cli({"sql", "select * from userinfo"}).out.contains("$argon2id$"));
    EXPECT_EQ(Cli({"exec", "update userinfo set name = 'x' where id = 1"}).code, cli::kExitFailed);
}

TEST_F(CliServerTest, AStatementTheServerCannotReadIsToldSo)
{
    // The first two statements cannot be parsed. The last two are valid SQL given to the wrong
    // command: sql takes queries, exec takes insert, update and delete.
    const struct {
        const char *command, *sql, *err;
    } cases[] = {
        {"sql", "SELEC 1", "kalvo-cli: 这条语句不能识别，请检查它的写法。\n"},
        {"exec", "UPDAT goods set name = 'x'", "kalvo-cli: 这条语句不能识别，请检查它的写法。\n"},
        {"sql", "update goods set name = 'x'", "kalvo-cli: 数据集只能执行查询语句。\n"},
        {"exec", "select 1", "kalvo-cli: 数据集只能执行插入、修改和删除语句。\n"},
    };
    for (const auto &c : cases) {
        const test::CliRun run = Cli({c.command, c.sql});
        EXPECT_EQ(run.code, cli::kExitFailed) << c.sql;
        EXPECT_EQ(run.err, c.err) << c.sql;
    }
}

TEST_F(CliServerTest, BackupPacksTheServersCopyOfTheSet)
{
    QTemporaryDir folder;
    const QString archive = folder.filePath("books.bck");
    const test::CliRun run = Cli({"backup", archive});
    EXPECT_EQ(run.code, cli::kExitOk) << run.err.toStdString();
    EXPECT_EQ(run.out, "数据备份完成。\n");
    const QList<archive::ArchivedFile> files = archive::ListArchive(archive);
    // Stops here when the count is wrong, because files[0] is read next.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].storedName, "common.gdb") << "the server's folder means nothing where it is restored";
    EXPECT_EQ(Cli({"backup"}).code, cli::kExitUsage);
}

TEST_F(CliServerTest, AFailedBackupExitsWithOneAndKeepsTheOldArchive)
{
    QTemporaryDir folder;
    const QString archive = folder.filePath("books.bck");
    QFile old(archive);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("yesterday");
    old.close();
    const QString snapshots = db::SnapshotFolder(server_.dataFolder());
    QDir(snapshots).removeRecursively();
    // The temporary QFile creates an empty file and closes at the end of the statement. With a
    // file under that name the server cannot make its folder, so the backup fails before there is
    // anything to pack.
    QFile(snapshots).open(QIODevice::WriteOnly); // a file where the server makes its copies
    const test::CliRun run = Cli({"backup", archive});
    EXPECT_EQ(run.code, cli::kExitFailed);
    EXPECT_TRUE(run.err.contains("帐套数据备份失败：服务器不能建立复制帐套用的文件夹 " + snapshots))
        << run.err.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "yesterday");
    // No half-written archive may stay beside the old one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"books.bck"});

    // Clears the first obstacle, so that the next failure comes from the target folder. The
    // message then names that folder, not the archive.
    QFile::remove(snapshots); // the server makes its copies again
    const QString nowhere = folder.filePath("no/such/books.bck");
    const test::CliRun unwritable = Cli({"backup", nowhere});
    EXPECT_EQ(unwritable.code, cli::kExitFailed);
    EXPECT_TRUE(unwritable.err.contains("无法写入文件夹 " + folder.filePath("no/such") + "：文件或文件夹不存在。"))
        << unwritable.err.toStdString();
}

} // namespace server_commands_test
