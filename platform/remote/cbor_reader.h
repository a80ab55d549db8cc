#pragma once
// Reads CBOR (RFC 8949) from a byte range, strictly and without trusting its
// lengths: only definite lengths; a string, array or map that claims more
// than the bytes left is refused before anything is allocated. Every fault
// throws ProtocolError.

#include "platform/remote/protocol.h"

#include <QByteArrayView>
#include <QString>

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

    // Inline, with the head that holds its argument itself: a packet's rows
    // read every value through these.
    Head readHead()
    {
        if (p_ == end_ || (*p_ & 0x1f) >= 24)
            return readLongHead();
        const quint8 initial = *p_++;
        return {Major(initial >> 5), quint8(initial & 0x1f), quint64(initial & 0x1f)};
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
    quint64 readArrayHeader();
    quint64 readMapHeader();

    [[noreturn]] static void Fail(const QString &reason);

private:
    qsizetype remaining() const { return end_ - p_; }
    Head readLongHead();
    [[noreturn]] static void failPayload(quint64 size);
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
