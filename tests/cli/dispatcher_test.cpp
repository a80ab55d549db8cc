#include "common/wire_lists.h"
#include "tests/cli/cli_runner.h"

#include <gtest/gtest.h>

using namespace kalvo;

namespace {

using test::CliRun;

using test::RunCli;

} // namespace

TEST(Cli, UsageErrorsHaveTheirOwnExitCode)
{
    EXPECT_EQ(RunCli({}).code, cli::kExitUsage);
    EXPECT_EQ(RunCli({"nosuchcommand"}).code, cli::kExitUsage);
    EXPECT_EQ(RunCli({"--port", "99999", "wire", "pipe"}).code, cli::kExitUsage);
    EXPECT_EQ(RunCli({"--host"}).code, cli::kExitUsage);
    for (const char *date : {"31/02/2026", "2026-02-30", "yesterday"}) // refused before any connection
        EXPECT_EQ(RunCli({"--port", "1", "--date", date, "call", "getzt"}).code, cli::kExitUsage) << date;
    EXPECT_EQ(RunCli({"--help"}).code, cli::kExitOk);
}

TEST(Cli, HelpListsTheServersMethodsWithTheirArguments)
{
    const QString help = RunCli({"--help"}).out;
    EXPECT_TRUE(help.contains("writecheckinfo(wname, dotype, key, data1, data2, ifautonumber, ifkhautonumber)  7"));
    EXPECT_TRUE(help.contains("yjc(pstring)  1"));
    EXPECT_TRUE(help.contains("njc()  0"));
}

TEST(Cli, WireBuildsEscapedTexts)
{
    const CliRun fields = RunCli({"wire", "fields", "name", "a|^|b", "memo", "50%"});
    EXPECT_EQ(fields.code, cli::kExitOk);
    const FieldValueList record = FieldValueList::fromWire(fields.out.trimmed());
    EXPECT_EQ(record.value(u"name"), "a|^|b");
    EXPECT_EQ(record.value(u"memo"), "50%");

    const CliRun pipe = RunCli({"wire", "pipe", "超级用户", "2026-12-14"});
    EXPECT_EQ(pipe.out, "超级用户|2026-12-14\n");
    EXPECT_EQ(RunCli({"wire", "fields", "odd"}).code, cli::kExitUsage);
}
