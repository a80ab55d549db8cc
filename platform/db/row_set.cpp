#include "platform/db/row_set.h"

#include "common/wire_number.h"
#include "platform/db/db_error.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::db {

QString TextOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FormatWireNumber(value.toDouble());
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

double NumberOf(const QVariant &value)
{
    if (value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return value.toDouble();
    default: {
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return 0.0;
        const auto number = ParseWireNumber(text);
        if (!number)
            throw DbError(ErrorKind::Conversion, u"'%1' is not a valid floating point value"_s.arg(text));
        return *number;
    }
    }
}

qint64 IntegerOf(const QVariant &value)
{
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return value.toLongLong();
    default:
        if (const auto whole = ParseWireInteger(value.toString()))
            return *whole;
        return std::llround(NumberOf(value));
    }
}

qsizetype RowSet::columnIndex(QStringView name) const
{
    const QString key = name.toString().toLower();
    auto it = indexByName_.constFind(key);
    if (it != indexByName_.constEnd())
        return *it;
    const qsizetype index = FindColumn(columns_, name);
    indexByName_.insert(key, index);
    return index;
}

qsizetype Row::columnIndex(QStringView column) const
{
    const qsizetype i = set_->columnIndex(column);
    if (i < 0)
        throw DbError(ErrorKind::Statement, u"Field '%1' not found"_s.arg(column));
    return i;
}

const QVariant &Row::value(qsizetype column) const
{
    return set_->values(index_).at(column);
}
const QVariant &Row::value(QStringView column) const
{
    return value(columnIndex(column));
}
bool Row::has(QStringView column) const
{
    return set_->columnIndex(column) >= 0;
}
bool Row::isNull(QStringView column) const
{
    return value(column).isNull();
}

QString Row::text(QStringView column) const
{
    return TextOf(value(column));
}
double Row::number(QStringView column) const
{
    return NumberOf(value(column));
}
qint64 Row::integer(QStringView column) const
{
    return IntegerOf(value(column));
}
QString Row::text(qsizetype column) const
{
    return TextOf(value(column));
}
double Row::number(qsizetype column) const
{
    return NumberOf(value(column));
}
qint64 Row::integer(qsizetype column) const
{
    return IntegerOf(value(column));
}

} // namespace kalvo::db
