// The wire encoding: values and messages round-trip, stay readable by a
// standard CBOR decoder (Qt's), and bad input is refused without a crash or a
// large allocation.

#include "platform/remote/cbor_reader.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/packet_encoder.h"
#include "platform/remote/row_codec.h"
#include "platform/remote/value_codec.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDate>
#include <QThreadPool>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace Qt::StringLiterals;

namespace kalvo::remote {
namespace message_codec_test {

// Encodes one bare value, without a request or reply around it. The writer fills `bytes` by
// reference, so the bytes are handed back only after finish().
QByteArray Encoded(const QVariant &value)
{
    QByteArray bytes;
    CborWriter writer(bytes);
    WriteValue(writer, value);
    writer.finish();
    return bytes;
}

// `null` is what a CBOR null reads back as: the wire holds no column type for it, so the caller
// supplies the typed NULL. expectEnd() turns leftover bytes into an error, so a test cannot pass
// on a value that used up just part of its encoding.
QVariant Decoded(const QByteArray &bytes, const QVariant &null = QVariant())
{
    CborReader reader(bytes);
    QVariant value = ReadValue(reader, null);
    reader.expectEnd();
    return value;
}

QByteArray RequestBytes(const Request &request)
{
    QByteArray bytes;
    CborWriter writer(bytes);
    WriteRequest(writer, request);
    writer.finish();
    return bytes;
}

// `expected` differs from `value` where the encoding does not keep the exact C++ type: the int 42
// comes back as a qlonglong, the float 1.5f as a double, and an Integer NULL as whichever NULL the
// reader was given. `name` labels a failure through SCOPED_TRACE.
struct ValueCase {
    const char *name;
    QVariant value;
    QVariant expected; // what reads back
};

TEST(ValueCodecTest, ValuesRoundTripWithTheirTypes)
{
    const QVariant textNull = db::NullOf(db::ColumnType::Text);
    // The values sit at the edges of the encoding. The 300 characters of the long text take 900
    // bytes in UTF-8, so its length no longer fits one byte. The largest uint64 does not fit a
    // qlonglong and must stay a qulonglong, while 42 comes back signed.
    const QList<ValueCase> cases = {
        {"empty text", QString(""), QString("")},
        {"unicode text", u"超级用户 ünïcödé 😀"_s, u"超级用户 ünïcödé 😀"_s},
        {"long text", QString(300, u'字'), QString(300, u'字')},
        {"int64 max", QVariant::fromValue<qlonglong>(std::numeric_limits<qint64>::max()),
         QVariant::fromValue<qlonglong>(std::numeric_limits<qint64>::max())},
        {"int64 min", QVariant::fromValue<qlonglong>(std::numeric_limits<qint64>::min()),
         QVariant::fromValue<qlonglong>(std::numeric_limits<qint64>::min())},
        {"int", 42, QVariant::fromValue<qlonglong>(42)},
        {"uint64 max", QVariant::fromValue<qulonglong>(std::numeric_limits<quint64>::max()),
         QVariant::fromValue<qulonglong>(std::numeric_limits<quint64>::max())},
        {"0.1", 0.1, 0.1},
        {"a whole double stays a double", 3.0, 3.0},
        {"smallest denormal", std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min()},
        {"largest double", std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
        {"float", 1.5f, 1.5},
        {"true", true, true},
        {"blob with zeros", QByteArray("\0\1\2\xff", 4), QByteArray("\0\1\2\xff", 4)},
        {"date", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"date and time", QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15, 250), Qt::UTC),
         QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15, 250), Qt::UTC)},
        {"typed NULL", db::NullOf(db::ColumnType::Integer), textNull},
        {"invalid QVariant", QVariant(), textNull},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant back = Decoded(Encoded(c.value), textNull);
        // The type and nullness are compared on their own because QVariant's equality converts
        // between numeric types: an int 42 equals a qlonglong 42, so the last check alone would
        // miss a changed type.
        EXPECT_EQ(back.typeId(), c.expected.typeId());
        EXPECT_EQ(back.isNull(), c.expected.isNull());
        EXPECT_EQ(back, c.expected);
    }
}

