/*
 * Appends CBOR to a byte array kept longer than its content, with used_ marking where the content
 * ends. Writes reserve room, store at the cursor, then advance used_. Growing may move the array,
 * so places to fill in later are kept as offsets, not pointers.
 */
#include "platform/remote/cbor_writer.h"

#include <algorithm>

namespace kalvo::remote {

CborWriter::CborWriter(QByteArray &out) : out_(out), used_(out.size()) {}

void CborWriter::grow(qsizetype bytes)
{
    out_.resize(std::max(out_.size() * 2, used_ + bytes + 4096));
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
    // With room for 30 bytes the text starts after a 2-byte head; if only 10 come out, the head
    // takes 1 and the text moves down one byte.
    if (head != mostHead)
        std::memmove(start - mostHead + head, start, size_t(length));
    // This may grow the array, but the text past used_ survives: resize keeps the bytes up to the
    // old size.
    writeHead(kText, quint64(length));
    used_ += length;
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
