/*
 * Checks the command line itself: which inputs are refused as usage errors and in what words, what
 * --help tells, and how the wire command encodes its arguments. The tests call the dispatcher
 * through RunCli and compare the exit code and the captured output. They need no server, and each
 * call stands alone.
 */
#include "common/wire_lists.h"
#include "tests/cli/cli_runner.h"

#include <gtest/gtest.h>

namespace dispatcher_test {

using namespace kalvo;

using test::CliRun;

using test::RunCli;

TEST(Cli, UsageErrorsHaveTheirOwnExitCode)
{
    // No command at all is an error, whereas asking for --help, last in this test, is a success.
    EXPECT_EQ(RunCli({}).code, cli::kExitUsage);
    EXPECT_EQ(RunCli({"nosuchcommand"}).code, cli::kExitUsage);
    // The command after the port is complete, so only the port, above 65535, can be the reason.
    EXPECT_EQ(RunCli({"--port", "99999", "wire", "pipe"}).code, cli::kExitUsage);
    EXPECT_EQ(RunCli({"--host"}).code, cli::kExitUsage);
    // One date in the wrong order, one well formed but not in the calendar, and one that is a
    // word.
    for (const char *date : {"31/02/2026", "2026-02-30", "yesterday"}) // refused before any connection
        EXPECT_EQ(RunCli({"--port", "1", "--date", date, "call", "getzt"}).code, cli::kExitUsage) << date;
    EXPECT_EQ(RunCli({"--help"}).code, cli::kExitOk);
}

// A wrong command line is told in one Chinese line: why, then the usage of
// the command, or the hint to --help.
TEST(Cli, AWrongCommandLineSaysWhyInOneChineseLine)
{
    // The texts leave out the "kalvo-cli: " in front and the line break behind, which the loop
    // adds.
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{}, "没有给出命令。全部选项和命令见 kalvo-cli --help。"},
        {{"--foo"}, "不认识的选项 --foo。全部选项和命令见 kalvo-cli --help。"},
        {{"--host"}, "选项 --host 缺少参数。全部选项和命令见 kalvo-cli --help。"},
        {{"--port", "99999", "call", "getzt"}, "端口号 99999 不对，应为1到65535。全部选项和命令见 kalvo-cli --help。"},
        {{"--date", "2026-02-30", "call", "getzt"},
         "--date 2026-02-30 不是日历上的日期（yyyy-mm-dd）。全部选项和命令见 kalvo-cli --help。"},
        {{"nosuchcommand"}, "不认识的命令 nosuchcommand。全部选项和命令见 kalvo-cli --help。"},
        {{"call"}, "没有给出方法名。用法：kalvo-cli call METHOD [ARG …]"},
        {{"sql"}, "要有一条查询语句，作为一个参数。用法：kalvo-cli sql \"SELECT …\""},
        {{"backup"}, "要有一个备份文件名。用法：kalvo-cli backup ARCHIVE"},
        {{"archive", "unpack", "--max-bytes", "lots", "a.bck", "dir"},
         "--max-bytes 要是正整数，lots 不是。用法：kalvo-cli archive pack [--level 1|0|-1|9] ARCHIVE ITEM … | "
         "list ARCHIVE | unpack [--max-bytes N] ARCHIVE DIR"},
        {{"report", "经营情况查询", "--condition"},
         "选项 --condition 缺少参数。用法：kalvo-cli report KIND [--data-dir DIR] [--by-class [PATH]] "
         "[--condition CAPTION=VALUE]… [--date D]"},
        {{"accept-cert", "abc"}, "要有一个 SHA-256 指纹（64个十六进制数字）。用法：kalvo-cli accept-cert SHA256"},
        {{"wire", "odd"},
         "wire 后面要有 fields、names、pipe 或 lines。用法：kalvo-cli wire fields|names NAME VALUE … | "
         "pipe ITEM … | lines FIELDS …"},
    };
    for (const auto &c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, cli::kExitUsage) << c.args.join(' ').toStdString();
        // Compares the whole error output, so a second line or an English addition fails the case
        // too.
        EXPECT_EQ(run.err, "kalvo-cli: " + c.says + "\n") << c.args.join(' ').toStdString();
    }
}

TEST(Cli, HelpIsChinese)
{
    // Only the beginning and a few headings are fixed here, which leaves the rest of the wording
    // free to change.
    const QString help = RunCli({"--help"}).out;
    EXPECT_TRUE(help.startsWith("用法：kalvo-cli")) << help.toStdString();
    for (const char *part : {"命令：", "退出码：", "调用服务器的方法", "（登录之前也可以调用）"})
        EXPECT_TRUE(help.contains(part)) << part;
}

TEST(Cli, HelpListsTheServersMethodsWithTheirArguments)
{
    // The number behind the brackets is the count of arguments: seven names give 7, and empty
    // brackets give 0.
    const QString help = RunCli({"--help"}).out;
    EXPECT_TRUE(help.contains("writecheckinfo(wname, dotype, key, data1, data2, ifautonumber, ifkhautonumber)  7"));
    EXPECT_TRUE(help.contains("yjc(pstring)  1"));
    EXPECT_TRUE(help.contains("njc()  0"));
}

TEST(Cli, WireBuildsEscapedTexts)
{
    // The values contain "|", "^" and "%", characters that could be confused with separators or
    // escapes.
    const CliRun fields = RunCli({"wire", "fields", "name", "a|^|b", "memo", "50%"});
    EXPECT_EQ(fields.code, cli::kExitOk);
    // Reads the text back instead of comparing it, so the test holds for any encoding that returns
    // the same values. The line break printed at the end is trimmed first.
    const FieldValueList record = FieldValueList::fromWire(fields.out.trimmed());
    EXPECT_EQ(record.value(u"name"), "a|^|b");
    EXPECT_EQ(record.value(u"memo"), "50%");

    const CliRun pipe = RunCli({"wire", "pipe", "超级用户", "2026-12-14"});
    EXPECT_EQ(pipe.out, "超级用户|2026-12-14\n");
    // A name without its value cannot form a pair.
    EXPECT_EQ(RunCli({"wire", "fields", "odd"}).code, cli::kExitUsage);
}

} // namespace dispatcher_test
