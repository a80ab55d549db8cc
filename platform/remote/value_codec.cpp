/*
 * Turns one QVariant into CBOR and back. WriteValue() picks the encoding by the variant's type;
 * ReadValue() branches on the major type of the head, whose argument is the value itself, the
 * length of a payload still to be read, or a tag whose text follows. A caller that has already
 * taken the head must use the overload that accepts it, or the reader would take what follows for
 * a head. Input that fits no case ends in CborReader::Fail().
 */
#include "platform/remote/value_codec.h"

#include <QDate>
#include <QDateTime>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

constexpr quint64 kTagDateTime = 0;
constexpr quint64 kTagFullDate = 1004;

using Major = CborReader::Major;

// Reads the variant's storage in place, without conversion or copy. T must be exactly the stored
// type, so call it only under the matching typeId() case.
template <typename T>
const T &Stored(const QVariant &value)
{
    return *static_cast<const T *>(value.constData());
}

QVariant ReadInteger(const CborReader::Head &head)
{
    // Values up to 2^63-1 become qlonglong, so that ordinary integers have one type; 2^63 and
    // above stay qulonglong.
    if (head.major == Major::Unsigned)
        return head.argument <= quint64(std::numeric_limits<qint64>::max())
                   ? QVariant::fromValue<qlonglong>(qlonglong(head.argument))
                   : QVariant::fromValue<qulonglong>(head.argument);
    if (head.argument > quint64(std::numeric_limits<qint64>::max()))
        CborReader::Fail(u"integer below the 64-bit range"_s);
    // CBOR stores a negative n as -1-n, which is its bitwise complement: argument 499 gives -500,
    // and 2^63-1 gives the lowest qint64. Anything larger was refused above.
    return QVariant::fromValue<qlonglong>(qlonglong(~head.argument));
}

QVariant ReadTagged(CborReader &reader, quint64 tag)
{
    if (tag == kTagFullDate) {
        const QDate date = QDate::fromString(reader.readText(), Qt::ISODate);
        if (!date.isValid())
            CborReader::Fail(u"invalid date"_s);
        return date;
    }
    if (tag == kTagDateTime) {
        const QDateTime moment = QDateTime::fromString(reader.readText(), Qt::ISODateWithMs);
        if (!moment.isValid())
            CborReader::Fail(u"invalid date and time"_s);
        return moment;
    }
    CborReader::Fail(u"unknown tag %1"_s.arg(tag));
}

// As RFC 8949, appendix D.
double HalfToDouble(quint16 half)
{
    const int exponent = (half >> 10) & 0x1f;
    const int mantissa = half & 0x3ff;
    double value;
    // Exponent 0 has no implicit leading bit; other finite values add it as 1024. For 0x3c00 the
    // exponent is 15 and the mantissa 0, giving 1024 * 2^(15-25) = 1.
    if (exponent == 0)
        value = std::ldexp(mantissa, -24);
    else if (exponent != 31)
        value = std::ldexp(mantissa + 1024, exponent - 25);
    else
        value = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    return half & 0x8000 ? -value : value;
}

QVariant ReadSimple(const CborReader::Head &head, const QVariant &null)
{
    switch (head.info) {
    case 20: return false;
    case 21: return true;
    case 22:
    case 23: return null; // null, undefined
    case 25: return HalfToDouble(quint16(head.argument));
    case 26: {
        const quint32 bits = quint32(head.argument);
        float single;
        std::memcpy(&single, &bits, sizeof bits);
        return double(single);
    }
    case 27: return std::bit_cast<double>(head.argument);
    default: CborReader::Fail(u"unknown simple value"_s);
    }
}

} // namespace

void WriteValue(CborWriter &writer, const QVariant &value)
{
    // In Qt 6 isNull() speaks of the variant, not of the object it holds, so a null QString inside
    // one still goes out as text, and invalid dates need the checks in their own cases.
    if (value.isNull()) {
        writer.writeNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: writer.writeText(Stored<QString>(value)); break;
    case QMetaType::LongLong: writer.writeInteger(Stored<qlonglong>(value)); break;
    case QMetaType::Double: writer.writeDouble(Stored<double>(value)); break;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: writer.writeInteger(value.toLongLong()); break;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong: writer.writeUnsigned(value.toULongLong()); break;
    case QMetaType::Float: writer.writeDouble(value.toDouble()); break;
    case QMetaType::Bool: writer.writeBool(value.toBool()); break;
    case QMetaType::QByteArray: writer.writeBytes(Stored<QByteArray>(value)); break;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid()) {
            writer.writeNull();
            break;
        }
        writer.writeTag(kTagFullDate);
        writer.writeText(date.toString(Qt::ISODate));
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid()) {
            writer.writeNull();
            break;
        }
        writer.writeTag(kTagDateTime);
        // Converted to UTC first: 10:00 at UTC+8 is written as 02:00 with a trailing Z, so the
        // moment survives but the original offset does not.
        writer.writeText(moment.toUTC().toString(Qt::ISODateWithMs));
        break;
    }
    // A type that QVariant cannot convert to a string goes out as empty text.
    default: writer.writeText(value.toString()); break;
    }
}

QVariant ReadValue(CborReader &reader, const QVariant &null)
{
    return ReadValue(reader, reader.readHead(), null);
}

QVariant ReadValue(CborReader &reader, const CborReader::Head &head, const QVariant &null)
{
    switch (head.major) {
    case Major::Text: return QString::fromUtf8(reader.readPayload(head.argument));
    case Major::Unsigned:
    case Major::Negative: return ReadInteger(head);
    case Major::Simple: return ReadSimple(head, null);
    case Major::Bytes: return reader.readPayload(head.argument).toByteArray();
    case Major::Tag: return ReadTagged(reader, head.argument);
    case Major::Array:
    case Major::Map: break;
    }
    CborReader::Fail(u"a value may not be an array or a map"_s);
}

} // namespace kalvo::remote
