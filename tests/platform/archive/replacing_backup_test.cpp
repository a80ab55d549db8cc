// A backup over an existing archive: the archive is replaced only by a
// complete one; a failed or stopped backup leaves it byte for byte.

#include "platform/archive/replacing_backup.h"
#include "tests/platform/archive/archive_test_support.h"

#include <unistd.h>

namespace replacing_backup_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace kalvo::test;

// Keeps the sources and the archive in one folder, so that leftOver can show whether a run left an
// unfinished file beside the archive.
class ReplacingBackupTest : public testing::Test
{
protected:
    QString path(const QString &name) const { return folder_.filePath(name); }
    // The folder's entries other than the source file.
    QStringList leftOver() const
    {
        // The source files are taken out by name; a test that adds a source under another name
        // must add it here too.
        QStringList names = QDir(folder_.path()).entryList(QDir::Files);
        names.removeAll(u"books.gdb"_s);
        names.removeAll(u"帳套😀.gdb"_s);
        return names;
    }

    QTemporaryDir folder_;
    archive::TBackupFile backup_;
};

TEST_F(ReplacingBackupTest, ASuccessReplacesTheArchive)
{
    WriteAll(path("books.gdb"), TextBytes(50000));
    WriteAll(path("old.bck"), "an older archive");
    ASSERT_TRUE(archive::BackupReplacing(backup_, {path("books.gdb")}, path("old.bck")));
    // The old content was plain text that is no archive, so reading one entry proves that the new
    // archive took its place.
    EXPECT_EQ(Entries(ReadAll(path("old.bck"))).size(), 1);
    EXPECT_EQ(leftOver(), QStringList{"old.bck"});
}

// Covers two ways to fail: a name that cannot be stored, and a stop asked for through the progress
// handler, which refuses to go on at its first call.
TEST_F(ReplacingBackupTest, AFailureOrAStopKeepsTheOldArchive)
{
    WriteAll(path("books.gdb"), TextBytes(50000));
    WriteAll(path("帳套😀.gdb"), TextBytes(100)); // GB2312 cannot name it
    const QByteArray old = "an older archive";
    struct Case {
        const char *what;
        QString file;
        bool stop;
    };
    for (const Case &c :
         {Case{"a name an archive cannot hold", path("帳套😀.gdb"), false}, Case{"a stop", path("books.gdb"), true}}) {
        SCOPED_TRACE(c.what);
        // Written anew for both cases, so the second does not depend on how the first ended.
        WriteAll(path("old.bck"), old);
        // Keeps the expected failure of the first case from opening a message box.
        backup_.OnError = [](int, const QString &) {};
        backup_.OnProgress = [&](const QString &, int, bool &continueRun) { continueRun = !c.stop; };
        EXPECT_FALSE(archive::BackupReplacing(backup_, {c.file}, path("old.bck")));
        EXPECT_EQ(ReadAll(path("old.bck")), old);
        EXPECT_EQ(leftOver(), QStringList{"old.bck"}) << "the new file is removed";
    }
}

// The error says, in Chinese, which folder refused the new archive and why.
TEST_F(ReplacingBackupTest, AFolderThatCannotBeWrittenIsCodeFourNamingTheFolder)
{
    WriteAll(path("books.gdb"), TextBytes(100));
    QList<int> errors;
    QStringList texts;
    backup_.OnError = [&](int code, const QString &text) {
        errors << code;
        texts << text;
    };
    // The folder is not created on the way: a backup into a missing folder fails, and the message
    // names the folder, not x.bck.
    EXPECT_FALSE(archive::BackupReplacing(backup_, {path("books.gdb")}, path("no/such/folder/x.bck")));
    EXPECT_EQ(errors, QList<int>{archive::kErrorCannotWriteArchive});
    EXPECT_EQ(texts, QStringList{"无法写入文件夹 " + path("no/such/folder") + "：文件或文件夹不存在。"});
    // The handler's text and the failure kept in the object must tell the same story.
    EXPECT_EQ(archive::ArchiveFailureText(backup_.LastFailure()), texts.value(0));

    // A failure inside the run names the archive, not the unfinished file beside it.
    WriteAll(path("x.bck"), "older archive");
    // The folder can be written this time, so the run starts and fails on the size limit.
    backup_.SetMaxSize(16000);
    EXPECT_FALSE(archive::BackupReplacing(backup_, {path("books.gdb")}, path("x.bck")));
    EXPECT_EQ(backup_.LastFailure().path, path("x.bck"));
}

TEST_F(ReplacingBackupTest, AFolderWithoutTheRightToWriteSaysSo)
{
    // Permission bits do not hold root back, so the refusal could not be seen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into every folder";
    WriteAll(path("books.gdb"), TextBytes(100));
    ASSERT_TRUE(QDir().mkpath(path("locked")));
    // Read and execute let the folder be listed and entered, but no file can be created in it.
    ASSERT_TRUE(QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QStringList texts;
    backup_.OnError = [&](int, const QString &text) { texts << text; };
    EXPECT_FALSE(archive::BackupReplacing(backup_, {path("books.gdb")}, path("locked/x.bck")));
    ASSERT_EQ(texts.size(), 1);
    // Only the start is compared, since the message goes on with details of the folder.
    EXPECT_TRUE(texts[0].startsWith("无法写入文件夹 " + path("locked") + "：没有权限（文件夹 " + path("locked")))
        << texts[0].toStdString();
    // Deleting files in a folder needs the right to write there, so it is given back before the
    // scratch folder is cleaned up.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace replacing_backup_test
