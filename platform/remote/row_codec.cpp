#include "platform/remote/row_codec.h"

#include "platform/remote/remote_error.h"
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
    CborReader::Fail(u"unknown column type \"%1\""_s.arg(name));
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
    const qsizetype sizeAt = writer.startArrayOfUnknownSize();
    const qsizetype columnCount = rows.columnCount();
    qsizetype next = first;
    while (next < end && writer.size() - start < maxBytes) {
        const QVariantList &values = rows.values(next);
        if (values.size() != columnCount)
            throw RemoteError(ErrorKind::ServerError,
                              u"第%1行有%2个值，但数据集有%3列。"_s.arg(next + 1).arg(values.size()).arg(columnCount));
        writer.startArray(quint64(columnCount));
        for (const QVariant &value : values)
            WriteValue(writer, value);
        ++next;
    }
    writer.setArraySize(sizeAt, quint32(next - first));
    return next;
}

RowsReader::RowsReader(const QList<db::Column> &columns) : columnCount_(columns.size()), texts_(size_t(columns.size()))
{
    for (const db::Column &column : columns)
        nulls_.append(db::NullOf(column.type));
}

qsizetype RowsReader::read(CborReader &reader)
{
    const quint64 count = reader.readArrayHeader();
    rows_.reserve(rows_.size() + qsizetype(count));
    for (quint64 i = 0; i < count; ++i) {
        if (reader.readArrayHeader() != quint64(columnCount_))
            CborReader::Fail(u"a row must have %1 values"_s.arg(columnCount_));
        QVariantList values(columnCount_);
        QVariant *cell = values.data();
        for (qsizetype c = 0; c < columnCount_; ++c) {
            const CborReader::Head head = reader.readHead();
            if (head.major == CborReader::Major::Text)
                cell[c] = texts_[size_t(c)].take(reader.readPayload(head.argument));
            else
                cell[c] = ReadValue(reader, head, nulls_[c]);
        }
        rows_.append(std::move(values));
    }
    return qsizetype(count);
}

} // namespace kalvo::remote
