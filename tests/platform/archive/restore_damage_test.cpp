/*
 * Feeds hand-built archives to Restore and checks that a damaged, hostile, stopped or oversized
 * one never harms the file already at the target. Block, Entry and Deflated make the pieces, which
 * the tests join into archives with one chosen defect. The fixture's restore puts a known file at
 * the target, runs the archive over it and turns the outcome into a short string. The tests then
 * compare that string, the target's content and the list of files in the destination.
 */
#include "archive_test_support.h"

#include "platform/archive/archive_format.h"
#include "platform/archive/block_codec.h"
#include "platform/archive/dos_time.h"
#include "platform/archive/restore_bound.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <limits>
#include <zlib.h>

namespace restore_damage_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace kalvo::archive;
using namespace kalvo::test;

// An empty title, a zero and a file count of 1. Int32 uses no global itself, so it can be called
// while this file's globals are being set up.
const QByteArray kHeader = Int32(0) + Int32(0) + Int32(1);
// The length is given because the marker ends in a zero byte, which a plain C string would lose.
const QByteArray kMarkerBytes("EC2\0", 4);
const QByteArray kPrecious = "precious database";

QByteArray Block(const QByteArray &source)
{
    const EncodedBlock block = EncodeBlock(source, 1);
    // The sign of the length field tells the kinds apart: positive for zlib data, negative for raw
    // bytes.
    return Int32(block.length) + block.data;
}

QByteArray Entry(const QByteArray &name)
{
    return Text(name) + Int32(DosDateTimeFromTime(LocalTime(2024, 6, 1, 10, 0, 0))) + kMarkerBytes;
}

