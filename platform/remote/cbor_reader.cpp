/*
 * Typed reads share one path: take the head, check its major type, then hold any claimed size
 * against the bytes left before a caller can allocate by it. The fail functions also serve the
 * inline reads of the header, which keeps those short. After a throw the position may be past a
 * head already read, so the reader is to be given up, not used again.
 */
#include "platform/remote/cbor_reader.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

constexpr quint8 kIndefinite = 31;
constexpr quint64 kMaxInteger = quint64(std::numeric_limits<qint64>::max());

} // namespace

void CborReader::Fail(const QString &reason)
{
    throw ProtocolError(reason);
}

void CborReader::expectEnd() const
{
    if (p_ != end_)
        Fail(u"%1 bytes after the message"_s.arg(remaining()));
}

void CborReader::failHead() const
{
    // readHead leaves the position on a head it refuses, so the cause can be read again here: 31
    // is indefinite, 28 to 30 are reserved, and anything lower means that bytes are missing.
    const quint8 info = p_ == end_ ? 0 : *p_ & 0x1f;
    if (info > 27)
        Fail(info == kIndefinite ? u"indefinite length"_s : u"reserved item head"_s);
    Fail(u"message ends inside an item"_s);
}

void CborReader::failPayload(quint64 size)
{
    Fail(u"string of %1 bytes is longer than the message"_s.arg(size));
}

CborReader::Head CborReader::expect(Major major, const char *what)
{
    const Head head = readHead();
    if (head.major != major)
        Fail(u"expected %1"_s.arg(QLatin1String(what)));
    return head;
}

quint64 CborReader::readUnsigned()
{
    return expect(Major::Unsigned, "an unsigned integer").argument;
}

qint64 CborReader::readInteger()
{
    const Head head = readHead();
    if ((head.major != Major::Unsigned && head.major != Major::Negative) || head.argument > kMaxInteger)
        Fail(u"expected a 64-bit integer"_s);
    // CBOR stores a negative number as -1 - n, which is ~n: argument 4 gives -5. The limit above
    // keeps both signs in range, as the largest argument gives exactly the smallest qint64.
    return head.major == Major::Unsigned ? qint64(head.argument) : qint64(~head.argument);
}

QString CborReader::readText()
{
    return QString::fromUtf8(readTextBytes());
}

QByteArrayView CborReader::readTextBytes()
{
    // The view points into the input, so it is valid only as long as those bytes are.
    return readPayload(expect(Major::Text, "a text").argument);
}

void CborReader::failArrayHeader(const Head &head)
{
    if (head.major != Major::Array)
        Fail(u"expected an array"_s);
    Fail(u"array of %1 items is longer than the message"_s.arg(head.argument));
}

quint64 CborReader::readMapHeader()
{
    const quint64 size = expect(Major::Map, "a map").argument;
    // An entry takes at least two bytes, one for the key and one for the value, so 10 bytes hold
    // at most 5. Halving the remainder avoids the overflow that doubling size could cause.
    if (size > quint64(remaining()) / 2)
        Fail(u"map of %1 entries is longer than the message"_s.arg(size));
    return size;
}

} // namespace kalvo::remote
