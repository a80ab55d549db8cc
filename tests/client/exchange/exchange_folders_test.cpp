/*
 * Builds small folders in temporary directories and checks which files count as staged for an
 * exchange, where the out and in folders lie, and that a data folder can be locked by one holder
 * at a time. The clean-up and the package listing run over the same prepared folder, so the three
 * files that one deletes must be exactly those the other lists. The lock test needs a scripted
 * prompter, because a refused lock tells the user.
 */
#include "client/exchange/exchange_folders.h"
#include "client/exchange/exchange_lock.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/client/exchange/folder_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace exchange_folders_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

void Write(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

using kalvo::test::FolderNames;

class ExchangeFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        folder_ = root_.filePath(u"outtemp"_s);
        outside_ = root_.filePath(u"outside.db"_s);
        ASSERT_TRUE(QDir().mkpath(folder_ + u"/sub"_s));
        for (const char *name : {"customer.db", "MAINCHECK.DB", ".hidden", "a.bck", "B.BCK", "c.bck.old"})
            Write(QDir(folder_).filePath(QString::fromLatin1(name)));
        Write(folder_ + u"/sub/inner.db"_s);
        Write(outside_);
        // The link points to a file outside the folder, so a clean-up that followed it would
        // delete outside.db.
        ASSERT_TRUE(QFile::link(outside_, QDir(folder_).filePath(u"link.db"_s)));
    }

    QTemporaryDir root_;
    QString folder_;
    QString outside_;
};

TEST_F(ExchangeFolderTest, TheCleanUpDeletesOnlyStagedRegularFiles)
{
    client::EmptyExchangeFolder(folder_);

    // Archives stay whatever the case of their extension, and so does c.bck.old, where .bck is not
    // at the end. The link and the subfolder stay as well.
    EXPECT_EQ(FolderNames(folder_), (QStringList{"B.BCK", "a.bck", "c.bck.old", "link.db", "sub"}));
    EXPECT_TRUE(QFileInfo::exists(folder_ + u"/sub/inner.db"_s));
    EXPECT_TRUE(QFileInfo::exists(outside_));
}

TEST_F(ExchangeFolderTest, ThePackageListsTheSameFilesTheCleanUpDeletes)
{
    EXPECT_EQ(client::StagedFiles(folder_),
              (QStringList{folder_ + "/.hidden", folder_ + "/MAINCHECK.DB", folder_ + "/customer.db"}));
}

TEST(ExchangeFoldersTest, TheyLieBesideTheDataFolderAndAreMadeWhenMissing)
{
    QTemporaryDir root;
    const QString data = root.filePath(u"data"_s);

    EXPECT_EQ(client::ExchangeOutFolder(data), root.filePath(u"outtemp"_s));
    EXPECT_EQ(client::ExchangeInFolder(data), root.filePath(u"intemp"_s));
    EXPECT_TRUE(QFileInfo(root.filePath(u"intemp"_s)).isDir());
}

TEST(ExchangeLockTest, ASecondRunIsToldTheSetIsBusy)
{
    QTemporaryDir data;
    ui::ScriptedPrompter prompter;
    ui::ScopedPrompter scoped(prompter);
    {
        client::ExchangeLock first(data.path());
        client::ExchangeLock second(data.path());
        ASSERT_TRUE(first.take());
        EXPECT_FALSE(second.take());
    }
    // Both locks went out of scope above, which frees the folder for a third. The single message
    // expected next is that of the second lock.
    EXPECT_TRUE(client::ExchangeLock(data.path()).take());
    EXPECT_EQ(prompter.texts(), QStringList{client::kExchangeBusy});
}

} // namespace exchange_folders_test
