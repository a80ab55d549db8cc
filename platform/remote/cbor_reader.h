#pragma once
// Reads CBOR (RFC 8949) from a byte range, strictly and without trusting its
// lengths: only definite lengths; a string, array or map that claims more
// than the bytes left is refused before anything is allocated. Every fault
// throws ProtocolError.

#include "platform/remote/protocol.h"

#include <QByteArrayView>
#include <QString>
#include <QtEndian>

namespace kalvo::remote {

class CborReader
{
public:
    enum class Major : quint8 { Unsigned, Negative, Bytes, Text, Array, Map, Tag, Simple };
    // The head of an item: its major type, its additional information and
    // the argument (a value, a length, a tag, or the bits of a float).
    struct Head {
        Major major;
        quint8 info;
        quint64 argument;
    };

    explicit CborReader(QByteArrayView data) : p_(reinterpret_cast<const uchar *>(data.data())), end_(p_ + data.size())
    {}

    // Throws unless every byte was read.
    void expectEnd() const;

    // Inline: a packet's rows read every value through these.
    Head readHead()
    {
        if (p_ == end_)
            failHead();
        const quint8 initial = *p_;
        const auto info = quint8(initial & 0x1f);
        if (info < 24) {
            ++p_;
            return {Major(initial >> 5), info, info};
        }
        // the argument follows in 1, 2, 4 or 8 bytes
        const qsizetype size = info <= 27 ? qsizetype(1) << (info - 24) : 0;
        if (size == 0 || remaining() <= size)
            failHead();
        const uchar *argument = p_ + 1;
        p_ += 1 + size;
        switch (size) {
        case 1: return {Major(initial >> 5), info, *argument};
        case 2: return {Major(initial >> 5), info, qFromBigEndian<quint16>(argument)};
        case 4: return {Major(initial >> 5), info, qFromBigEndian<quint32>(argument)};
        default: return {Major(initial >> 5), info, qFromBigEndian<quint64>(argument)};
        }
    }
    // The bytes of a string whose head said `size`.
    QByteArrayView readPayload(quint64 size)
    {
        if (size > quint64(remaining()))
            failPayload(size);
        const QByteArrayView payload(reinterpret_cast<const char *>(p_), qsizetype(size));
        p_ += size;
        return payload;
    }

    quint64 readUnsigned();
    qint64 readInteger();
    QString readText();
    // A text's UTF-8 bytes, without conversion (map keys).
    QByteArrayView readTextBytes();
    // The number of elements (pairs for a map) that follow.
    quint64 readArrayHeader()
    {
        const Head head = readHead();
        if (head.major != Major::Array || head.argument > quint64(remaining()))
            failArrayHeader(head);
        return head.argument;
    }
    quint64 readMapHeader();

    [[noreturn]] static void Fail(const QString &reason);

private:
    qsizetype remaining() const { return end_ - p_; }
    // Throws for the head at the read position: the message ends, or its
    // length is indefinite or reserved.
    [[noreturn]] void failHead() const;
    [[noreturn]] static void failPayload(quint64 size);
    [[noreturn]] static void failArrayHeader(const Head &head);
    Head expect(Major major, const char *what);

    const uchar *p_;
    const uchar *end_;
};

// Reads a map whose keys are texts: `entry(key)` reads the value of each.
template <typename Entry>
void ReadMap(CborReader &reader, Entry &&entry)
{
    const quint64 size = reader.readMapHeader();
    for (quint64 i = 0; i < size; ++i)
        entry(reader.readTextBytes());
}

} // namespace kalvo::remote