TEST(ValueCodecTest, NullAndEmptyTextStayApart)
{
    const QVariant null = Decoded(Encoded(db::NullOf(db::ColumnType::Text)), db::NullOf(db::ColumnType::Text));
    // No typed NULL is passed here: had the empty text been written as a null, an invalid QVariant
    // would come back and both checks below would fail.
    const QVariant empty = Decoded(Encoded(QString("")));
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.typeId(), QMetaType::QString);
}

// EXPECT_EQ does not serve for two of these: a NaN is unequal even to itself, and -0.0 equals 0.0,
// so a lost sign would go unnoticed. Hence isnan and signbit.
TEST(ValueCodecTest, SpecialDoublesAreExact)
{
    EXPECT_TRUE(std::isnan(Decoded(Encoded(std::nan(""))).toDouble()));
    EXPECT_EQ(Decoded(Encoded(-std::numeric_limits<double>::infinity())).toDouble(),
              -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::signbit(Decoded(Encoded(-0.0)).toDouble()));
}

// Our bytes read the same in Qt's decoder, and Qt's encodings (shortest
// floats, non-shortest lengths) read the same here.
TEST(ValueCodecTest, AgreesWithAStandardDecoder)
{
    const QList<QPair<QVariant, QCborValue>> cases = {
        {QVariant::fromValue<qlonglong>(-1000000), QCborValue(qint64(-1000000))},
        {u"帐套"_s, QCborValue(u"帐套"_s)},
        {0.1, QCborValue(0.1)},
        {QByteArray("ab"), QCborValue(QByteArray("ab"))},
        {QVariant(), QCborValue(nullptr)},
    };
    // Each pair is checked in both directions: Qt reads our bytes, then we read Qt's. The null
    // pair works because Decoded() without a second argument turns a null into an invalid
    // QVariant, which is the value in the table.
    for (const auto &[value, cbor] : cases) {
        SCOPED_TRACE(cbor.toDiagnosticNotation().toStdString());
        EXPECT_EQ(QCborValue::fromCbor(Encoded(value)), cbor);
        EXPECT_EQ(Decoded(cbor.toCbor()), value);
    }
    // 1.5 and 0.25 have exact half and single precision forms, so widening them to a double loses
    // nothing and plain equality holds.
    EXPECT_EQ(Decoded(QCborValue(1.5).toCbor(QCborValue::UseFloat16)).toDouble(), 1.5);
    EXPECT_EQ(Decoded(QCborValue(0.25f).toCbor(QCborValue::UseFloat)).toDouble(), 0.25);
    // A 5 spelled with an eight-byte length, where one byte would do: the reader must accept the
    // longer form and still give a qlonglong.
    EXPECT_EQ(Decoded(QByteArray::fromHex("1b0000000000000005")), QVariant::fromValue<qlonglong>(5));
}

// All fields are compared for each kind, including those the kind does not use. These keep their
// defaults on both sides, so a field that strays into another kind's message shows up as well.
TEST(RequestCodecTest, EveryKindRoundTrips)
{
    Request call;
    call.id = 7;
    call.method = u"writeBaseinfo"_s;
    call.args = {u"商品"_s, QString(), u"a|b^c"_s};

    Request open;
    open.id = 8;
    open.kind = Request::Open;
    open.provider = 3;
    open.sql = u"SELECT * FROM goods WHERE name = '布'"_s;

    Request apply;
    // The largest id shows that ids travel as unsigned 64-bit numbers; a detour through a signed
    // type would break it.
    apply.id = std::numeric_limits<quint64>::max();
    apply.kind = Request::Apply;
    apply.provider = 2;
    apply.apply.table = u"goods"_s;
    apply.apply.keyColumn = u"id"_s;
    // One change of each sort: the update sets one field to an empty text and another to NULL, the
    // insert has no key, and the delete has a text key and no values.
    apply.apply.changes = {
        {ApplyChange::Update, QVariant::fromValue<qlonglong>(5), {{u"name"_s, u""_s}, {u"memo"_s, QVariant()}}},
        {ApplyChange::Insert, QVariant(), {{u"price"_s, 2.5}}},
        {ApplyChange::Delete, u"k1"_s, {}},
    };

    for (const Request &request : {call, open, apply}) {
        const QByteArray bytes = RequestBytes(request);
        EXPECT_TRUE(QCborValue::fromCbor(bytes).isMap());
        const Request back = ReadRequest(bytes);
        EXPECT_EQ(back.id, request.id);
        EXPECT_EQ(back.kind, request.kind);
        EXPECT_EQ(back.method, request.method);
        // Qt treats a null QString and an empty one as equal, so this does not tell whether the
        // QString() argument came back null or empty.
        EXPECT_EQ(back.args, request.args);
        EXPECT_EQ(back.provider, request.provider);
        EXPECT_EQ(back.sql, request.sql);
        EXPECT_EQ(back.apply, request.apply);
    }
}

