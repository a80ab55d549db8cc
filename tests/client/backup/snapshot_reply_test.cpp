// The reply of backupset: a path of a file here is the copy to pack; any
// other reply, and a path an archive cannot name, is the message to show.

#include "client/backup/snapshot_reply.h"
#include "common/replies.h"
#include "tests/support/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvo;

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
        {folder.filePath("missing.gdb"), {}, folder.filePath("missing.gdb")},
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
