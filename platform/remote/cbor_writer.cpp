#include "platform/remote/cbor_writer.h"

#include <QtEndian>
#include <cstring>

namespace kalvo::remote {

namespace {

constexpr quint8 kDoubleHead = 0xfb;
constexpr quint8 kArgument32 = 26;

// Bytes of a head whose argument is `value`.
int HeadSize(quint64 value)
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

} // namespace

qsizetype CborWriter::PutHead(char *p, Major major, quint64 value)
{
    const quint8 type = quint8(major << 5);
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

CborWriter::CborWriter(QByteArray &out) : out_(out), used_(out.size()) {}

void CborWriter::grow(qsizetype bytes)
{
    out_.resize(std::max(out_.size() * 2, used_ + bytes + 4096));
}

void CborWriter::writeByte(quint8 byte)
{
    reserve(1);
    out_.data()[used_++] = char(byte);
}

void CborWriter::writeHead(Major major, quint64 value)
{
    reserve(9);
    used_ += PutHead(cursor(), major, value);
}

void CborWriter::writeInteger(qint64 value)
{
    if (value >= 0)
        writeHead(kUnsigned, quint64(value));
    else
        writeHead(kNegative, ~quint64(value)); // -1 - value, without overflow
}

void CborWriter::writeDouble(double value)
{
    reserve(9);
    char *p = cursor();
    p[0] = char(kDoubleHead);
    qToBigEndian<double>(value, p + 1);
    used_ += 9;
}

void CborWriter::writeText(QStringView text)
{
    // Convert into the space after the longest head the text can need, then
    // move it back when its real length takes a shorter head.
    const qsizetype most = utf8_.requiredSpace(text.size());
    const int mostHead = HeadSize(quint64(most));
    reserve(mostHead + most);
    char *start = cursor() + mostHead;
    const qsizetype length = utf8_.appendToBuffer(start, text) - start;
    const int head = HeadSize(quint64(length));
    if (head != mostHead)
        std::memmove(start - mostHead + head, start, size_t(length));
    writeHead(kText, quint64(length));
    used_ += length;
}

void CborWriter::writeText(QUtf8StringView text)
{
    // the head and its bytes in room taken once: a packet writes most of its values here
    reserve(9 + text.size());
    char *p = cursor();
    const qsizetype head = PutHead(p, kText, quint64(text.size()));
    if (!text.isEmpty())
        std::memcpy(p + head, text.data(), size_t(text.size()));
    used_ += head + text.size();
}

void CborWriter::writeBytes(QByteArrayView bytes)
{
    writeHead(kBytes, quint64(bytes.size()));
    writeRaw(bytes.data(), bytes.size());
}

void CborWriter::writeRaw(const void *data, qsizetype size)
{
    if (size == 0)
        return; // `data` may be null
    reserve(size);
    std::memcpy(cursor(), data, size_t(size));
    used_ += size;
}

qsizetype CborWriter::startArrayOfUnknownSize()
{
    writeByte(quint8(kArray << 5 | kArgument32));
    return writePlaceholder32();
}

void CborWriter::setArraySize(qsizetype at, quint32 size)
{
    setPlaceholder32(at, size);
}

qsizetype CborWriter::writePlaceholder32()
{
    reserve(4);
    const qsizetype at = used_;
    used_ += 4;
    return at;
}

void CborWriter::setPlaceholder32(qsizetype at, quint32 value)
{
    qToBigEndian<quint32>(value, out_.data() + at);
}

} // namespace kalvo::remote
