#include "platform/remote/cbor_reader.h"

#include <QtEndian>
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

// A head whose argument follows it, or none at the end.
CborReader::Head CborReader::readLongHead()
{
    if (p_ == end_)
        Fail(u"message ends inside an item"_s);
    const quint8 initial = *p_++;
    Head head{Major(initial >> 5), quint8(initial & 0x1f), 0};
    if (head.info > 27)
        Fail(head.info == kIndefinite ? u"indefinite length"_s : u"reserved item head"_s);
    const int size = 1 << (head.info - 24);
    if (remaining() < size)
        Fail(u"message ends inside an item"_s);
    switch (size) {
    case 1: head.argument = *p_; break;
    case 2: head.argument = qFromBigEndian<quint16>(p_); break;
    case 4: head.argument = qFromBigEndian<quint32>(p_); break;
    default: head.argument = qFromBigEndian<quint64>(p_); break;
    }
    p_ += size;
    return head;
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
    return head.major == Major::Unsigned ? qint64(head.argument) : qint64(~head.argument);
}

QString CborReader::readText()
{
    return QString::fromUtf8(readTextBytes());
}

QByteArrayView CborReader::readTextBytes()
{
    return readPayload(expect(Major::Text, "a text").argument);
}

quint64 CborReader::readArrayHeader()
{
    const quint64 size = expect(Major::Array, "an array").argument;
    if (size > quint64(remaining()))
        Fail(u"array of %1 items is longer than the message"_s.arg(size));
    return size;
}

quint64 CborReader::readMapHeader()
{
    const quint64 size = expect(Major::Map, "a map").argument;
    if (size > quint64(remaining()) / 2)
        Fail(u"map of %1 entries is longer than the message"_s.arg(size));
    return size;
}

} // namespace kalvo::remote