// Calls zlib directly, so that the tests can make streams that are valid zlib but not allowed as a
// block.
QByteArray Deflated(const QByteArray &source, int dictionaryBytes = 0)
{
    z_stream stream{};
    deflateInit(&stream, 1);
    // The dictionary has to be set before the first deflate call. It is announced in the stream's
    // header, and inflate then asks for it instead of giving data.
    if (dictionaryBytes > 0)
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(source.constData()), dictionaryBytes);
    // deflateBound gives room for the worst case, so one deflate call with Z_FINISH completes the
    // stream.
    QByteArray out(deflateBound(&stream, source.size()), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.constData()));
    stream.avail_in = source.size();
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = out.size();
    deflate(&stream, Z_FINISH);
    out.truncate(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class RestoreDamageTest : public ArchiveTest
{
protected:
    RestoreDamageTest()
    {
        part1_ = TextBytes(kBlockSize);
        part2_ = RandomBytes(kBlockSize, 5);
        // Header, one file of two full blocks, the zero that ends the file and the zero that ends
        // the archive. The damage cases cut or copy parts of this layout.
        good_ = kHeader + Entry("c:\\data\\data.gdb") + Block(part1_) + Block(part2_) + Int32(0) + Int32(0);
    }

    // Restores `archive` over an existing target; answers the error codes or
    // the code of the failure that aborted the run ("aborted 3").
    QString restore(const QByteArray &archive)
    {
        // Renewed on each call, because a successful restore replaces it.
        WriteAll(path("out/data.gdb"), kPrecious);
        WriteAll(path("a.bck"), archive);
        errors_.clear();
        try {
            const bool ok = backup_.Restore(path("a.bck"), path("out"));
            QStringList codes;
            for (int code : errors_)
                codes << QString::number(code);
            // A run that is stopped without an error gives an empty string, as it answers false
            // and records no code.
            return ok ? u"ok"_s : codes.join(u',');
        } catch (const ArchiveError &error) {
            return u"aborted %1"_s.arg(error.code());
        }
    }

    // The files of the destination, hidden ones included.
    QStringList outFiles() const
    {
        // Hidden files and folders are listed too, so an unfinished file left behind would show
        // up.
        return QDir(path("out"))
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QByteArray part1_, part2_, good_;
};

TEST_F(RestoreDamageTest, DamagedArchiveLeavesTheTargetUntouched)
{
    const QByteArray entry = kHeader + Entry("c:\\data\\data.gdb");
    const QByteArray block1 = Block(part1_);
    const QByteArray compressed = Deflated(part1_);
    // One byte more than a block may hold: 16385 equal bytes shrink to a short stream, so the
    // excess appears only while inflating.
    const QByteArray big = Deflated(QByteArray(kBlockSize + 1, 'a'));
    const QByteArray dictionary = Deflated(part1_, 100);
    // Several cases hold a complete file and go wrong after its terminator, yet the old target
    // must survive: a file is put in place only once the entry after it has been read. The cut
    // inside a block keeps the second block's length field and 96 bytes of its data. The smallest
    // length has no positive counterpart in 32 bits, so it cannot simply be negated.
    const struct {
        const char *what;
        QByteArray archive;
        QString result;
    } cases[] = {
        {"ends inside a block", good_.left(entry.size() + block1.size() + 100), "1"},
        {"ends after the file's terminator", good_.chopped(4), "1"},
        {"short block before the last", entry + Block(part1_.left(100)) + Block(part2_) + Int32(0) + Int32(0), "1"},
        {"block longer than 16384",
         entry + Int32(kBlockSize + 1) + QByteArray(kBlockSize + 1, 'x') + Int32(0) + Int32(0), "1"},
        {"raw block longer than 16384",
         entry + Int32(-kBlockSize - 1) + QByteArray(kBlockSize + 1, 'x') + Int32(0) + Int32(0), "1"},
        {"smallest block length", entry + Int32(std::numeric_limits<qint32>::min()) + Int32(0) + Int32(0), "1"},
        {"huge block length", entry + Int32(std::numeric_limits<qint32>::max()) + Int32(0) + Int32(0), "1"},
        {"damaged zlib data",
         entry + Int32(compressed.size()) + compressed.left(30) + char(~compressed[30]) + compressed.mid(31) +
             Int32(0) + Int32(0),
         "1"},
        {"trailing bytes after the stream",
         entry + Int32(compressed.size() + 1) + compressed + 'x' + Int32(0) + Int32(0), "1"},
        {"more than a block of output", entry + Int32(big.size()) + big + Int32(0) + Int32(0), "1"},
        {"preset dictionary", entry + Int32(dictionary.size()) + dictionary + Int32(0) + Int32(0), "1"},
        {"wrong marker in the restored file",
         kHeader + Text("c:\\data.gdb") + Int32(0) + "EC3" + '\0' + block1 + Int32(0) + Int32(0), "1"},
        {"continuation to a volume that is not the next", entry + block1 + Int32(0) + Text("NEXT:DISK003"), "1"},
        {"continuation without digits", entry + block1 + Int32(0) + Text("NEXT:DISK0x2"), "1"},
        {"continuation before any file", kHeader + Text("NEXT:DISK002"), "1"},
        {"name longer than 4096 bytes", entry + block1 + Int32(0) + Int32(4097) + QByteArray(4097, 'a'), "1"},
        {"negative name length", entry + block1 + Int32(0) + Int32(-5), "1"},
        {"title longer than 65536 bytes", Int32(65537) + QByteArray(65537, 't') + good_.mid(4), "aborted 3"},
        {"negative title length", Int32(-1) + good_.mid(4), "aborted 3"},
        {"header cut short", good_.left(10), "aborted 3"},
        {"wrong marker in a skipped file", kHeader + Text("c:\\ignored.gdb") + Int32(0) + "EC2x" + Int32(0) + Int32(0),
         "aborted 5"},
    };
    // Declines the one name used by the last case, so its marker is met while skipping; there it
    // aborts the run with code 5 instead of being recorded as code 1.
    backup_.OnRestoreFile = [](QString &name, qint32, bool &doRestore) { doRestore = !name.endsWith("ignored.gdb"); };
    for (const int threads : {1, 3}) {
        backup_.SetThreadCount(threads);
        for (const auto &c : cases) {
            EXPECT_EQ(restore(c.archive), c.result) << c.what << ", threads " << threads;
            EXPECT_EQ(ReadAll(path("out/data.gdb")), kPrecious) << c.what;
            EXPECT_EQ(outFiles(), QStringList{"data.gdb"}) << c.what;
        }
        // The same object must still restore a good archive after all the failures before it.
        EXPECT_EQ(restore(good_), "ok");
        EXPECT_EQ(ReadAll(path("out/data.gdb")), part1_ + part2_);
    }
}

TEST_F(RestoreDamageTest, StoppedRestoreLeavesTheTargetUntouched)
{
    // Lets the opening call with its empty name pass and stops at the first call that names a
    // file.
    backup_.OnProgress = [](const QString &name, int, bool &continueRun) { continueRun = name.isEmpty(); };
    EXPECT_EQ(restore(good_), "");
    EXPECT_EQ(ReadAll(path("out/data.gdb")), kPrecious);
    EXPECT_EQ(outFiles(), QStringList{"data.gdb"});
}

TEST_F(RestoreDamageTest, TargetsStayInsideTheDestination)
{
    // Without full paths only the last part of the name counts, so dots in the folders do no harm,
    // but a last part that is empty, "." or ".." is refused. With full paths one such part
    // anywhere refuses the name. Both kinds of slash separate parts, and a drive or leading
    // backslashes are dropped.
    const struct {
        const char *stored;
        bool fullPath;
        QString result;
        const char *written; // under out/, when restored
    } cases[] = {
        {"c:\\data\\..", false, "1", nullptr},
        {"c:\\data\\.", false, "1", nullptr},
        {"c:\\data\\", false, "1", nullptr},
        {"c:\\a\\..\\..\\x.gdb", true, "1", nullptr},
        {"c:\\a\\.\\x.gdb", true, "1", nullptr},
        {"..\\..\\x.gdb", true, "1", nullptr},
        {"\\tmp\\a//x.gdb", true, "1", nullptr},
        {"c:\\a/../../x.gdb", false, "ok", "x.gdb"},
        {"\\\\server\\share\\x.gdb", true, "ok", "server/share/x.gdb"},
        {"\\home\\shop\\x.gdb", true, "ok", "home/shop/x.gdb"},
    };
    for (const auto &c : cases) {
        QDir(path("out")).removeRecursively();
        backup_.SetRestoreFullPath(c.fullPath);
        const QByteArray archive = kHeader + Entry(c.stored) + Block("data") + Int32(0) + Int32(0);
        EXPECT_EQ(restore(archive), c.result) << c.stored;
        if (c.written) {
            EXPECT_EQ(ReadAll(path("out/") + c.written), "data") << c.stored;
        }
        // This is where out/a/../../x.gdb would land, one level above the destination.
        EXPECT_FALSE(QFile::exists(path("x.gdb"))) << c.stored;
    }
    // No destination: the stored absolute paths are never written.
    WriteAll(path("a.bck"),
             kHeader + Entry(QFile::encodeName(path("abs.gdb")).replace('/', '\\')) + Block("x") + Int32(0) + Int32(0));
    errors_.clear();
    // RestoreFullPath is still on from the last case, so the whole stored path is in play and only
    // the missing destination holds it back.
    EXPECT_FALSE(backup_.Restore(path("a.bck"), QString()));
    EXPECT_EQ(errors_, QList<int>{kErrorCannotReadFile});
    EXPECT_FALSE(QFile::exists(path("abs.gdb")));
}

TEST_F(RestoreDamageTest, SymlinkTargetIsReplacedNotFollowed)
{
    WriteAll(path("outside.gdb"), "outside");
    QDir().mkpath(path("out"));
    // Done without the restore helper, which would write its known file through the link into
    // outside.gdb.
    WriteAll(path("a.bck"), good_);
    ASSERT_TRUE(QFile::link(path("outside.gdb"), path("out/data.gdb")));
    ASSERT_TRUE(backup_.Restore(path("a.bck"), path("out")));
    EXPECT_FALSE(QFileInfo(path("out/data.gdb")).isSymLink());
    EXPECT_EQ(ReadAll(path("out/data.gdb")), part1_ + part2_);
    EXPECT_EQ(ReadAll(path("outside.gdb")), "outside");
}

// A bomb of blocks that each inflate to 16384 zeros: a bound on the bytes
// written stops it with code 1, the file being written is discarded, and at
// no moment do the files written hold more than the bound.
TEST_F(RestoreDamageTest, RestoreStopsAtTheByteBound)
{
    const QByteArray zeros(kBlockSize, '\0');
    const qint64 firstSize = kBlockSize + 100;
    constexpr int kBombBlocks = 64;
    QByteArray bomb = kHeader + Entry("c:\\data\\first.db") + Block(zeros) + Block(zeros.left(100)) + Int32(0) +
                      Entry("c:\\data\\data.gdb");
    for (int i = 0; i < kBombBlocks; ++i)
        bomb += Block(zeros);
    bomb += Int32(0) + Int32(0);
    // 16484 bytes for first.db and 64 times 16384 for data.gdb make 1065060.
    const qint64 total = firstSize + kBombBlocks * kBlockSize;

    // 0 sets no bound, and a bound equal to the total still passes. One byte less fails at the
    // last block. 98405 has room for five blocks of data.gdb and not for the sixth, while the
    // finished first.db stays. 16483 is one byte too small for first.db itself, so that file is
    // discarded as well.
    const struct {
        qint64 bound;
        QString result;
        QStringList files;
    } cases[] = {
        {0, "ok", {"data.gdb", "first.db"}},        {total, "ok", {"data.gdb", "first.db"}},
        {total - 1, "1", {"data.gdb", "first.db"}}, {firstSize + 5 * kBlockSize + 1, "1", {"data.gdb", "first.db"}},
        {firstSize - 1, "1", {"data.gdb"}},
    };
    qint64 bound = 0;
    qint64 mostWritten = 0;
    backup_.OnProgress = [&](const QString &, int, bool &) {
        qint64 written = 0;
        // Measures the folder while the restore runs. Hidden files count, and data.gdb is left out
        // because it is the old target, not something this run wrote.
        for (const QFileInfo &file : QDir(path("out")).entryInfoList(QDir::Files | QDir::Hidden))
            if (file.fileName() != "data.gdb")
                written += file.size();
        mostWritten = std::max(mostWritten, written);
    };
    for (const int threads : {1, 3}) {
        backup_.SetThreadCount(threads);
        for (const auto &c : cases) {
            // The helper renews data.gdb alone; a first.db from the case before would spoil the
            // file list and the measured size.
            QFile::remove(path("out/first.db"));
            bound = c.bound;
            mostWritten = 0;
            backup_.SetMaxRestoreBytes(bound);
            EXPECT_EQ(restore(bomb), c.result) << bound << ", threads " << threads;
            // Damage gives code 1 too, so this flag is what tells a bound that was reached from a
            // broken archive.
            EXPECT_EQ(backup_.RestoreBoundReached(), c.result != "ok") << bound;
            EXPECT_EQ(outFiles(), c.files) << bound;
            const qsizetype kept = c.result == "ok" ? kBombBlocks * kBlockSize : kPrecious.size();
            EXPECT_EQ(ReadAll(path("out/data.gdb")).size(), kept) << bound;
            if (bound > 0) {
                EXPECT_LE(mostWritten, bound) << bound << ", threads " << threads;
            }
        }
    }
}

// 0 would mean no bound at all: a folder whose space cannot be read gets 1.
TEST(RestoreByteBoundTest, IsNeverNone)
{
    QTemporaryDir folder;
    EXPECT_GE(RestoreByteBound(folder.path()), 1);
    EXPECT_LE(RestoreByteBound(folder.path()), kRestoreMostBytes);
    // The folder does not exist, so its free space cannot be read; a bound of 1 stops a restore at
    // its first real block.
    EXPECT_EQ(RestoreByteBound(folder.filePath("no/such/folder")), 1);
}

} // namespace restore_damage_test
