/*
 * Keeps a record as texts in a list parallel to its columns, so one index serves both. Field names
 * are resolved to an index on each access, and an unknown name reads as empty or is ignored on
 * writing. Texts stay unchecked while being entered; number rules apply only when a caller asks
 * for a check, zeroes the blanks or packs.
 */
#include "client/shell/typed_record.h"

#include "client/core/remote_data.h"
#include "common/wire_number.h"
#include "platform/db/row_set.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

// texts_ takes its size from columns_, which works only while columns_ is declared first and thus
// initialised first.
TypedRecord::TypedRecord(QList<db::Column> columns) : columns_(std::move(columns)), texts_(columns_.size()) {}

TypedRecord TypedRecord::OfTable(RemoteData &server, const QString &table)
{
    return TypedRecord(server.open(DataSetProvider1, u"select * from "_s + table + u" where 1=0"_s).columns());
}

qsizetype TypedRecord::indexOf(QStringView field) const
{
    return db::FindColumn(columns_, field);
}

bool TypedRecord::isNumber(qsizetype index) const
{
    const db::ColumnType type = columns_[index].type;
    return type == db::ColumnType::Integer || type == db::ColumnType::Float;
}

bool TypedRecord::isNumberField(QStringView field) const
{
    const qsizetype index = indexOf(field);
    return index >= 0 && isNumber(index);
}

QString TypedRecord::text(QStringView field) const
{
    const qsizetype index = indexOf(field);
    return index < 0 ? QString() : texts_[index];
}

double TypedRecord::number(QStringView field) const
{
    return ParseWireNumber(text(field)).value_or(0);
}

qint64 TypedRecord::integer(QStringView field) const
{
    // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    return qint64(number(field));
}

void TypedRecord::setText(QStringView field, const QString &text)
{
    if (const qsizetype index = indexOf(field); index >= 0)
        texts_[index] = text;
}

void TypedRecord::clear()
{
    texts_.fill(QString());
}

void TypedRecord::copyByPosition(const db::Row &row, qsizetype columnCount)
{
    // Stops at the shorter of the two; fields beyond the copied columns keep their earlier text.
    for (qsizetype k = 0; k < columnCount && k < texts_.size(); ++k)
        texts_[k] = row.text(k);
}

std::optional<QString> TypedRecord::fieldHoldingNoNumber() const
{
    for (qsizetype k = 0; k < columns_.size(); ++k)
        if (isNumber(k) && !texts_[k].trimmed().isEmpty() && !ParseWireNumber(texts_[k]))
            return columns_[k].name;
    return std::nullopt;
}

void TypedRecord::zeroEmptyNumbers()
{
    // Only floating-point columns are filled; a blank whole number stays blank.
    for (qsizetype k = 0; k < columns_.size(); ++k)
        if (columns_[k].type == db::ColumnType::Float && texts_[k].trimmed().isEmpty())
            texts_[k] = u"0"_s;
}

FieldValueList TypedRecord::pack() const
{
    FieldValueList values;
    for (qsizetype k = 0; k < columns_.size(); ++k) {
        const db::Column &column = columns_[k];
        const QVariant value = db::ValueFromText(texts_[k].trimmed(), column.type, column.name);
        // Text columns go out untrimmed, so " A " keeps its spaces, while other types are
        // rewritten from the converted value.
        values.append(column.name, column.type == db::ColumnType::Text ? texts_[k] : db::TextOf(value));
    }
    return values;
}

} // namespace kalvo::client
