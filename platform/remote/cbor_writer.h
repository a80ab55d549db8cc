#pragma once
// Writes CBOR (RFC 8949) into a byte array, fast enough for data packets of
// hundreds of thousands of rows: definite lengths, the shortest form of every
// argument, floating-point numbers as 64-bit doubles, text as UTF-8 converted
// straight into the output.

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>
#include <QUtf8StringView>
#include <QtEndian>
#include <cstring>

namespace kalvo::remote {

class CborWriter
{
public:
    // Appends to `out`, which must outlive the writer; finish() trims it to the bytes written.
    explicit CborWriter(QByteArray &out);
    ~CborWriter() { finish(); }
    CborWriter(const CborWriter &) = delete;
    CborWriter &operator=(const CborWriter &) = delete;

    void writeUnsigned(quint64 value) { writeHead(kUnsigned, value); }
    void writeInteger(qint64 value);
    void writeDouble(double value);
    void writeBool(bool value) { writeByte(value ? 0xf5 : 0xf4); }
    void writeNull() { writeByte(0xf6); }
    void writeText(QStringView text);
    // Text already in UTF-8 (the keys of messages).
    void writeText(QUtf8StringView text);
    void writeBytes(QByteArrayView bytes);
    void writeTag(quint64 tag) { writeHead(kTag, tag); }
    void startArray(quint64 size) { writeHead(kArray, size); }
    void startMap(quint64 size) { writeHead(kMap, size); }

    // An array whose size is set afterwards (a 32-bit argument, which CBOR
    // allows for any size): answers where to set it.
    qsizetype startArrayOfUnknownSize();
    void setArraySize(qsizetype at, quint32 size);

    // Raw bytes outside CBOR (a frame's length): a placeholder and its value.
    qsizetype writePlaceholder32();
    void setPlaceholder32(qsizetype at, quint32 value);

    // Room for `bytes` more, taken at once: a writer that knows how much is
    // to come spares the copies of growing step by step.
    void reserve(qsizetype bytes)
    {
        if (out_.size() - used_ < bytes)
            grow(bytes);
    }

    qsizetype size() const { return used_; }
    // Drops what was written from `size` on.
    void truncate(qsizetype size) { used_ = size; }
    void finish() { out_.resize(used_); }

private:
    enum Major : quint8 { kUnsigned = 0, kNegative = 1, kBytes = 2, kText = 3, kArray = 4, kMap = 5, kTag = 6 };

    static constexpr quint8 kDoubleHead = 0xfb;
    static constexpr quint8 kArgument32 = 26;

    // Bytes of a head whose argument is `value`.
    static int HeadSize(quint64 value);
    void grow(qsizetype bytes);
    char *cursor() { return out_.data() + used_; }
    void writeByte(quint8 byte);
    void writeRaw(const void *data, qsizetype size);
    void writeHead(Major major, quint64 value);
    // Writes the head at `p`, which has room for 9 bytes; answers its size.
    static qsizetype PutHead(char *p, Major major, quint64 value);

    QByteArray &out_;
    qsizetype used_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// Inline: a packet's rows write every value through these.

inline int CborWriter::HeadSize(quint64 value)
{
    if (value < 24)
        return 1;
    if (value <= 0xff)
        return 2;
    if (value <= 0xffff)
        return 3;
    if (value <= 0xffffffffu)
        return 5;
    return 9;
}

inline qsizetype CborWriter::PutHead(char *p, Major major, quint64 value)
{
    const auto type = quint8(major << 5);
    const int size = HeadSize(value);
    switch (size) {
    case 1: p[0] = char(type | value); break;
    case 2:
        p[0] = char(type | 24);
        p[1] = char(value);
        break;
    case 3:
        p[0] = char(type | 25);
        qToBigEndian<quint16>(quint16(value), p + 1);
        break;
    case 5:
        p[0] = char(type | kArgument32);
        qToBigEndian<quint32>(quint32(value), p + 1);
        break;
    default:
        p[0] = char(type | 27);
        qToBigEndian<quint64>(value, p + 1);
        break;
    }
    return size;
}

inline void CborWriter::writeByte(quint8 byte)
{
    reserve(1);
    out_.data()[used_++] = char(byte);
}

inline void CborWriter::writeHead(Major major, quint64 value)
{
    reserve(9);
    used_ += PutHead(cursor(), major, value);
}

inline void CborWriter::writeInteger(qint64 value)
{
    if (value >= 0)
        writeHead(kUnsigned, quint64(value));
    else
        writeHead(kNegative, ~quint64(value)); // -1 - value, without overflow
}

inline void CborWriter::writeDouble(double value)
{
    reserve(9);
    char *p = cursor();
    p[0] = char(kDoubleHead);
    qToBigEndian<double>(value, p + 1);
    used_ += 9;
}

inline void CborWriter::writeText(QUtf8StringView text)
{
    // the head and its bytes in room taken once
    reserve(9 + text.size());
    char *p = cursor();
    const qsizetype head = PutHead(p, kText, quint64(text.size()));
    if (!text.isEmpty())
        std::memcpy(p + head, text.data(), size_t(text.size()));
    used_ += head + text.size();
}

} // namespace kalvo::remote