TEST(RequestCodecTest, ApplyKeepsNullApartFromEmptyText)
{
    Request request;
    request.id = 1;
    request.kind = Request::Apply;
    request.provider = 1;
    request.apply = {u"t"_s, u"id"_s, {{ApplyChange::Update, 1, {{u"a"_s, QVariant()}, {u"b"_s, QString("")}}}}};
    // The values are picked by index, so this also relies on the fields of a change keeping their
    // order: "a" first, then "b".
    const auto values = ReadRequest(RequestBytes(request)).apply.changes.first().values;
    EXPECT_TRUE(values[0].second.isNull());
    EXPECT_FALSE(values[1].second.isNull());
}

// Encodes with Qt instead of WriteRequest(), so a test can build maps with missing keys, foreign
// keys or values of the wrong type.
QByteArray Cbor(const QCborMap &map)
{
    return QCborValue(map).toCbor();
}

// An empty `reason` matches whatever the error says, since each string contains the empty one.
// `requestId` is nonzero where the id was read before the fault was met, so that a refusal can
// still be matched to its request.
struct BadRequest {
    const char *name;
    QByteArray bytes;
    const char *reason; // part of the ProtocolError's reason
    quint64 requestId;  // the id the server can still answer, or 0
};

TEST(RequestCodecTest, MalformedAndWrongRequestsAreRefused)
{
    // A valid request that the cases below copy and spoil in one place each, so a refusal can be
    // traced to that one change. Changing a copy leaves `call` itself intact.
    const QCborMap call{{u"id"_s, 5}, {u"kind"_s, u"call"_s}, {u"method"_s, u"getzt"_s}, {u"args"_s, QCborArray{}}};
    QCborMap unknownKind = call;
    unknownKind[u"kind"_s] = u"format disk"_s;
    QCborMap numberArgs = call;
    numberArgs[u"args"_s] = QCborArray{1, 2};
    QCborMap noMethod = call;
    noMethod.remove(u"method"_s);
    QCborMap extraKey = call;
    extraKey[u"sql"_s] = u"x"_s;
    QCborMap unknownKey = call;
    unknownKey[u"colour"_s] = 1;
    const QCborMap provider4{{u"id"_s, 6}, {u"kind"_s, u"open"_s}, {u"provider"_s, 4}, {u"sql"_s, u"x"_s}};
    QCborMap negativeId = call;
    negativeId[u"id"_s] = -1;

    // The ids follow from the order of reading. In the truncated call the id stands ahead of the
    // cut, so 5 is still known; with a negative id the id itself is what fails, so 0 remains. The
    // messages with huge claimed lengths must be refused by comparing the claim with the message's
    // size, before anything is allocated for it.
    const QList<BadRequest> cases = {
        {"not CBOR at all", QByteArray("\xff\xfe\xfd", 3), "", 0},
        {"an array, not a map", QCborValue(QCborArray{1, 2}).toCbor(), "expected a map", 0},
        {"truncated", Cbor(call).chopped(1), "ends inside", 5},
        {"trailing bytes", Cbor(call) + QByteArray(1, '\0'), "after the message", 5},
        {"indefinite-length map", QByteArray::fromHex("bf626964"), "indefinite", 0},
        {"array claiming 2^64-1 items",
         QByteArray::fromHex("a2626964056461726773"
                             "9bffffffffffffffff"),
         "longer than the message", 5},
        {"key claiming 4 GiB",
         QByteArray::fromHex("a262696405"
                             "7affffffff41"),
         "longer than the message", 5},
        {"unknown kind", Cbor(unknownKind), "unknown request kind", 5},
        {"arguments that are not texts", Cbor(numberArgs), "expected a text", 5},
        {"missing method", Cbor(noMethod), "lacks keys", 5},
        {"key of another kind", Cbor(extraKey), "lacks keys", 5},
        {"unknown key", Cbor(unknownKey), "unknown key", 5},
        {"provider 4", Cbor(provider4), "provider 4", 6},
        {"negative id", Cbor(negativeId), "unsigned", 0},
    };
    for (const BadRequest &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadRequest(c.bytes);
            // Reached only when ReadRequest() returned, which is the failure here. Another
            // exception type is not caught below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ProtocolError &e) {
            EXPECT_TRUE(e.reason().contains(QLatin1String(c.reason))) << e.reason().toStdString();
            EXPECT_EQ(e.requestId(), c.requestId);
        }
    }
}

