/*
 * Runs TBackupFile from end to end: real files in a scratch folder are backed up, the archive is
 * read back as raw bytes or through Entries, and it is restored to another folder for comparison.
 * The tests set options and event handlers on the fixture's one backup_ object, so a setting made
 * in a loop or an earlier step stays in force until it is changed. Failures are checked by the
 * codes in errors_, by LastFailure or by a caught ArchiveError, along with what is left on disk.
 */
#include "archive_test_support.h"

#include "platform/archive/archive_format.h"
#include "platform/archive/dos_time.h"
#include "platform/archive/file_selection.h"
#include "platform/ui/scripted_prompter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup_file_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace kalvo::archive;
using namespace kalvo::test;

class BackupFileTest : public ArchiveTest
{
protected:
    // Files of every kind of size, with odd-second dates.
    QStringList sampleFiles()
    {
        // The sizes sit at the edges of the block cutting: no data at all, exactly one block,
        // exactly two, 22 full blocks plus 9553 bytes (370001 in all), and 5 bytes.
        const QList<QPair<QString, QByteArray>> files = {
            {"src/empty.txt", {}},
            {"src/one-block.bin", RandomBytes(kBlockSize, 2)},
            {"src/two-blocks.txt", TextBytes(2 * kBlockSize)},
            {"src/sub/超级用户.gdb", TextBytes(300000) + RandomBytes(70001, 3)},
            {"src/tail.bin", RandomBytes(5, 4)},
        };
        QStringList paths;
        std::time_t date = LocalTime(2024, 3, 31, 12, 0, 1);
        for (const auto &[name, bytes] : files) {
            paths << file(name, bytes);
            // A day and one second are added before the date is used, so the files get the seconds
            // 2, 3, 4, 5 and 6, which covers both even and odd ones.
            SetModified(paths.last(), date += 86401);
        }
        return paths;
    }

    void expectRestored(const QStringList &sources, const QString &folder)
    {
        for (const QString &source : sources) {
            const QString restored = folder + u'/' + QFileInfo(source).fileName();
            EXPECT_EQ(ReadAll(restored), ReadAll(source)) << restored.toStdString();
            // DOS dates count in steps of two seconds, so an odd second is rounded down: a file of
            // 12:00:03 comes back as 12:00:02.
            EXPECT_EQ(Modified(restored), Modified(source) / 2 * 2) << restored.toStdString();
        }
    }
};

// For each level the archive made by one thread is the reference, and the one made by three
// threads must match it byte for byte. The order in which workers finish must therefore never
// reach the file.
TEST_F(BackupFileTest, RoundTripsAtEveryLevelAndThreadCount)
{
    const QStringList sources = sampleFiles();
    for (const TCompressionLevel level : {TCompressionLevel::clFastest, TCompressionLevel::clNone,
                                          TCompressionLevel::clDefault, TCompressionLevel::clMax}) {
        // Declared inside the level loop because archives of different levels may differ; it is
        // empty again when the next level starts.
        QByteArray single;
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "level " << int(level) << ", threads " << threads);
            backup_.SetCompressionLevel(level);
            backup_.SetThreadCount(threads);
            ASSERT_TRUE(backup_.Backup(sources, path("a.bck")));
            const QString out = path(u"out-%1-%2"_s.arg(int(level)).arg(threads));
            ASSERT_TRUE(backup_.Restore(path("a.bck"), out));
            expectRestored(sources, out);
            if (single.isEmpty())
                single = ReadAll(path("a.bck"));
            else
                EXPECT_EQ(ReadAll(path("a.bck")), single);
        }
    }
    // This is the archive of the last pass, level clMax with three threads, since each pass writes
    // over a.bck.
    const QList<EntryView> entries = Entries(ReadAll(path("a.bck")));
    ASSERT_EQ(entries.size(), sources.size());
    // The stored name is the absolute path with backslashes: /tmp/x/src/empty.txt becomes
    // \tmp\x\src\empty.txt.
    EXPECT_EQ(entries[0].name, "\\" + dir_.path().mid(1).replace('/', '\\').toLatin1() + "\\src\\empty.txt");
    EXPECT_TRUE(entries[0].lengths.isEmpty());
    // A file of exactly two blocks must not be followed by an empty third one.
    EXPECT_EQ(entries[2].sourceSizes, (QList<qint32>{kBlockSize, kBlockSize}));
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(BackupFileTest, CutsFilesIntoBlocksOf16384Bytes)
{
    ASSERT_TRUE(backup_.Backup({file("f.txt", TextBytes(40000))}, path("a.bck")));
    const QList<EntryView> entries = Entries(ReadAll(path("a.bck")));
    ASSERT_EQ(entries.size(), 1);
    // 40000 less two full blocks of 16384 leaves 7232. The sizes are written out as numbers, so a
    // changed kBlockSize fails here.
    EXPECT_EQ(entries[0].sourceSizes, (QList<qint32>{16384, 16384, 7232}));
}

