/*
 * Turns requests and replies into CBOR maps and back. The writers put id and kind first, then the
 * keys of that kind, under an entry count fixed up front. ReadRequest and ReadReply take the keys
 * in any order through ReadKeyedMap, which hands each value to a callback and collects one bit per
 * key; at the end the bits must equal the shape of the kind, so missing and foreign keys both
 * fail. ReadRequestHead and RowsMessageSize instead rely on the writers' order and look just at
 * the beginning of a message.
 */
#include "platform/remote/message_codec.h"

#include "platform/remote/cbor_reader.h"
#include "platform/remote/row_codec.h"
#include "platform/remote/value_codec.h"

#include <array>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

// The names of kinds and keys, indexed by their enums.
constexpr std::array<const char *, 4> kRequestKinds = {"call", "open", "execute", "apply"};
// Must keep the order of Reply::Kind: ReadReply casts a found index to that enum, and the writers
// index this table with it.
constexpr std::array<const char *, 6> kReplyKinds = {"reply", "error", "count", "applied", "packet", "rows"};
constexpr std::array<const char *, 3> kChangeKinds = {"update", "insert", "delete"};

// Each value is both the position of a key's name in the table below and its bit in a Keys mask,
// so a new key goes into the enum and the table at the same place.
enum RequestKey { kId, kKind, kMethod, kArgs, kProvider, kSql, kTable, kKey, kChanges };
constexpr std::array<const char *, 9> kRequestKeys = {"id",  "kind",  "method", "args",   "provider",
                                                      "sql", "table", "key",    "changes"};
enum ReplyKey { kReplyId, kReplyKind, kText, kError, kMessage, kCount, kColumns, kIds, kRows };
constexpr std::array<const char *, 9> kReplyKeys = {"id",    "kind",    "text", "error", "message",
                                                    "count", "columns", "ids",  "rows"};
enum ChangeKey { kOp, kChangeKey, kValues };
constexpr std::array<const char *, 3> kChangeKeys = {"op", "key", "values"};

using Keys = unsigned;
// kSql is 5, so its bit is 32; an enum value must stay below the number of bits in an unsigned.
constexpr Keys Bit(int key)
{
    return 1u << key;
}

// The keys each kind has, all of them required.
constexpr std::array<Keys, 4> kRequestShapes = {
    Bit(kId) | Bit(kKind) | Bit(kMethod) | Bit(kArgs),
    Bit(kId) | Bit(kKind) | Bit(kProvider) | Bit(kSql),
    Bit(kId) | Bit(kKind) | Bit(kProvider) | Bit(kSql),
    Bit(kId) | Bit(kKind) | Bit(kProvider) | Bit(kTable) | Bit(kKey) | Bit(kChanges),
};
// Indexed by Reply::Kind. A count reply must have exactly bits 0, 1 and 5, a mask of 1 + 2 + 32 =
// 35.
constexpr std::array<Keys, 6> kReplyShapes = {
    Bit(kReplyId) | Bit(kReplyKind) | Bit(kText),
    Bit(kReplyId) | Bit(kReplyKind) | Bit(kError) | Bit(kMessage),
    Bit(kReplyId) | Bit(kReplyKind) | Bit(kCount),
    Bit(kReplyId) | Bit(kReplyKind) | Bit(kIds),
    Bit(kReplyId) | Bit(kReplyKind) | Bit(kColumns),
    Bit(kReplyId) | Bit(kReplyKind) | Bit(kRows),
};
// In the order of ApplyChange::Kind: an update has key and values, an insert just values, a delete
// just the key.
constexpr std::array<Keys, 3> kChangeShapes = {
    Bit(kOp) | Bit(kChangeKey) | Bit(kValues),
    Bit(kOp) | Bit(kValues),
    Bit(kOp) | Bit(kChangeKey),
};

// Compares whole names byte by byte, so "Call" does not match "call". A caller must test for -1
// before it casts the index to an enum or shifts by it.
template <size_t N>
int IndexOf(QByteArrayView name, const std::array<const char *, N> &names)
{
    for (size_t i = 0; i < N; ++i)
        if (name == QByteArrayView(names[i]))
            return int(i);
    return -1;
}

template <size_t N>
int ReadName(CborReader &reader, const std::array<const char *, N> &names, const char *what)
{
    const QByteArrayView name = reader.readTextBytes();
    const int index = IndexOf(name, names);
    if (index < 0)
        CborReader::Fail(u"unknown %1 \"%2\""_s.arg(QLatin1String(what), QString::fromUtf8(name)));
    return index;
}

