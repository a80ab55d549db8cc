#pragma once
// A value of a known type read where a QVariant holds it, without Qt's
// conversions: the reads and binds of every row go through it. A NULL of
// that type (a typed null, as NullOf makes) holds no value: it is not read.

#include <QVariant>

namespace kalvo::db {

// The `T` that `value` holds, or nullptr when it is NULL or holds another type.
template <typename T>
const T *HeldValue(const QVariant &value)
{
    const QVariant::Private &d = value.data_ptr();
    if (d.is_null || d.type() != QMetaType::fromType<T>())
        return nullptr;
    return static_cast<const T *>(value.constData());
}

} // namespace kalvo::db