TEST_F(BackupFileTest, EmptyListWritesHeaderAndEnd)
{
    ASSERT_TRUE(backup_.Backup({}, path("a.bck")));
    // The first twelve bytes are the header, with an empty title and a file count of 0; the last
    // four are the end entry, a name of length 0.
    EXPECT_EQ(ReadAll(path("a.bck")), Int32(0) + Int32(0) + Int32(0) + Int32(0));
}

// The handler stops the run at the fifth block of a file of 41 blocks. Several threads may have
// compressed further blocks by then, but none of them may be reported or written.
TEST_F(BackupFileTest, ThreadedRunsStopAtTheSameBlock)
{
    const QString source = file("big.bin", TextBytes(40 * kBlockSize + 5));
    QByteArray stopped;
    for (const int threads : {1, 4}) {
        backup_.SetThreadCount(threads);
        int blocks = 0;
        backup_.OnProgress = [&](const QString &name, int, bool &continueRun) {
            // Calls with an empty name mark the start and the end of the run, so they are not
            // counted as blocks.
            if (!name.isEmpty() && ++blocks == 5)
                continueRun = false;
        };
        EXPECT_FALSE(backup_.Backup({source}, path("a.bck")));
        EXPECT_EQ(blocks, 5);
        if (stopped.isEmpty())
            stopped = ReadAll(path("a.bck"));
        EXPECT_EQ(ReadAll(path("a.bck")), stopped) << threads;
    }
    // The handler holds a reference to blocks, which ended with the loop, so it must be cleared
    // before the next backup.
    backup_.OnProgress = nullptr;
    ASSERT_TRUE(backup_.Backup({source}, path("full.bck")));
    // The stopped archive is the full one cut after five blocks, with the file's terminator.
    const QByteArray full = ReadAll(path("full.bck"));
    EXPECT_EQ(stopped.chopped(4) + Int32(0), stopped);
    EXPECT_TRUE(full.startsWith(stopped.chopped(4)));
    // The stopped archive's terminator stands where the full archive has the length of its sixth
    // block, index 5, so exactly five blocks were written.
    EXPECT_EQ(full.mid(stopped.size() - 4, 4), Int32(Entries(full)[0].lengths[5]));
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(BackupFileTest, ProgressRunsFromZeroToHundred)
{
    const QString source = file("f.bin", TextBytes(4 * kBlockSize));
    QList<int> percents;
    QStringList names;
    backup_.OnProgress = [&](const QString &name, int percent, bool &) {
        names << name;
        percents << percent;
    };
    ASSERT_TRUE(backup_.Backup({source}, path("a.bck")));
    // Four equal blocks give steps of 25. The leading 0 and the second 100 come from the calls
    // with an empty name that open and close the run.
    EXPECT_EQ(percents, (QList<int>{0, 25, 50, 75, 100, 100}));
    EXPECT_EQ(names, (QStringList{"", source, source, source, source, ""}));
}

TEST_F(BackupFileTest, SelectsSubfoldersFirstAndSkipsHiddenFoldersLinksAndSpecialFiles)
{
    for (const char *name : {"d/a.txt", "d/.hidden.txt", "d/A.TXT", "d/sub/b.txt", "d/sub/c.dat", "d/.hsub/x.txt",
                             "d/sub2/d.txt", "d/d.bck"})
        file(name, "x");
    ASSERT_TRUE(QFile::link(path("d/sub"), path("d/link")));
    // Opening a FIFO for reading waits for a writer, so a backup that picked it up could hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("d/fifo")).constData(), 0600), 0);

    // With /s the matches in subfolders come before those of the folder itself. a.txt is named
    // twice but listed once, and A.TXT is left out because the pattern is case-sensitive.
    EXPECT_EQ(SelectFiles({path("d/*.txt") + " /s", path("d/a.txt")}, path("d/d.bck")),
              (QStringList{path("d/sub/b.txt"), path("d/sub2/d.txt"), path("d/.hidden.txt"), path("d/a.txt")}));
    // Spaces around the pattern and a capital /S are accepted. d.bck matches *.* too, but it is
    // the second argument, the archive being written, and must not back up itself.
    EXPECT_EQ(SelectFiles({"  " + path("d/*.*") + "   /S  "}, path("d/d.bck")),
              (QStringList{path("d/sub/b.txt"), path("d/sub/c.dat"), path("d/sub2/d.txt"), path("d/.hidden.txt"),
                           path("d/A.TXT"), path("d/a.txt")}));
    // A FIFO, a plain folder and a missing file are dropped without an error, which leaves the one
    // match of the wildcard.
    EXPECT_EQ(SelectFiles({path("d/?.txt"), path("d/fifo"), path("d/sub"), path("d/missing")}, QString()),
              (QStringList{path("d/a.txt")}));
    EXPECT_EQ(StoredName("/home/shop/数据.gdb"), "\\home\\shop\\数据.gdb");
}

TEST_F(BackupFileTest, FileListComesFirstAndIsNeverRestored)
{
    const QStringList sources = sampleFiles().mid(0, 2);
    backup_.SetSaveFileID(true);
    ASSERT_TRUE(backup_.Backup(sources, path("a.bck")));
    const QByteArray archive = ReadAll(path("a.bck"));
    EXPECT_EQ(archive.mid(8, 4), Int32(2)); // file count without the list
    const QList<EntryView> entries = Entries(archive);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, "FILE:LIST");

    QStringList restored;
    // The handler must not even be offered the list: it sees two names although the archive holds
    // three entries.
    backup_.OnRestoreFile = [&](QString &name, qint32, bool &) { restored << QFileInfo(name).fileName(); };
    ASSERT_TRUE(backup_.Restore(path("a.bck"), path("out")));
    EXPECT_EQ(restored, (QStringList{"empty.txt", "one-block.bin"}));
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), (QStringList{"empty.txt", "one-block.bin"}));
}