// Reads a map of the keys `names`: `value(key)` reads each value. Answers the keys met.
template <size_t N, typename Value>
Keys ReadKeyedMap(CborReader &reader, const std::array<const char *, N> &names, Value &&value)
{
    Keys seen = 0;
    ReadMap(reader, [&](QByteArrayView name) {
        const int key = IndexOf(name, names);
        if (key < 0)
            CborReader::Fail(u"unknown key \"%1\""_s.arg(QString::fromUtf8(name)));
        // The mask alone cannot show that a key came twice; without this test the later value
        // would silently replace the earlier one.
        if (seen & Bit(key))
            CborReader::Fail(u"key \"%1\" twice"_s.arg(QString::fromUtf8(name)));
        seen |= Bit(key);
        // The callback must consume exactly the one value of this key, or the next key would be
        // read from the wrong place.
        value(key);
    });
    return seen;
}

// Tests for equality rather than for the required bits alone, so that a call message which also
// has "sql" is refused like one without "args".
void RequireShape(Keys seen, Keys shape, const char *kind)
{
    if (seen != shape)
        CborReader::Fail(u"a %1 message lacks keys or has keys of another kind"_s.arg(QLatin1String(kind)));
}

void WriteKey(CborWriter &writer, const char *key)
{
    writer.writeText(QUtf8StringView(key));
}

void WriteStart(CborWriter &writer, quint64 entries, quint64 id, const char *kind)
{
    writer.startMap(entries);
    WriteKey(writer, "id");
    writer.writeUnsigned(id);
    WriteKey(writer, "kind");
    writer.writeText(QUtf8StringView(kind));
}

int ReadProvider(CborReader &reader)
{
    const qint64 provider = reader.readInteger();
    // The range is checked on the 64-bit value, before narrowing: 4294967297 cut to 32 bits would
    // pass as 1.
    if (provider < 1 || provider > 3)
        CborReader::Fail(u"provider %1 is not 1, 2 or 3"_s.arg(provider));
    return int(provider);
}

QStringList ReadTexts(CborReader &reader)
{
    const quint64 count = reader.readArrayHeader();
    QStringList texts;
    texts.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i)
        texts.append(reader.readText());
    return texts;
}

void WriteChange(CborWriter &writer, const ApplyChange &change)
{
    const bool hasKey = change.kind != ApplyChange::Insert;
    const bool hasValues = change.kind != ApplyChange::Delete;
    // The bools add as 0 or 1, which gives 3 entries for an update and 2 for an insert or a
    // delete. The header goes out first, so the number must match the keys written below.
    writer.startMap(1 + hasKey + hasValues);
    WriteKey(writer, "op");
    writer.writeText(QUtf8StringView(kChangeKinds[change.kind]));
    if (hasKey) {
        WriteKey(writer, "key");
        WriteValue(writer, change.key);
    }
    if (hasValues) {
        WriteKey(writer, "values");
        writer.startArray(quint64(change.values.size()));
        for (const auto &[name, value] : change.values) {
            // A pair goes as an array of two rather than as a map entry, which keeps the order of
            // the columns; ReadChangeValues insists on that length.
            writer.startArray(2);
            writer.writeText(name);
            WriteValue(writer, value);
        }
    }
}

QList<QPair<QString, QVariant>> ReadChangeValues(CborReader &reader)
{
    const quint64 count = reader.readArrayHeader();
    QList<QPair<QString, QVariant>> values;
    values.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i) {
        if (reader.readArrayHeader() != 2)
            CborReader::Fail(u"an edited value is a name and a value"_s);
        QString name = reader.readText();
        values.append({std::move(name), ReadValue(reader, QVariant())});
    }
    return values;
}

ApplyChange ReadChange(CborReader &reader)
{
    ApplyChange change;
    const Keys seen = ReadKeyedMap(reader, kChangeKeys, [&](int key) {
        switch (key) {
        case kOp: change.kind = ApplyChange::Kind(ReadName(reader, kChangeKinds, "change")); break;
        case kChangeKey: change.key = ReadValue(reader, QVariant()); break;
        case kValues: change.values = ReadChangeValues(reader); break;
        }
    });
    // change.kind starts as Update, so a change without "op" would be measured as an update; this
    // test must come before the kind picks the shape.
    if (!(seen & Bit(kOp)))
        CborReader::Fail(u"a change lacks its op"_s);
    RequireShape(seen, kChangeShapes[change.kind], kChangeKinds[change.kind]);
    return change;
}

QList<ApplyChange> ReadChanges(CborReader &reader)
{
    const quint64 count = reader.readArrayHeader();
    QList<ApplyChange> changes;
    changes.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i)
        changes.append(ReadChange(reader));
    return changes;
}

QList<qint64> ReadIds(CborReader &reader)
{
    const quint64 count = reader.readArrayHeader();
    QList<qint64> ids;
    ids.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i)
        ids.append(reader.readInteger());
    return ids;
}

