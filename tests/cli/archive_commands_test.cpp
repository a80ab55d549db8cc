/*
 * Runs the archive subcommands inside the test process and checks their exit codes, their texts
 * and the files they leave. Each test writes its sources into the fixture's temporary folder,
 * packs or hand-builds an archive there, and then lists or unpacks it. Paths given to the commands
 * go through path(), so nothing is written beside the temporary folder. Tests share no files with
 * one another, but steps within a test build on the files of earlier steps.
 */
#include "tests/cli/cli_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace archive_commands_test {

using namespace kalvo;

using test::CliRun;

using test::RunCli;

class ArchiveCommandsTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }
    // Makes the folders on the way, so tests can name nested files directly. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void write(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened and an empty one both give an empty array, so a test about an
    // empty file has to check that it exists.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // GoogleTest makes a new fixture for each test, so each starts with an empty folder, which is
    // removed at the end.
    QTemporaryDir dir_;
};

TEST_F(ArchiveCommandsTest, PacksListsAndUnpacks)
{
    // One line is 12 + 1 + 10 + 1 = 24 bytes in UTF-8, so 5000 of them make the 120000 that the
    // listing must show.
    const QByteArray big = QByteArray("超级用户\t2024-12-31\n").repeated(5000);
    write("src/数据.gdb", big);
    write("src/sub/empty.txt", {});
    // The pattern and its "/s" are a single argument. With it the file in src/sub is packed as
    // well.
    const CliRun pack = RunCli({"archive", "pack", "--level", "9", path("a.bck"), path("src/*") + " /s"});
    EXPECT_EQ(pack.code, cli::kExitOk) << pack.err.toStdString();

    const CliRun list = RunCli({"archive", "list", path("a.bck")});
    EXPECT_EQ(list.code, cli::kExitOk);
    // Entries are listed under their full path with backslashes in place of slashes.
    const QString stored = path("src").replace(u'/', u'\\');
    EXPECT_EQ(list.out,
              stored + "\\sub\\empty.txt\t0\n" + stored + "\\数据.gdb\t" + QString::number(big.size()) + "\n");

    // Unpacking drops the stored folders: sub\empty.txt arrives as out/empty.txt.
    const CliRun unpack = RunCli({"archive", "unpack", path("a.bck"), path("out")});
    EXPECT_EQ(unpack.code, cli::kExitOk) << unpack.err.toStdString();
    EXPECT_EQ(read("out/数据.gdb"), big);
    EXPECT_TRUE(QFile::exists(path("out/empty.txt")));
}