TEST_F(BackupFileTest, RestoreModesCompareDates)
{
    const std::time_t archived = LocalTime(2024, 6, 1, 10, 0, 0);
    const QString source = file("src/f.txt", "archived");
    SetModified(source, archived);
    ASSERT_TRUE(backup_.Backup({source}, path("a.bck")));

    enum Target { Missing, Older, Same, Newer };
    // rmNewer and rmExistingNewer agree on an older and on an equal target and part where the
    // target is missing: rmNewer creates it, rmExistingNewer does not.
    const struct {
        TRestoreMode mode;
        Target target;
        bool restored;
    } cases[] = {
        {TRestoreMode::rmAll, Newer, true},           {TRestoreMode::rmNoOverwrite, Missing, true},
        {TRestoreMode::rmNoOverwrite, Older, false},  {TRestoreMode::rmNewer, Missing, true},
        {TRestoreMode::rmNewer, Older, true},         {TRestoreMode::rmNewer, Same, false},
        {TRestoreMode::rmNewer, Newer, false},        {TRestoreMode::rmExisting, Missing, false},
        {TRestoreMode::rmExisting, Newer, true},      {TRestoreMode::rmExistingNewer, Missing, false},
        {TRestoreMode::rmExistingNewer, Older, true}, {TRestoreMode::rmExistingNewer, Same, false},
    };
    for (const auto &c : cases) {
        const QString target = path("out/f.txt");
        // Clears what the previous case left, or a Missing case would find a target.
        QFile::remove(target);
        if (c.target != Missing) {
            WriteAll(target, "current");
            // Same is one second later on purpose: 10:00:01 falls into the same two-second DOS
            // step as 10:00:00 and must count as equal. Two seconds is the smallest difference
            // that counts.
            SetModified(target, archived + (c.target == Older ? -2 : c.target == Newer ? 2 : 1));
        }
        backup_.SetRestoreMode(c.mode);
        // A file skipped because of the mode is no failure, so the run still answers true.
        EXPECT_TRUE(backup_.Restore(path("a.bck"), path("out")));
        // ReadAll gives an empty array for a file it cannot open, so an empty expectation stands
        // for a target that was not created.
        const QByteArray expected = c.restored ? "archived" : c.target == Missing ? "" : "current";
        EXPECT_EQ(ReadAll(target), expected) << int(c.mode) << " " << c.target;
    }
}

