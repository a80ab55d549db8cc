#pragma once
// The values of cells, keys and edited fields on the wire:
//   NULL            null (never confused with empty text)
//   integers        CBOR integers, 64-bit (an unsigned above 2^63-1 stays unsigned)
//   floating point  64-bit doubles, exact (half and single precision are read too)
//   text            UTF-8 text
//   blobs           byte strings
//   QDate           tag 1004 (RFC 8943) "yyyy-mm-dd"; QDateTime: tag 0, RFC 3339 in UTC
//   booleans        true and false
// Any other type travels as its text.

#include "platform/remote/cbor_reader.h"
#include "platform/remote/cbor_writer.h"

#include <QVariant>
#include <bit>
#include <limits>
#include <optional>

namespace kalvo::remote {

void WriteValue(CborWriter &writer, const QVariant &value);

// Reads one value; a NULL reads as `null` (a typed NULL of its column).
QVariant ReadValue(CborReader &reader, const QVariant &null);
// The same, for a value whose head was read already.
QVariant ReadValue(CborReader &reader, const CborReader::Head &head, const QVariant &null);
// A 64-bit integer and a double read from their heads alone, as ReadValue
// reads them; none for any other value. Inline: a packet's rows read every
// number through these.
inline std::optional<qint64> IntegerIn(const CborReader::Head &head)
{
    constexpr auto kMost = quint64(std::numeric_limits<qint64>::max());
    if (head.major == CborReader::Major::Unsigned && head.argument <= kMost)
        return qint64(head.argument);
    if (head.major == CborReader::Major::Negative && head.argument <= kMost)
        return qint64(~head.argument);
    return std::nullopt;
}

// Whether the head is a NULL's (null or undefined), which ReadValue reads as its column's NULL.
inline bool IsNullIn(const CborReader::Head &head)
{
    return head.major == CborReader::Major::Simple && (head.info == 22 || head.info == 23);
}

inline std::optional<double> DoubleIn(const CborReader::Head &head)
{
    if (head.major == CborReader::Major::Simple && head.info == 27)
        return std::bit_cast<double>(head.argument);
    return std::nullopt;
}

} // namespace kalvo::remote
