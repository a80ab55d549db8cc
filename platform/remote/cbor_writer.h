#pragma once
// Writes CBOR (RFC 8949) into a byte array, fast enough for data packets of
// hundreds of thousands of rows: definite lengths, the shortest form of every
// argument, floating-point numbers as 64-bit doubles, text as UTF-8 converted
// straight into the output.

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>
#include <QUtf8StringView>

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

} // namespace kalvo::remote