// Refuses 0 because the id fields of Request and Reply start at 0, which thus means that no id has
// been read.
quint64 ReadId(CborReader &reader)
{
    const quint64 id = reader.readUnsigned();
    if (id == 0)
        CborReader::Fail(u"id 0"_s);
    return id;
}

// Stores one value in the field its key belongs to. The kind goes to a separate int because
// request.kind starts as Call and could not show that the key was missing.
void ReadRequestValue(CborReader &reader, int key, Request &request, int &kind)
{
    switch (key) {
    case kId: request.id = ReadId(reader); break;
    case kKind: kind = ReadName(reader, kRequestKinds, "request kind"); break;
    case kMethod: request.method = reader.readText(); break;
    case kArgs: request.args = ReadTexts(reader); break;
    case kProvider: request.provider = ReadProvider(reader); break;
    case kSql: request.sql = reader.readText(); break;
    case kTable: request.apply.table = reader.readText(); break;
    case kKey: request.apply.keyColumn = reader.readText(); break;
    case kChanges: request.apply.changes = ReadChanges(reader); break;
    }
}

void ReadReplyValue(CborReader &reader, int key, Reply &reply, int &kind, RowsReader *rows)
{
    switch (key) {
    case kReplyId: reply.id = ReadId(reader); break;
    case kReplyKind: kind = ReadName(reader, kReplyKinds, "reply kind"); break;
    // Text and error message share one field; the shape check in ReadReply keeps a text reply from
    // passing with "message" and an error from passing with "text".
    case kText:
    case kMessage: reply.text = reader.readText(); break;
    case kError: {
        const auto error = ErrorKindFromName(reader.readText());
        if (!error)
            CborReader::Fail(u"unknown error kind"_s);
        reply.error = *error;
        break;
    }
    case kCount:
        reply.count = reader.readInteger();
        if (reply.count < 0)
            CborReader::Fail(u"negative count"_s);
        break;
    case kColumns: reply.columns = ReadColumns(reader); break;
    case kIds: reply.ids = ReadIds(reader); break;
    case kRows:
        if (!rows)
            CborReader::Fail(u"rows outside a packet"_s);
        // The rows go to the reader at once and the reply keeps just their number. This comes
        // before the closing checks of ReadReply, so an exception may still follow after rows were
        // taken in.
        reply.count = rows->read(reader);
        break;
    }
}

} // namespace

void WriteRequest(CborWriter &writer, const Request &request)
{
    const char *kind = kRequestKinds[request.kind];
    switch (request.kind) {
    case Request::Call:
        // The 4 counts id and kind, which WriteStart writes, and the two keys below. A key added
        // to a kind changes this number as well as its entry in kRequestShapes.
        WriteStart(writer, 4, request.id, kind);
        WriteKey(writer, "method");
        writer.writeText(request.method);
        WriteKey(writer, "args");
        writer.startArray(quint64(request.args.size()));
        for (const QString &arg : request.args)
            writer.writeText(arg);
        break;
    case Request::Open:
    case Request::Execute:
        WriteStart(writer, 4, request.id, kind);
        WriteKey(writer, "provider");
        writer.writeInteger(request.provider);
        WriteKey(writer, "sql");
        writer.writeText(request.sql);
        break;
    case Request::Apply:
        // Six entries: id, kind, provider, table, key and changes.
        WriteStart(writer, 6, request.id, kind);
        WriteKey(writer, "provider");
        writer.writeInteger(request.provider);
        WriteKey(writer, "table");
        writer.writeText(request.apply.table);
        WriteKey(writer, "key");
        writer.writeText(request.apply.keyColumn);
        WriteKey(writer, "changes");
        writer.startArray(quint64(request.apply.changes.size()));
        for (const ApplyChange &change : request.apply.changes)
            WriteChange(writer, change);
        break;
    }
}

Request ReadRequest(QByteArrayView message)
{
    Request request;
    try {
        CborReader reader(message);
        int kind = -1;
        const Keys seen =
            ReadKeyedMap(reader, kRequestKeys, [&](int key) { ReadRequestValue(reader, key, request, kind); });
        reader.expectEnd();
        // Must come before the lines below, which use kind as an index into the shapes and names.
        if (kind < 0)
            CborReader::Fail(u"a request lacks its kind"_s);
        request.kind = Request::Kind(kind);
        RequireShape(seen, kRequestShapes[kind], kRequestKinds[kind]);
    } catch (ProtocolError &e) {
        // The id is the one read before the failure, or 0 if none was. As WriteRequest puts it
        // first, an error in a later key can still be matched to its request.
        e.setRequestId(request.id);
        throw;
    }
    return request;
}