TEST_F(BackupFileTest, RestoreFileHandlerChoosesTheTarget)
{
    const QString source = file("src/f.txt", "data");
    SetModified(source, LocalTime(2024, 6, 1, 10, 0, 0));
    ASSERT_TRUE(backup_.Backup({source}, path("a.bck")));
    // The name arrives as the target worked out from the destination and is passed by reference.
    // What the handler puts there is used as it is, even outside the destination, and folders that
    // do not exist are created.
    backup_.OnRestoreFile = [&](QString &name, qint32 date, bool &) {
        EXPECT_EQ(name, path("out/f.txt"));
        EXPECT_EQ(date, DosDateTimeFromTime(LocalTime(2024, 6, 1, 10, 0, 0)));
        name = path("elsewhere/deep/g.txt");
    };
    QStringList restoredNames;
    backup_.OnFileRestored = [&](const QString &name, QFile &stream) {
        EXPECT_TRUE(stream.isOpen());
        restoredNames << name;
    };
    ASSERT_TRUE(backup_.Restore(path("a.bck"), path("out")));
    EXPECT_EQ(ReadAll(path("elsewhere/deep/g.txt")), "data");
    // The archived second is even, so no rounding enters and the dates can be compared directly.
    EXPECT_EQ(Modified(path("elsewhere/deep/g.txt")), LocalTime(2024, 6, 1, 10, 0, 0));
    EXPECT_EQ(restoredNames, QStringList{path("elsewhere/deep/g.txt")});
    EXPECT_FALSE(QFile::exists(path("out/f.txt")));
}

TEST_F(BackupFileTest, RestoreFullPathKeepsTheStoredFolders)
{
    const QString source = file("src/sub/f.txt", "data");
    ASSERT_TRUE(backup_.Backup({source}, path("a.bck")));
    backup_.SetRestoreFullPath(true);
    ASSERT_TRUE(backup_.Restore(path("a.bck"), path("out")));
    // source is absolute and starts with a slash, so the expected file is the whole original path
    // placed below out.
    EXPECT_EQ(ReadAll(path("out") + source), "data");
}

// A backup of the server's copy stores the copy's name alone; archives of
// either shape restore to the same file, with or without RestoreFullPath.
TEST_F(BackupFileTest, NamesOnlyStoreTheFileNameAndBothShapesRestore)
{
    const QString source = file("snapshot/7/common.gdb", "books");
    ASSERT_TRUE(backup_.Backup({source}, path("full.bck")));
    backup_.SetStoreNamesOnly(true);
    ASSERT_TRUE(backup_.Backup({source}, path("name.bck")));
    EXPECT_EQ(Entries(ReadAll(path("full.bck"))).first().name, StoredName(source).toUtf8());
    EXPECT_EQ(Entries(ReadAll(path("name.bck"))).first().name, "common.gdb");

    for (const char *archive : {"full.bck", "name.bck"}) {
        // Without this the file restored from full.bck would satisfy the check for name.bck.
        QDir(path("out")).removeRecursively();
        backup_.SetRestoreFullPath(false);
        ASSERT_TRUE(backup_.Restore(path(archive), path("out"))) << archive;
        EXPECT_EQ(ReadAll(path("out/common.gdb")), "books") << archive;
    }
    backup_.SetRestoreFullPath(true);
    ASSERT_TRUE(backup_.Restore(path("name.bck"), path("full")));
    EXPECT_EQ(ReadAll(path("full/common.gdb")), "books");

    WriteAll(path("name.bck"), "older archive");
    // Both sources would be stored as common.gdb, and the second would overwrite the first on
    // restore, so the backup is refused as a whole.
    EXPECT_FALSE(backup_.Backup({source, file("other/common.gdb", "other books")}, path("name.bck")));
    EXPECT_EQ(errors_, QList<int>{kErrorCannotWriteArchive});
    EXPECT_EQ(backup_.LastFailure().what, ArchiveFailure::What::NameTwice);
    EXPECT_EQ(ReadAll(path("name.bck")), "older archive") << "refused before the archive is written";
}

