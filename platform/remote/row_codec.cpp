/*
 * Encodes a packet's columns and rows as CBOR arrays and decodes them straight into column
 * storage. WriteRows cuts the rows into parts, and its caller passes each answer as the next
 * `first`. RowsReader appends each part to the same row set, using the columns' types only for
 * typed NULLs, since each value's CBOR head says how it is stored.
 */
#include "platform/remote/row_codec.h"

#include "platform/remote/value_codec.h"

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

constexpr db::ColumnType kColumnTypes[] = {db::ColumnType::Integer, db::ColumnType::Float, db::ColumnType::Text,
                                           db::ColumnType::Date, db::ColumnType::Blob};

db::ColumnType ReadColumnType(CborReader &reader)
{
    const QString name = reader.readText();
    for (db::ColumnType type : kColumnTypes)
        if (db::ColumnTypeName(type) == name)
            return type;
    // Fail does not return, so a type name outside kColumnTypes ends the read.
    CborReader::Fail(u"unknown column type \"%1\""_s.arg(name));
}

QVariantList ColumnNulls(const QList<db::Column> &columns)
{
    QVariantList nulls;
    for (const db::Column &column : columns)
        nulls.append(db::NullOf(column.type));
    return nulls;
}

} // namespace

void WriteColumns(CborWriter &writer, const QList<db::Column> &columns)
{
    writer.startArray(quint64(columns.size()));
    for (const db::Column &column : columns) {
        writer.startArray(2);
        writer.writeText(column.name);
        writer.writeText(db::ColumnTypeName(column.type));
    }
}

QList<db::Column> ReadColumns(CborReader &reader)
{
    const quint64 count = reader.readArrayHeader();
    QList<db::Column> columns;
    columns.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i) {
        if (reader.readArrayHeader() != 2)
            CborReader::Fail(u"a column is a name and a type"_s);
        db::Column column;
        column.name = reader.readText();
        column.type = ReadColumnType(reader);
        columns.append(std::move(column));
    }
    return columns;
}

qsizetype WriteRows(CborWriter &writer, const db::RowSet &rows, qsizetype first, qsizetype end, qsizetype maxBytes)
{
    const qsizetype start = writer.size();
    // The row count is unknown until the byte limit stops the loop, so its place is kept here and
    // filled in at the end.
    const qsizetype sizeAt = writer.startArrayOfUnknownSize();
    const qsizetype columnCount = rows.columnCount();
    qsizetype next = first;
    // The size is checked between rows, so a row is never split and a part may exceed the limit.
    // With maxBytes at 256 KiB and rows of 100 KiB, the third row still starts at about 200 KiB,
    // and the answer is first + 3.
    while (next < end && writer.size() - start < maxBytes) {
        writer.startArray(quint64(columnCount));
        for (qsizetype c = 0; c < columnCount; ++c) {
            const db::ColumnValues &column = rows.column(c);
            // The typed accessors are tried first; a value that none of them gives and that is not
            // NULL goes through the general WriteValue.
            if (const std::optional<QByteArrayView> utf8 = column.utf8Text(next))
                writer.writeText(QUtf8StringView(*utf8));
            else if (const std::optional<qint64> whole = column.integer(next))
                writer.writeInteger(*whole);
            else if (const std::optional<double> number = column.number(next))
                writer.writeDouble(*number);
            else if (column.isNull(next))
                writer.writeNull();
            else
                WriteValue(writer, column.value(next));
        }
        ++next;
    }
    writer.setArraySize(sizeAt, quint32(next - first));
    return next;
}

// rows_ points into this object's own_, which is why the reader cannot be copied. own_ is declared
// first and so is built before its address is used.
RowsReader::RowsReader(const QList<db::Column> &columns) : own_(columns), rows_(&own_), nulls_(ColumnNulls(columns)) {}

RowsReader::RowsReader(db::RowSet &rows) : rows_(&rows), nulls_(ColumnNulls(rows.columns())) {}

qsizetype RowsReader::read(CborReader &reader)
{
    const quint64 count = reader.readArrayHeader();
    db::RowSet &rows = *rows_;
    // Makes room for the rows before the columns are handed out for filling.
    rows.grow(qsizetype(count));
    const std::span<db::ColumnValues> columns = rows.columnsToFill();
    for (quint64 i = 0; i < count; ++i) {
        // An exact match keeps the columns equally long, since each row appends one value to each
        // of them.
        if (reader.readArrayHeader() != columns.size())
            CborReader::Fail(u"a row must have %1 values"_s.arg(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c) {
            // The head is consumed once, so each branch decodes from it and reads only what
            // follows it.
            const CborReader::Head head = reader.readHead();
            if (head.major == CborReader::Major::Text)
                columns[c].appendUtf8(reader.readPayload(head.argument));
            else if (const std::optional<qint64> whole = IntegerIn(head))
                columns[c].appendInteger(*whole);
            else if (const std::optional<double> number = DoubleIn(head))
                columns[c].appendFloat(*number);
            else if (IsNullIn(head))
                columns[c].appendNull(nulls_[qsizetype(c)]);
            else
                columns[c].append(ReadValue(reader, head, nulls_[qsizetype(c)]));
        }
    }
    // Reached only after all the rows have decoded; a malformed row leaves the loop before its
    // message is counted.
    rows.countFilledRows(qsizetype(count));
    return qsizetype(count);
}

} // namespace kalvo::remote