qsizetype MaxRequestSize(Request::Kind kind)
{
    switch (kind) {
    case Request::Call: return kMaxCallSize;
    case Request::Open:
    case Request::Execute: return kMaxSqlSize;
    case Request::Apply: return kMaxApplySize;
    }
    // Reached just by a value outside the enum, for which no size is allowed.
    return 0;
}

std::optional<RequestHead> ReadRequestHead(QByteArrayView head)
{
    try {
        CborReader reader(head);
        RequestHead read;
        // Each read moves the reader on, so these tests must keep the order in which WriteStart
        // writes. More than two entries are fine, since the rest of the map is not read.
        if (reader.readMapHeader() < 2 || reader.readTextBytes() != "id")
            return std::nullopt;
        read.id = ReadId(reader);
        if (reader.readTextBytes() != "kind")
            return std::nullopt;
        // An unknown kind throws here and ends as nothing through the catch below, the same answer
        // as for a head in another order.
        read.kind = Request::Kind(ReadName(reader, kRequestKinds, "request kind"));
        return read;
    } catch (const ProtocolError &) {
        return std::nullopt;
    }
}

void WriteTextReply(CborWriter &writer, quint64 id, const QString &text)
{
    WriteStart(writer, 3, id, kReplyKinds[Reply::Text]);
    WriteKey(writer, "text");
    writer.writeText(text);
}

void WriteErrorReply(CborWriter &writer, quint64 id, ErrorKind kind, const QString &message)
{
    WriteStart(writer, 4, id, kReplyKinds[Reply::Error]);
    WriteKey(writer, "error");
    writer.writeText(ErrorKindName(kind));
    WriteKey(writer, "message");
    writer.writeText(message);
}

void WriteCountReply(CborWriter &writer, quint64 id, qint64 count)
{
    WriteStart(writer, 3, id, kReplyKinds[Reply::Count]);
    WriteKey(writer, "count");
    writer.writeInteger(count);
}

void WriteAppliedReply(CborWriter &writer, quint64 id, const ApplyResult &result)
{
    WriteStart(writer, 3, id, kReplyKinds[Reply::Applied]);
    WriteKey(writer, "ids");
    // Without inserts this is an empty array; the key is still written because the shape of an
    // applied reply requires it.
    writer.startArray(quint64(result.insertedIds.size()));
    for (qint64 insertedId : result.insertedIds)
        writer.writeInteger(insertedId);
}

void WritePacketHead(CborWriter &writer, quint64 id, const QList<db::Column> &columns)
{
    WriteStart(writer, 3, id, kReplyKinds[Reply::Packet]);
    WriteKey(writer, "columns");
    WriteColumns(writer, columns);
}

qsizetype WriteRowsReply(CborWriter &writer, quint64 id, const db::RowSet &rows, qsizetype first, qsizetype end,
                         qsizetype maxBytes)
{
    // RowsMessageSize expects exactly these three entries in this order, so nothing may be added
    // to a rows message or moved without changing it too.
    WriteStart(writer, 3, id, kReplyKinds[Reply::Rows]);
    WriteKey(writer, "rows");
    // WriteRowsFrames passes the answered row back as the next `first` until it reaches `end`, so
    // its loop ends only if each call moves forward.
    return WriteRows(writer, rows, first, end, maxBytes);
}

std::optional<qint64> RowsMessageSize(QByteArrayView message)
{
    CborReader reader(message);
    // An error reply has 4 entries and stops here; a count reply has 3, passes, and stops at its
    // kind below. There is no catch, so an exception from the reader goes on to the caller.
    if (reader.readMapHeader() != 3 || reader.readTextBytes() != "id")
        return std::nullopt;
    reader.readUnsigned();
    if (reader.readTextBytes() != "kind" || reader.readTextBytes() != kReplyKinds[Reply::Rows] ||
        reader.readTextBytes() != "rows")
        return std::nullopt;
    return qint64(reader.readArrayHeader());
}

Reply ReadReply(QByteArrayView message, RowsReader *rows)
{
    CborReader reader(message);
    Reply reply;
    int kind = -1;
    // Values are stored before the kind is certain, as "kind" may follow them in the map; whether
    // they belong together is settled by RequireShape below.
    const Keys seen =
        ReadKeyedMap(reader, kReplyKeys, [&](int key) { ReadReplyValue(reader, key, reply, kind, rows); });
    // Bytes left after the map make the whole message fail, even when the map itself was complete.
    reader.expectEnd();
    if (kind < 0)
        CborReader::Fail(u"a reply lacks its kind"_s);
    reply.kind = Reply::Kind(kind);
    RequireShape(seen, kReplyShapes[kind], kReplyKinds[kind]);
    return reply;
}

} // namespace kalvo::remote