// Each failure says in Chinese what failed and names the path concerned.
TEST_F(ArchiveCommandsTest, FailuresExitWithOneAndSayWhatFailedWhere)
{
    write("src/f.txt", "data");
    // Four bytes are enough to be refused as no archive; the table below expects the same text
    // from list and unpack.
    write("bad.bck", QByteArray("\x01\x00\x00\x00", 4));
    write("cut.bck", {});
    write("blocker", "a file where a folder is wanted");
    // Packs over the empty cut.bck written above, so replacing an existing file has to work too.
    ASSERT_EQ(RunCli({"archive", "pack", path("cut.bck"), path("src/f.txt")}).code, cli::kExitOk);
    // Losing its last 6 bytes leaves an archive that opens properly and fails only on reading to
    // its end. That keeps its message apart from the one for bad.bck.
    QFile::resize(path("cut.bck"), QFileInfo(path("cut.bck")).size() - 6);

    // The err text need only be a part of what is printed, so a case can leave out the usage or
    // the reason that follows.
    const struct {
        QStringList args;
        int code;
        QString err;
    } cases[] = {
        {{"archive", "list", path("bad.bck")},
         cli::kExitFailed,
         path("bad.bck") + " 不是备份文件，或者它的开头已损坏。"},
        {{"archive", "unpack", path("bad.bck"), path("out")},
         cli::kExitFailed,
         path("bad.bck") + " 不是备份文件，或者它的开头已损坏。"},
        {{"archive", "list", path("cut.bck")}, cli::kExitFailed, "备份文件 " + path("cut.bck") + " 已损坏，无法读完。"},
        {{"archive", "unpack", path("cut.bck"), path("out")},
         cli::kExitFailed,
         "备份文件 " + path("cut.bck") + " 已损坏，无法读完。"},
        {{"archive", "unpack", path("none.bck"), path("out")},
         cli::kExitFailed,
         "备份文件 " + path("none.bck") + " 不存在。"},
        // A folder that cannot be made is named as such, never as a file that cannot be read.
        {{"archive", "unpack", path("cut.bck"), path("blocker/out")},
         cli::kExitFailed,
         "无法建立文件夹 " + path("blocker/out") + "：路径中有一部分不是文件夹。"},
        {{"archive", "pack", path("blocker/b.bck"), path("src/f.txt")},
         cli::kExitFailed,
         "无法写入备份文件 " + path("blocker/b.bck") + "：路径中有一部分不是文件夹。"},
        {{"archive", "pack", "--level", "5", path("b.bck"), path("src/f.txt")}, cli::kExitUsage, "压缩级别 5 不对。"},
        {{"archive", "pack", path("b.bck")}, cli::kExitUsage, "要有备份文件名和至少一个要打包的文件。"},
        {{"archive", "unpack", path("cut.bck")}, cli::kExitUsage, "unpack 要有备份文件名和文件夹。"},
        {{"archive", "unpack", "--max-bytes", "0", path("cut.bck"), path("out")},
         cli::kExitUsage,
         "--max-bytes 要是正整数，0 不是。"},
        {{"archive", "unpack", "--max-bytes", "many", path("cut.bck"), path("out")},
         cli::kExitUsage,
         "--max-bytes 要是正整数，many 不是。"},
        {{"archive", "erase"}, cli::kExitUsage, "archive 后面要有 pack、list 或 unpack。"},
        {{"archive", "pack", path("b.bck"), path("src/f.txt"), path("nowhere/x.gdb")},
         cli::kExitFailed,
         "没有与 " + path("nowhere/x.gdb") + " 相符的文件。"},
        {{"archive", "pack", path("b.bck"), path("src/*.none")}, cli::kExitFailed, "没有与 " + path("src/*.none")},
    };
    for (const auto &c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        // Catches an English message that slipped through in place of the Chinese one.
        EXPECT_FALSE(run.err.contains("Cannot")) << run.err.toStdString();
    }
    // One of the refused packs named src/f.txt, which exists, beside a missing file; even then no
    // partial archive may remain. This must be checked before the next pack, which uses the same
    // name.
    EXPECT_FALSE(QFile::exists(path("b.bck"))); // a refused pack writes nothing
    // The Chinese name in the first test can be stored, this Korean one cannot, and the message
    // has to name the file.
    write("src/한.txt", "x");
    const CliRun korean = RunCli({"archive", "pack", path("b.bck"), path("src/한.txt")});
    EXPECT_EQ(korean.code, cli::kExitFailed);
    EXPECT_TRUE(korean.err.contains("文件名 " + path("src/한.txt") + " 不能存入备份文件")) << korean.err.toStdString();
}