// An archive that does not exist gives a plain false, with no progress call, no error code and no
// exception, unlike one that exists but cannot be read.
TEST_F(BackupFileTest, MissingArchiveAnswersFalseWithoutEvents)
{
    int events = 0;
    backup_.OnProgress = [&](const QString &, int, bool &) { ++events; };
    EXPECT_FALSE(backup_.Restore(path("none.bck"), path("out")));
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(errors_.isEmpty());
}

// Root's archive to the service user: the failure names the archive, its owner and mode, and the user refused.
TEST_F(BackupFileTest, AnArchiveThisUserMayNotReadSaysWhoseItIs)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file; tests/cli/backup_users_test.sh shows this as another user";
    WriteAll(path("books.gdb"), TextBytes(100));
    ASSERT_TRUE(backup_.Backup({path("books.gdb")}, path("a.bck")));
    // An empty set of permissions is mode 0000, which shuts out the owner as well.
    ASSERT_TRUE(QFile::setPermissions(path("a.bck"), QFileDevice::Permissions()));
    const QString me = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    try {
        backup_.Restore(path("a.bck"), path("out"));
        ADD_FAILURE() << "an archive without a header read was restored";
    } catch (const ArchiveError &error) {
        EXPECT_EQ(ArchiveFailureText(error.failure()), "无法读取备份文件 " + path("a.bck") + "：没有权限（文件 " +
                                                           path("a.bck") + " 属于用户 " + me +
                                                           "，权限 0000；本程序以用户 " + me + " 运行）。");
    }
}

TEST_F(BackupFileTest, NamesOutsideGb2312FailBeforeTheArchiveIsWritten)
{
    // The old content acts as a witness: it would be gone if the archive were opened for writing
    // before the names were checked.
    WriteAll(path("a.bck"), "older archive");
    EXPECT_FALSE(backup_.Backup({file("한.txt", "x")}, path("a.bck")));
    EXPECT_EQ(errors_, QList<int>{kErrorCannotWriteArchive});
    EXPECT_EQ(ReadAll(path("a.bck")), "older archive");
}

TEST_F(BackupFileTest, ErrorsWithoutHandlerGoToAMessageBox)
{
    // The prompter must be declared before the scope that refers to it, so that it is destroyed
    // after it.
    ui::ScriptedPrompter prompter;
    const ui::ScopedPrompter scoped(prompter);
    backup_.OnError = nullptr;
    // With this limit even a one-byte file cannot be backed up, which gives a failure without any
    // damaged file.
    backup_.SetMaxSize(16000);
    EXPECT_FALSE(backup_.Backup({file("f.txt", "x")}, path("a.bck")));
    EXPECT_EQ(prompter.texts(), QStringList{"无法写入备份文件 " + path("a.bck") + "。"});
}

TEST_F(BackupFileTest, StreamsCarryArchives)
{
    const QStringList sources = sampleFiles();
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    backup_.SetBackupStream(&stream);
    // The special name sends the archive to the stream set before. The stream stays the caller's:
    // it is still open afterwards, and no file of that name appears.
    ASSERT_TRUE(backup_.Backup(sources, kStreamArchiveName));
    EXPECT_TRUE(stream.isOpen());
    EXPECT_FALSE(QFile::exists(kStreamArchiveName));

    // A second buffer over the same bytes starts reading at position 0, while the first one stands
    // at the end of what was written.
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    backup_.SetRestoreStream(&source);
    ASSERT_TRUE(backup_.Restore(kStreamArchiveName, path("out")));
    expectRestored(sources, path("out"));
}

} // namespace backup_file_test