// Damaged copies of valid messages (bytes changed, cut short) read as
// something or throw ProtocolError; nothing else may happen.
TEST(RequestCodecTest, DamagedMessagesAreReadOrRefused)
{
    Request apply;
    apply.id = 3;
    apply.kind = Request::Apply;
    apply.provider = 1;
    apply.apply = {u"goods"_s,
                   u"id"_s,
                   {{ApplyChange::Update, 5, {{u"name"_s, u"布"_s}, {u"p"_s, 2.5}}},
                    {ApplyChange::Insert, QVariant(), {{u"d"_s, QDate(2024, 1, 2)}}}}};
    // The second row has a NULL in the text column and an integer in the float column, so the
    // damaged bytes start from more kinds of value than the column types suggest.
    const QList<db::Column> columns = {{u"a"_s, db::ColumnType::Text}, {u"b"_s, db::ColumnType::Float}};
    db::RowSet rows(columns);
    rows.append({u"甲"_s, 1.5});
    rows.append({db::NullOf(db::ColumnType::Text), QVariant::fromValue<qlonglong>(-7)});
    QByteArray rowsMessage;
    {
        // The block ends the writer before `rowsMessage` is used in the table below.
        CborWriter writer(rowsMessage);
        WriteRowsReply(writer, 4, rows, 0, rows.size(), kRowsFrameBytes);
    }
    const QList<QPair<QByteArray, std::function<void(const QByteArray &)>>> messages = {
        {RequestBytes(apply), [](const QByteArray &bytes) { ReadRequest(bytes); }},
        {rowsMessage,
         [&](const QByteArray &bytes) {
             // A new reader for each message, so rows taken from one damaged copy do not pile up
             // with those of the next.
             RowsReader reader(columns);
             ReadReply(bytes, &reader);
         }},
    };
    // The fixed seed makes each run damage the messages in the same way, so a failing round can be
    // repeated.
    std::mt19937 random(20240301);
    for (const auto &[valid, read] : messages) {
        for (int round = 0; round < 10000; ++round) {
            QByteArray damaged = valid;
            // One to four bytes are overwritten. A position can come up twice and a new byte can
            // equal the old one, so a copy may remain valid; that is why being read without an
            // error is no failure.
            for (int changes = 1 + int(random() % 4); changes > 0; --changes)
                damaged[qsizetype(random() % damaged.size())] = char(random());
            // Every third round also cuts the copy. The new length lies between 0 and one less
            // than the old, so the cut removes at least one byte and may leave an empty message.
            if (round % 3 == 0)
                damaged.truncate(qsizetype(random() % damaged.size()));
            try {
                read(damaged);
            } catch (const ProtocolError &) {
            }
        }
    }
}

// Row i depends on i alone, so MixedRows(10) and MixedRows(20) agree in their first ten rows, and
// MixedRows(0) gives just the columns. Two column names differ only in case. The third column is
// NULL where i divides by 3 and an empty text elsewhere: row 0 is NULL, rows 1 and 2 are empty.
db::RowSet MixedRows(int count)
{
    db::RowSet rows({{u"id"_s, db::ColumnType::Integer},
                     {u"name"_s, db::ColumnType::Text},
                     {u"NAME"_s, db::ColumnType::Text},
                     {u"price"_s, db::ColumnType::Float}});
    for (int i = 0; i < count; ++i)
        rows.append({QVariant::fromValue<qlonglong>(i), u"名称%1"_s.arg(i),
                     i % 3 ? QVariant(QString()) : db::NullOf(db::ColumnType::Text), i / 7.0});
    return rows;
}