// What holds books is the owner's alone: the archive, the files unpacked and
// the folders an unpacking makes.
TEST_F(ArchiveCommandsTest, ArchivesAndWhatTheyUnpackToAreTheOwnersAlone)
{
    // With 022 new files would normally be readable by everybody, so the strict modes below can
    // only come from the program. The mask belongs to the whole process, in which RunCli also
    // runs; it is put back before the first ASSERT can leave the test.
    const mode_t before = umask(022);
    write("src/common.gdb", "books");
    const CliRun pack = RunCli({"archive", "pack", path("a.bck"), path("src/common.gdb")});
    const CliRun unpack = RunCli({"archive", "unpack", path("a.bck"), path("restore/common")});
    umask(before);
    ASSERT_EQ(pack.code, cli::kExitOk) << pack.err.toStdString();
    ASSERT_EQ(unpack.code, cli::kExitOk) << unpack.err.toStdString();
    constexpr auto kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr auto kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;
    // Qt also reports the rights of the current user, which repeat the owner's here; they are
    // masked out so that the comparison sees owner, group and others only.
    const auto mode = [&](const char *name) {
        return QFile::permissions(path(name)) &
               ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    EXPECT_EQ(mode("a.bck"), kOwnerFile);
    EXPECT_EQ(mode("restore/common/common.gdb"), kOwnerFile);
    EXPECT_EQ(mode("restore/common"), kOwnerFolder);
    // The parent folder was made by the same unpacking and must be as closed as the one asked for.
    EXPECT_EQ(mode("restore"), kOwnerFolder);
}

// A small archive of a large file of zeros: unpacking it writes no more than
// the bound, says so, and keeps no part of the file it stopped in.
TEST_F(ArchiveCommandsTest, UnpackingStopsAtTheByteBound)
{
    // 4 << 20 is 4194304 bytes.
    const QByteArray zeros(4 << 20, '\0');
    write("src/small.txt", "small");
    write("src/zeros.gdb", zeros);
    ASSERT_EQ(RunCli({"archive", "pack", "--level", "9", path("bomb.bck"), path("src/*")}).code, cli::kExitOk);
    // At most 64 KiB for 4 MiB of content: the archive itself is far below the bound used next, so
    // only counting the unpacked bytes can trigger it.
    ASSERT_LT(QFileInfo(path("bomb.bck")).size(), 64 << 10);

    // small.txt takes 5 of the 1000000 bytes, and the 999995 left are too few for the zeros.
    const CliRun bounded = RunCli({"archive", "unpack", "--max-bytes", "1000000", path("bomb.bck"), path("out")});
    EXPECT_EQ(bounded.code, cli::kExitFailed);
    EXPECT_TRUE(bounded.err.contains("超过 1000000 字节的上限")) << bounded.err.toStdString();
    EXPECT_FALSE(bounded.err.contains("已损坏")) << "the bound is not told as damage";
    // The complete file stays. Hidden files are listed too, so a leftover under a dotted name
    // would also fail the test.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"small.txt"});

    // 4194304 + 5 is exactly the content of both files: reaching the bound is allowed, only
    // passing it is refused.
    const CliRun within =
        RunCli({"archive", "unpack", "--max-bytes", QString::number(zeros.size() + 5), path("bomb.bck"), path("out")});
    EXPECT_EQ(within.code, cli::kExitOk) << within.err.toStdString();
    EXPECT_EQ(read("out/zeros.gdb"), zeros);
    EXPECT_TRUE(RunCli({"--help"}).out.contains("unpack [--max-bytes N] ARCHIVE DIR"));
}

TEST_F(ArchiveCommandsTest, ADatabaseThatAServerHasOpenIsNotPacked)
{
    // No server runs here. A "-wal" file with content beside the database is enough for the pack
    // to be refused.
    write("data/common.gdb", "pages");
    write("data/common.gdb-wal", "committed moments ago");
    const CliRun live = RunCli({"archive", "pack", path("a.bck"), path("data/*.*")});
    EXPECT_EQ(live.code, cli::kExitFailed);
    EXPECT_TRUE(live.err.contains(path("data/common.gdb") + " 正由运行中的服务器打开")) << live.err.toStdString();
    EXPECT_TRUE(live.err.contains("kalvo-cli backup")) << "points to the backup through the server";
    EXPECT_FALSE(QFile::exists(path("a.bck")));
    QFile::resize(path("data/common.gdb-wal"), 0); // what a closed database leaves, if anything
    // The same command now succeeds with the "-wal" file still there, so its size decides and not
    // its presence.
    EXPECT_EQ(RunCli({"archive", "pack", path("a.bck"), path("data/*.*")}).code, cli::kExitOk);
}

TEST_F(ArchiveCommandsTest, ReadsFurtherVolumesFromBesideTheFirst)
{
    // Two volumes: a file entry cut after the header, its blocks in volume 2.
    const QByteArray header = QByteArray::fromHex("00000000"
                                                  "04000000"
                                                  "01000000");
    const QByteArray name = "c:\\v.txt";
    // The lengths are little-endian and must follow their texts: 08000000 is 8 for "c:\v.txt",
    // 0c000000 is 12 for "NEXT:DISK002". The explicit 4 keeps the zero byte of "EC2\0", at which a
    // plain C string would end.
    QByteArray first = header + QByteArray::fromHex("08000000") + name + QByteArray::fromHex("00607f58") +
                       QByteArray("EC2\0", 4) + QByteArray::fromHex("00000000") + QByteArray::fromHex("0c000000") +
                       "NEXT:DISK002";
    QByteArray second = QByteArray("EC2\0", 4) + QByteArray::fromHex("fcffffff") + "data" +
                        QByteArray::fromHex("00000000") + QByteArray::fromHex("00000000");
    // The second volume has the first one's base name with the volume's number as its extension.
    write("v.bck", first);
    write("v.002", second);
    const CliRun list = RunCli({"archive", "list", path("v.bck")});
    EXPECT_EQ(list.out, "c:\\v.txt\t4\n");
    EXPECT_EQ(RunCli({"archive", "unpack", path("v.bck"), path("out")}).code, cli::kExitOk);
    EXPECT_EQ(read("out/v.txt"), "data");

    // Without v.002 listing fails as well as unpacking, since both read on through the volumes.
    QFile::remove(path("v.002"));
    const CliRun missing = RunCli({"archive", "unpack", path("v.bck"), path("out2")});
    EXPECT_EQ(missing.code, cli::kExitFailed);
    EXPECT_TRUE(missing.err.contains("缺少分卷 " + path("v.002"))) << missing.err.toStdString();
    EXPECT_EQ(RunCli({"archive", "list", path("v.bck")}).code, cli::kExitFailed);
}

} // namespace archive_commands_test
