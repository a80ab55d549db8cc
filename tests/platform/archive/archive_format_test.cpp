/*
 * Checks the archive format from single blocks up to a complete small archive. Blocks are encoded
 * and decoded again, and streams made directly with zlib show what the decoder must refuse. The
 * remaining tests cover volume names, DOS dates and the progress percentage. Expected bytes are
 * spelled out where the layout on disk must not change. The date test depends on the time zone,
 * which a guard object sets for the whole process and puts back afterwards.
 */
#include "archive_test_support.h"

#include "platform/archive/archive_format.h"
#include "platform/archive/archive_writer.h"
#include "platform/archive/backup_run.h"
#include "platform/archive/block_codec.h"
#include "platform/archive/dos_time.h"

#include <QBuffer>
#include <cstdlib>
#include <zlib.h>

namespace archive_format_test {

using namespace kalvo;
using namespace kalvo::archive;
using namespace kalvo::test;

// Runs a test body in a time zone with summer time.
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const char *zone)
    {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char *old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone, and tzset makes it read TZ again.
        tzset();
    }
    // Restoring in the destructor also covers a failed ASSERT, which returns from the test early.
    ~TimeZoneGuard()
    {
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

// Calls zlib directly to make streams for the decoder tests, such as one with a preset dictionary
// or one longer than a block.
QByteArray ZlibStream(const QByteArray &source, const QByteArray &dictionary = {})
{
    z_stream stream{};
    deflateInit(&stream, 1);
    // The dictionary has to be set after deflateInit and before the first deflate call.
    if (!dictionary.isEmpty())
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(dictionary.constData()), dictionary.size());
    // deflateBound gives room for the worst case, so the single deflate call with Z_FINISH can
    // complete the stream.
    QByteArray out(deflateBound(&stream, source.size()), Qt::Uninitialized);
    // The cast drops const because zlib's input pointer is not const by default; deflate does not
    // write to its input.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.constData()));
    stream.avail_in = source.size();
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = out.size();
    deflate(&stream, Z_FINISH);
    out.truncate(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(ArchiveFormat, EmptyFileArchiveIsFortyBytes)
{
    const qint32 date = DosDateTimeFromTime(LocalTime(2024, 3, 31, 12, 0, 0));
    // The date is in the high half: (2024 - 1980) << 9 | 3 << 5 | 31 is 0x587F. The time is in the
    // low half: 12 << 11 is 0x6000. On disk the low byte comes first, hence 00 60 7f 58 below.
    EXPECT_EQ(date, 0x587F6000);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArchiveWriter writer(&buffer);
    ASSERT_TRUE(writer.open());
    // The calls follow the order of the fields on disk, and && stops at the first one that fails.
    ASSERT_TRUE(writer.writeHeader({}, 0, 1) && writer.writeEntryName("c:\\a.txt") && writer.writeDateAndMarker(date) &&
                writer.writeTerminator() && writer.writeEnd());
    const QByteArray expected = Int32(0) + Int32(0) + Int32(1) + Text("c:\\a.txt") + QByteArray::fromHex("00607f58") +
                                QByteArray("EC2\0", 4) + Int32(0) + Int32(0);
    EXPECT_EQ(buffer.data().size(), 40);
    EXPECT_EQ(buffer.data(), expected);
}

// The sign of the length tells the two forms apart: positive for a zlib stream, negative for raw
// bytes, with the magnitude giving the stored size. A full block that does not shrink is stored
// raw.
TEST(ArchiveFormat, BlocksAreZlibStreamsOrRaw)
{
    struct Case {
        const char *what;
        QByteArray source;
        int level;
        qint32 length; // 0: positive, checked against `bytes` or only its sign
        QByteArray bytes;
    };
    const QByteArray random = RandomBytes(kBlockSize);
    const Case cases[] = {
        {"hello at level 1", "hello", 1, 13, QByteArray::fromHex("7801cb48cdc9c90700062c0215")},
        {"incompressible full block", random, 1, -kBlockSize, random},
        {"incompressible full block at level 9", random, 9, -kBlockSize, random},
        {"full block at level 0", TextBytes(kBlockSize), 0, -kBlockSize, TextBytes(kBlockSize)},
        {"short block at level 0: stored zlib stream", TextBytes(100), 0, 111, {}},
        {"a few incompressible bytes", random.left(10), 1, 0, {}},
        {"text at the default level", TextBytes(kBlockSize), -1, 0, {}},
    };
    for (const Case &c : cases) {
        const EncodedBlock block = EncodeBlock(c.source, c.level);
        ASSERT_EQ(block.status, BlockStatus::Ok) << c.what;
        if (c.length == 0) {
            EXPECT_GT(block.length, 0) << c.what;
        } else {
            EXPECT_EQ(block.length, c.length) << c.what;
        }
        // The magnitude has to match the stored bytes, since a reader needs it to know how far the
        // block reaches.
        EXPECT_EQ(block.data.size(), std::abs(block.length)) << c.what;
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(block.data, c.bytes) << c.what;
        }
        const DecodedBlock decoded = DecodeBlock(block.length, block.data);
        EXPECT_EQ(decoded.status, BlockStatus::Ok) << c.what;
        EXPECT_EQ(decoded.data, c.source) << c.what;
    }
    // Ten random bytes grow when compressed and still become a zlib stream, because a short block
    // is not stored raw. The 100 bytes at level 0 likewise take 111: 2 of header, 5 for the stored
    // block and 4 of checksum.
    EXPECT_GT(EncodeBlock(random.left(10), 1).length, 10);
}

TEST(ArchiveFormat, DecodeAcceptsOnlyOneCompleteStreamOfABlock)
{
    const QByteArray text = TextBytes(1000);
    const QByteArray good = ZlibStream(text);
    // The XOR is sure to change the byte while the length stays the same, so only the content is
    // wrong.
    const QByteArray damaged = good.left(20) + char(good[20] ^ 0x55) + good.mid(21);
    const struct {
        const char *what;
        QByteArray data;
    } cases[] = {
        {"truncated stream", good.chopped(3)},
        {"trailing bytes", good + 'x'},
        {"damaged data", damaged},
        {"preset dictionary", ZlibStream(text, "2024-03-31")},
        {"more than a block of output", ZlibStream(QByteArray(kBlockSize + 1, 'a'))},
        {"not zlib at all", "hello, world"},
    };
    // The untouched stream must decode, or the refusals below would prove nothing about the
    // damage.
    EXPECT_EQ(DecodeBlock(good.size(), good).data, text);
    for (const auto &c : cases)
        EXPECT_EQ(DecodeBlock(c.data.size(), c.data).status, BlockStatus::Damaged) << c.what;
}

// The first volume keeps its name; later ones replace the last extension with three digits. A dot
// in a directory name is no extension, so /a.d/backup gets .012 appended.
TEST(ArchiveFormat, VolumeAndContinuationNames)
{
    EXPECT_EQ(VolumeFileName("/a/backup.bck", 1), "/a/backup.bck");
    EXPECT_EQ(VolumeFileName("/a/backup.bck", 2), "/a/backup.002");
    EXPECT_EQ(VolumeFileName("/a.d/backup", 12), "/a.d/backup.012");
    EXPECT_EQ(VolumeFileName("/a/x.tar.bck", 999), "/a/x.tar.999");
    EXPECT_EQ(ContinuationName(2), "NEXT:DISK002");
    EXPECT_EQ(ParseContinuation("NEXT:DISK002"), 2);
    EXPECT_EQ(ParseContinuation("NEXT:DISK999"), 999);
    // Parsing wants exact capitals and exactly three digits; signs and hex forms are refused.
    for (const char *bad : {"NEXT:DISK02", "NEXT:DISK0021", "NEXT:DISK0x2", "NEXT:DISK-12", "next:disk002"})
        EXPECT_EQ(ParseContinuation(bad), std::nullopt) << bad;
}

// A DOS time counts seconds in twos and has no mark for summer time, so the round trip is compared
// in DOS form rather than in seconds.
TEST(ArchiveFormat, DosDateTimesKeepLocalTimeToTheEvenSecond)
{
    const TimeZoneGuard zone("Europe/Berlin");
    // 2024-10-27: 02:30 comes twice (summer time, then winter time).
    const std::time_t summer = LocalTime(2024, 10, 27, 1, 30, 1) + 3600;
    // Both times read 02:30:01 on a local clock. They are reached by adding hours to the
    // unambiguous 01:30:01, as 02:30 itself could mean either.
    const std::time_t winter = summer + 3600;
    for (const std::time_t time : {summer, winter, LocalTime(2024, 3, 31, 3, 0, 0), LocalTime(2024, 3, 31, 12, 0, 1)}) {
        const qint32 dos = DosDateTimeFromTime(time);
        const std::optional<std::time_t> back = TimeFromDosDateTime(dos);
        ASSERT_TRUE(back);
        EXPECT_EQ(DosDateTimeFromTime(*back), dos);
        // The repeated hour may come back as the other one, 3600 seconds off, and an odd second
        // loses one more.
        EXPECT_LE(std::abs(*back - time), 3601);
    }
    EXPECT_EQ(DosDateTimeFromTime(summer), DosDateTimeFromTime(winter));
    // The low half holds 2 hours and 30 minutes; second 1 halves to 0 and adds nothing.
    EXPECT_EQ(DosDateTimeFromTime(summer) & 0xFFFF, (2 << 11) | (30 << 5));
    EXPECT_EQ(DosDateTimeFromTime(0), 0x00210000);   // before 1980: its first day
    EXPECT_EQ(TimeFromDosDateTime(0), std::nullopt); // month 0
}

// Halves go to the even number: 1 of 200 is 0.5 and gives 0, 3 of 200 is 1.5 and gives 2, 5 of 200
// is 2.5 and gives 2. Results stop at 100, and a total of zero or less counts as finished.
TEST(ArchiveFormat, PercentRoundsHalvesToEvenWithinBounds)
{
    const struct {
        qint64 processed, total;
        int percent;
    } cases[] = {{0, 10, 0}, {1, 200, 0},     {3, 200, 2}, {5, 200, 2},  {1, 3, 33},
                 {2, 3, 67}, {150, 100, 100}, {0, 0, 100}, {5, -1, 100}, {qint64(1) << 40, qint64(1) << 41, 50}};
    for (const auto &c : cases)
        EXPECT_EQ(Percent(c.processed, c.total), c.percent) << c.processed << "/" << c.total;
}

} // namespace archive_format_test
