/*
 * Maps Qt types to column types and turns the text form of a value into a QVariant for its column.
 * Blank text becomes a typed null in integer and float columns, while text and dates pass through
 * unparsed. A number that does not fit its column throws a DbError of kind Conversion naming the
 * column, so bad input is not stored as null or zero.
 */
#include "platform/db/column.h"

#include "common/wire_number.h"
#include "platform/db/db_error.h"

#include <QMetaType>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::db {

ColumnType ColumnTypeOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool: return ColumnType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return ColumnType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return ColumnType::Date;
    case QMetaType::QByteArray: return ColumnType::Blob;
    // Types without a case of their own, unknown ones included, are treated as text.
    default: return ColumnType::Text;
    }
}

QString ColumnTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return u"integer"_s;
    case ColumnType::Float: return u"float"_s;
    case ColumnType::Text: return u"text"_s;
    case ColumnType::Date: return u"date"_s;
    case ColumnType::Blob: return u"blob"_s;
    }
    return {};
}

qsizetype FindColumn(const QList<Column> &columns, QStringView name)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant NullOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return QVariant(QMetaType::fromType<qlonglong>());
    case ColumnType::Float: return QVariant(QMetaType::fromType<double>());
    case ColumnType::Blob: return QVariant(QMetaType::fromType<QByteArray>());
    // Text and dates share a string null, as date values are carried as strings too.
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

QVariant ValueFromText(const QString &text, ColumnType type, QStringView columnName)
{
    const auto refuse = [&](const QString &what) -> QVariant {
        throw DbError(ErrorKind::Conversion, u"'%1' is not a valid %2 value for %3"_s.arg(text, what, columnName));
    };
    switch (type) {
    case ColumnType::Integer: {
        if (text.trimmed().isEmpty())
            return NullOf(type);
        // Tried first, so that a large whole number does not lose digits by passing through a
        // double.
        if (const auto whole = ParseWireInteger(text))
            return QVariant::fromValue<qlonglong>(*whole);
        const auto number = ParseWireNumber(text);
        // A whole value in decimal form is accepted: 12.0 becomes 12, while 12.5 is refused. The
        // limit 9.0e15 lies just below 2^53 (about 9.007e15), up to which a double holds each
        // whole number exactly.
        if (!number || *number != std::trunc(*number) || std::fabs(*number) > 9.0e15)
            return refuse(u"integer"_s);
        return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(*number));
    }
    case ColumnType::Float: {
        if (text.trimmed().isEmpty())
            return NullOf(type);
        const auto number = ParseWireNumber(text);
        if (!number)
            return refuse(u"floating point"_s);
        return *number;
    }
    // The blob is the UTF-8 bytes of the characters; no hex or Base64 is decoded.
    case ColumnType::Blob: return text.toUtf8();
    case ColumnType::Text:
    case ColumnType::Date: return text;
    }
    return text;
}

} // namespace kalvo::db
