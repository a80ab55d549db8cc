// restore answers false for a copy that the server cannot read, and its log
// says why: the file, or the folder on its way, that refuses the server's
// user, with its owner and mode (not that the copy is no SQLite file).

#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/server_method_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <pwd.h>
#include <unistd.h>

namespace restore_refusal_test {

using namespace kalvo;

class RestoreRefusalTest : public test::ServerMethodTest
{};

TEST_P(RestoreRefusalTest, ACopyTheServerCannotReadIsRefusedNamingWhatStopsIt)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file; tests/cli/backup_users_test.sh shows this as another user";
    const QString me = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    QTemporaryDir folder;
    const QString unpacked = folder.filePath("restore");
    const QString copy = unpacked + "/common.gdb";
    ASSERT_TRUE(QDir().mkdir(unpacked));
    QFile(copy).open(QIODevice::WriteOnly);
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const struct {
        QString closed; // made mode 0000 for the call
        QString path, says;
    } cases[] = {
        {copy, copy,
         "无法读取 " + copy + "：没有权限（文件 " + copy + " 属于用户 " + me + "，权限 0000；本程序以用户 " + me +
             " 运行）。"},
        {unpacked, copy,
         "无法读取 " + copy + "：没有权限（文件夹 " + unpacked + " 属于用户 " + me + "，权限 0000；本程序以用户 " + me +
             " 运行）。"},
        {{}, unpacked + "/missing.gdb", "无法读取 " + unpacked + "/missing.gdb：文件或文件夹不存在。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        remote::test::LogCapture log("kalvo.exchange.restore");
        if (!c.closed.isEmpty()) {
            ASSERT_TRUE(QFile::setPermissions(c.closed, QFileDevice::Permissions()));
        }
        EXPECT_EQ(Call("restore", {c.path}), "false");
        if (!c.closed.isEmpty())
            QFile::setPermissions(c.closed, open);
        EXPECT_TRUE(log.waitFor(c.says)) << log.messages().join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RestoreRefusalTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace restore_refusal_test
