/*
 * Runs backups split over several volume files and checks where a volume ends, which disks are
 * asked for and what a stopped run leaves behind. The tests set a maximum size on backup_, call
 * Backup and look at the volume files; some go on to Restore and compare the result with the
 * sources. The handler set by askForDisks notes the disk numbers in disks_ and can refuse one. It
 * stays set from one run to the next, so the list is cleared before disks are counted again.
 */
#include "archive_test_support.h"

#include "platform/archive/archive_format.h"
#include "platform/ui/scripted_prompter.h"

#include <QFile>

namespace volume_test {

using namespace kalvo;
using namespace kalvo::archive;
using namespace kalvo::test;

class VolumeTest : public ArchiveTest
{
protected:
    QString volume(int number) const { return VolumeFileName(path("a.bck"), number); }
    QList<int> disks_;

    // The first question is for disk 2, so the default cancelAt of 0 refuses nothing, while 2
    // stops the run at the second volume.
    void askForDisks(int cancelAt = 0)
    {
        backup_.OnNeedDisk = [this, cancelAt](quint16 disk, bool &continueRun) {
            disks_ << disk;
            if (disk == cancelAt)
                continueRun = false;
        };
    }
};

TEST_F(VolumeTest, RoundTripsOverSmallVolumesWithAnyThreadCount)
{
    const QStringList sources = {file("src/a.bin", RandomBytes(100000, 7)), file("src/b.txt", TextBytes(400000)),
                                 file("src/c.bin", RandomBytes(3 * kBlockSize, 8))};
    QList<QByteArray> single;
    // The one-thread pass comes first and its volumes become the reference: four threads must give
    // the same bytes, split at the same places.
    for (const int threads : {1, 4}) {
        disks_.clear();
        backup_.SetThreadCount(threads);
        backup_.SetMaxSize(kMinVolumeSize);
        askForDisks();
        ASSERT_TRUE(backup_.Backup(sources, path("a.bck")));
        // Volume 1 is opened without a question, so 9 questions mean 10 volumes.
        const int volumes = disks_.size() + 1;
        ASSERT_GE(volumes, 10);
        QList<QByteArray> written;
        for (int n = 1; n <= volumes; ++n)
            written << ReadAll(volume(n));
        EXPECT_FALSE(QFile::exists(volume(volumes + 1)));
        if (single.isEmpty())
            single = written;
        EXPECT_EQ(written, single) << threads;
        EXPECT_TRUE(written[0].endsWith(Text(ContinuationName(2))));
        // The length is given because the literal holds a NUL, which would otherwise end the array
        // after EC2.
        EXPECT_TRUE(written[1].startsWith(QByteArray("EC2\0", 4)));

        disks_.clear();
        ASSERT_TRUE(backup_.Restore(path("a.bck"), path("out")));
        EXPECT_EQ(disks_.size(), volumes - 1);
        for (const QString &source : sources)
            EXPECT_EQ(ReadAll(path("out/") + QFileInfo(source).fileName()), ReadAll(source));
    }
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(VolumeTest, FloppyVolumeEndsBeforeTheThreshold)
{
    const QString source = file("big.bin", RandomBytes(100 * kBlockSize, 9));
    backup_.SetMaxSize(1440000);
    askForDisks();
    ASSERT_TRUE(backup_.Backup({source}, path("a.bck")));
    EXPECT_EQ(disks_, QList<int>{2});
    const QByteArray first = ReadAll(volume(1));
    // Header, entry head, raw blocks of 16388 bytes, terminator, continuation.
    const qint64 head = 12 + 4 + source.toUtf8().size() + 4 + 4;
    // Rounds up, since a block is still begun while the volume is shorter than 1423516 bytes. With
    // a head of 60 bytes, (1423456 + 16387) / 16388 gives 87 blocks: the last begins at 1409428
    // and ends at 1425816, past the threshold but under the maximum of 1440000.
    const qint64 blocks = (1423516 - head + 16387) / 16388;
    EXPECT_EQ(first.size(), head + blocks * 16388 + 4 + 16);
    EXPECT_LT(head + (blocks - 1) * 16388, 1423516);
    EXPECT_TRUE(first.endsWith(Int32(0) + Text("NEXT:DISK002")));
}

TEST_F(VolumeTest, RestoreAsksForEachDiskEvenWhenItIsThere)
{
    const QString source = file("src/a.bin", RandomBytes(2 * kBlockSize, 7));
    backup_.SetMaxSize(kMinVolumeSize);
    askForDisks();
    ASSERT_TRUE(backup_.Backup({source}, path("a.bck")));
    // Two blocks make three volumes, because at the minimum size the first volume has no room for
    // a block.
    ASSERT_TRUE(QFile::exists(volume(3)));
    ASSERT_FALSE(QFile::exists(volume(4)));

    backup_.OnNeedDisk = nullptr;
    ui::ScriptedPrompter prompter;
    const ui::ScopedPrompter scoped(prompter);
    prompter.queueAnswer(ui::Button::Ok);
    prompter.queueAnswer(ui::Button::Ok);
    ASSERT_TRUE(backup_.Restore(path("a.bck"), path("out")));
    EXPECT_EQ(prompter.texts(),
              (QStringList{"请插入第2张磁盘，然后按“确定”继续。", "请插入第3张磁盘，然后按“确定”继续。"}));
    EXPECT_EQ(ReadAll(path("out/a.bin")), ReadAll(source));

    // Unanswered, the question stops the run: no person is there to insert a disk.
    prompter.clear();
    EXPECT_FALSE(backup_.Restore(path("a.bck"), path("out2")));
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_FALSE(QFile::exists(path("out2/a.bin")));
    // A run stopped at a disk question reports no error.
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(VolumeTest, CancelledDiskLeavesTheFirstVolumeEndingWithContinuation)
{
    backup_.SetMaxSize(40000);
    askForDisks(2);
    EXPECT_FALSE(backup_.Backup({file("a.bin", RandomBytes(100000, 3))}, path("a.bck")));
    EXPECT_EQ(disks_, QList<int>{2});
    // The continuation is written before disk 2 is asked for, so it is there even though the
    // answer was no.
    EXPECT_TRUE(ReadAll(volume(1)).endsWith(Text("NEXT:DISK002")));
    EXPECT_FALSE(QFile::exists(volume(2)));
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(VolumeTest, RefusesVolumesTooSmallOrTooMany)
{
    const QString source = file("a.bin", RandomBytes(kBlockSize, 3).repeated(999));
    for (const qint32 size : {-1, 100, int(kMinVolumeSize) - 1}) {
        errors_.clear();
        backup_.SetMaxSize(size);
        EXPECT_FALSE(backup_.Backup({source}, path("a.bck"))) << size;
        EXPECT_EQ(errors_, QList<int>{kErrorCannotWriteArchive}) << size;
    }
    // The first volume holds no block at this size, each further one a block:
    // the 999th block would need volume 1000.
    errors_.clear();
    backup_.SetMaxSize(kMinVolumeSize);
    askForDisks();
    EXPECT_FALSE(backup_.Backup({source}, path("a.bck")));
    EXPECT_EQ(errors_, QList<int>{kErrorCannotWriteArchive});
    // Block n goes to volume n + 1, so disks 2 to 999 are asked for, 998 in all, and the run fails
    // before it asks for disk 1000.
    EXPECT_EQ(disks_.size(), 998);
    EXPECT_TRUE(QFile::exists(volume(999)));
}

} // namespace volume_test
