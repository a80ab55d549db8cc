/*
 * Holds one table record as texts, in a list that runs parallel to the list of columns, so an
 * index found in one is valid in the other. Fields are found by name: reading an unknown one gives
 * an empty text or 0, and writing one does nothing. pack converts the texts by column type, so the
 * check for texts that hold no number and the filling of empty ones are of use only before it.
 */
#include "client/documents/document_record.h"

#include "client/shell/remote_data.h"
#include "common/wire_number.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

// The parameter is already moved from when texts_ is sized, so the size comes from the member;
// columns_ must therefore stay declared before texts_.
DocumentRecord::DocumentRecord(QList<db::Column> columns)
    : columns_(std::move(columns)), texts_(columns_.size())
{
}

DocumentRecord DocumentRecord::OfTable(RemoteData &server, const QString &table)
{
    // The condition is never true: the reply brings the table's columns and no rows.
    return DocumentRecord(server.open(DataSetProvider1, QStringLiteral("select * from ") + table + QStringLiteral(" where 1=0")).columns());
}

qsizetype DocumentRecord::indexOf(QStringView field) const
{
    return db::FindColumn(columns_, field);
}

bool DocumentRecord::isNumber(qsizetype index) const
{
    const db::ColumnType type = columns_[index].type;
    return type == db::ColumnType::Integer || type == db::ColumnType::Float;
}

QString DocumentRecord::text(QStringView field) const
{
    const qsizetype index = indexOf(field);
    return index < 0 ? QString() : texts_[index];
}

double DocumentRecord::number(QStringView field) const
{
    return ParseWireNumber(text(field)).value_or(0);
}

qint64 DocumentRecord::integer(QStringView field) const
{
    // Cuts the fraction off rather than rounding: "2.9" gives 2.
    return qint64(number(field));
}

void DocumentRecord::setText(QStringView field, const QString &text)
{
    if (const qsizetype index = indexOf(field); index >= 0)
        texts_[index] = text;
}

void DocumentRecord::clear()
{
    texts_.fill(QString());
}

void DocumentRecord::copyByPosition(const db::Row &row, qsizetype columnCount)
{
    // Column names are not compared, so the row must come from a query with this record's column
    // order; the shorter of the two sides ends the copy.
    for (qsizetype k = 0; k < columnCount && k < texts_.size(); ++k)
        texts_[k] = row.text(k);
}

std::optional<QString> DocumentRecord::fieldHoldingNoNumber() const
{
    for (qsizetype k = 0; k < columns_.size(); ++k)
        if (isNumber(k) && !texts_[k].trimmed().isEmpty() && !ParseWireNumber(texts_[k]))
            return columns_[k].name;
    return std::nullopt;
}

void DocumentRecord::zeroEmptyNumbers()
{
    // Only Float columns are filled; an empty Integer column stays empty.
    for (qsizetype k = 0; k < columns_.size(); ++k)
        if (columns_[k].type == db::ColumnType::Float && texts_[k].trimmed().isEmpty())
            texts_[k] = QStringLiteral("0");
}

FieldValueList DocumentRecord::pack() const
{
    FieldValueList values;
    for (qsizetype k = 0; k < columns_.size(); ++k) {
        const db::Column &column = columns_[k];
        const QVariant value = db::ValueFromText(texts_[k].trimmed(), column.type, column.name);
        // Text columns keep their outer blanks; the other types are packed in the form their
        // converted value has.
        values.append(column.name, column.type == db::ColumnType::Text ? texts_[k] : db::TextOf(value));
    }
    return values;
}

} // namespace kalvo::client
