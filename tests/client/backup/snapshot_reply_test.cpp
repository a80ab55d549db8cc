// The reply of backupset: a path of a file here is the copy to pack; any
// other reply, and a path an archive cannot name, is the message to show; a
// path this process cannot read says why and where to back up instead.

#include "client/backup/snapshot_reply.h"
#include "common/replies.h"
#include "tests/support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace snapshot_reply_test {

using namespace kalvo;

const QString kWhereToBackUp =
    QStringLiteral("帐套的副本在服务器的机器上，属于服务器的用户：请在那台机器上以那个用户备份。");

TEST(SnapshotReply, APathOfAFileHereIsTheCopyAnyOtherReplyAMessage)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath("common.gdb");
    const QString unnamable = folder.filePath("帳套😀.gdb"); // not in GB2312
    for (const QString &path : {copy, unnamable})
        QFile(path).open(QIODevice::WriteOnly);
    const struct {
        QString reply, path, message;
    } cases[] = {
        {copy, copy, {}},
        {reply::kNoRight, {}, reply::kNoRight},
        {reply::kBackupFailed, {}, reply::kBackupFailed},
        {folder.filePath("missing.gdb"),
         {},
         "无法读取 " + folder.filePath("missing.gdb") + "：文件或文件夹不存在。" + kWhereToBackUp},
        {"common.gdb", {}, "common.gdb"}, // not absolute
        {{}, {}, reply::kBackupFailed},
        {unnamable, {}, reply::kBackupFailed},
    };
    for (const auto &c : cases) {
        const client::SetSnapshot snapshot = client::ReadSnapshotReply(c.reply);
        EXPECT_EQ(snapshot.path, c.path) << c.reply.toStdString();
        EXPECT_EQ(snapshot.message, c.message) << c.reply.toStdString();
    }
}

// A copy in a folder that this user may not enter, as the server's snapshot
// folder is to another user: the message names the folder, its owner and
// mode, and this user, never only the path.
TEST(SnapshotReply, ACopyThisUserCannotReadSaysWhichFolderRefusesIt)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file; tests/cli/backup_users_test.sh shows this as another user";
    QTemporaryDir folder;
    const QString closed = folder.filePath("snapshot");
    ASSERT_TRUE(QDir().mkdir(closed));
    QFile(closed + "/common.gdb").open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::Permissions()));
    const client::SetSnapshot snapshot = client::ReadSnapshotReply(closed + "/common.gdb");
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(snapshot.path, QString());
    EXPECT_EQ(snapshot.message,
              "无法读取 " + closed + "/common.gdb：没有权限（文件夹 " + closed + " 属于用户 " +
                  QString::fromLocal8Bit(getpwuid(geteuid())->pw_name) + "，权限 0000；本程序以用户 " +
                  QString::fromLocal8Bit(getpwuid(geteuid())->pw_name) + " 运行）。" + kWhereToBackUp);
}

} // namespace snapshot_reply_test