// Splits frames as a reader meets them.
QList<QByteArray> Frames(QByteArrayView bytes)
{
    QList<QByteArray> frames;
    while (!bytes.isEmpty()) {
        // A frame is a four-byte big-endian length and then the message: a length of 10 moves the
        // view on by 14 bytes. The bytes must hold whole frames, since sliced() may not reach past
        // the end.
        const quint32 size = qFromBigEndian<quint32>(bytes.data());
        frames << bytes.sliced(4, size).toByteArray();
        bytes = bytes.sliced(4 + size);
    }
    return frames;
}

// Parts of many frames and of part of one, made on the pool, arrive in
// order: the head, the rows frames, the count of all rows.
TEST(PacketCodecTest, PartsSpreadOverFramesInOrderAndEndWithTheirCount)
{
    // 90008 rows in all: parts large enough to be split stand next to parts of seven rows and of
    // one.
    const QList<int> partSizes = {60000, 7, 1, 30000};
    QByteArray bytes;
    PacketEncoder packet(9, *QThreadPool::globalInstance(), [&](QByteArrayView frames) { bytes += frames; });
    packet.begin(MixedRows(0).columns());
    int first = 0;
    for (int size : partSizes) {
        // Builds the rows from 0 and keeps the last `size` of them, so the ids run on from part to
        // part: the second part holds rows 60000 to 60006. Parts that arrive out of order then
        // show as wrong rows.
        db::RowSet part = MixedRows(first + size);
        db::RowSet tail(part.columns());
        for (int i = first; i < first + size; ++i)
            tail.append(part.values(i));
        packet.take(std::move(tail));
        first += size;
    }
    // The frame with the count is the last one, so `bytes` is complete only after finish().
    packet.finish();
    const QList<QByteArray> frames = Frames(bytes);
    ASSERT_GT(frames.size(), 5);
    const Reply head = ReadReply(frames.first(), nullptr);
    ASSERT_EQ(head.kind, Reply::Packet);
    EXPECT_EQ(head.columns, MixedRows(0).columns());
    const Reply end = ReadReply(frames.last(), nullptr);
    ASSERT_EQ(end.kind, Reply::Count);
    EXPECT_EQ(end.count, first);
    // The reader takes its columns from the head frame, as the receiving side would, and gathers
    // the rows of all the frames between the head and the count.
    RowsReader reader(head.columns);
    for (const QByteArray &frame : frames.mid(1, frames.size() - 2)) {
        // A rows frame may run over kRowsFrameBytes, but must stay below twice that size.
        EXPECT_LT(frame.size(), 2 * kRowsFrameBytes);
        EXPECT_EQ(ReadReply(frame, &reader).kind, Reply::Rows);
    }
    const db::RowSet rows = MixedRows(first);
    const db::RowSet back = reader.takeRows();
    ASSERT_EQ(back.size(), rows.size());
    // A sample of every 997th row keeps the comparison short. It steps over row 60007, the only
    // row of the third part, which is therefore checked by itself below.
    for (qsizetype i = 0; i < rows.size(); i += 997)
        EXPECT_EQ(back.values(i), rows.values(i));
    EXPECT_EQ(back.values(60007), rows.values(60007));
    EXPECT_TRUE(back.values(0)[2].isNull());
    EXPECT_FALSE(back.values(1)[2].isNull());
}

// The row has two values for a single column. The same message is also refused without a reader,
// when the caller expects no rows.
TEST(PacketCodecTest, RowsOfTheWrongWidthAreRefused)
{
    RowsReader reader({{u"a"_s, db::ColumnType::Text}});
    const QCborMap rows{{u"id"_s, 1}, {u"kind"_s, u"rows"_s}, {u"rows"_s, QCborArray{QCborArray{1, 2}}}};
    EXPECT_THROW(ReadReply(Cbor(rows), &reader), ProtocolError);
    EXPECT_THROW(ReadReply(Cbor(rows), nullptr), ProtocolError);
}

} // namespace message_codec_test
} // namespace kalvo::remote
