#include "client/shell/table_rows.h"

#include "platform/db/sqlite_statement.h"

#include <cmath>

namespace kalvo::client {

namespace {

bool IsWholeNumber(int typeId)
{
    return typeId == QMetaType::LongLong || typeId == QMetaType::Int || typeId == QMetaType::UInt;
}

// A double in an integer column is kept as a whole number when it is one.
bool IsWholeDouble(double value)
{
    return std::trunc(value) == value && std::abs(value) < 9.0e18;
}

bool IsNumberColumn(db::ColumnType type)
{
    return type == db::ColumnType::Integer || type == db::ColumnType::Float;
}

QList<db::Column> ColumnsAt(const db::TableDef &layout, QList<qsizetype>::const_iterator begin,
                            QList<qsizetype>::const_iterator end)
{
    QList<db::Column> columns;
    for (auto index = begin; index != end; ++index) {
        const db::ColumnDef &column = layout.columns[*index];
        columns.append({column.name, column.type == db::ColumnType::Date ? db::ColumnType::Text : column.type});
    }
    return columns;
}

// `selected`, then the layout's other columns in order.
QList<qsizetype> KeptOrder(const db::TableDef &layout, const QList<qsizetype> &selected)
{
    QList<qsizetype> order = selected;
    for (qsizetype i = 0; i < layout.columns.size(); ++i)
        if (!selected.contains(i))
            order << i;
    return order;
}

QList<qsizetype> AllColumns(const db::TableDef &layout)
{
    QList<qsizetype> all;
    for (qsizetype i = 0; i < layout.columns.size(); ++i)
        all << i;
    return all;
}

} // namespace

TableRows::TableRows(db::TableDef layout) : TableRows(layout, AllColumns(layout)) {}

TableRows::TableRows(db::TableDef layout, const QList<qsizetype> &selected)
    : layout_(std::move(layout)),
      order_(KeptOrder(layout_, selected)),
      selectedCount_(selected.size()),
      selected_(ColumnsAt(layout_, order_.cbegin(), order_.cbegin() + selectedCount_)),
      others_(ColumnsAt(layout_, order_.cbegin() + selectedCount_, order_.cend()))
{}

void TableRows::append(const QVariantList &row)
{
    static const QVariant null(QMetaType::fromType<QString>()); // as a select reads NULL
    for (qsizetype i = 0; i < order_.size(); ++i) {
        const qsizetype column = order_[i];
        const QVariant &value = column < row.size() && !db::IsSqlNull(row[column]) ? row[column] : null;
        appendValue(i < selectedCount_ ? selected_ : others_, layout_.columns[column], value);
    }
    ++size_;
}

void TableRows::appendValue(db::RowSet &rows, const db::ColumnDef &column, const QVariant &value)
{
    const int typeId = value.typeId();
    const bool asItIs = (column.type == db::ColumnType::Float && typeId == QMetaType::Double) ||
                        (column.type == db::ColumnType::Integer && typeId == QMetaType::LongLong);
    if (asItIs || db::IsSqlNull(value)) {
        rows.appendValue(value);
        return;
    }
    if (column.type == db::ColumnType::Text && typeId == QMetaType::QString) {
        QStringView text(*static_cast<const QString *>(value.constData()));
        if (column.size > 0 && text.size() > column.size)
            text = text.first(column.size);
        const QByteArray utf8 = text.toUtf8();
        rows.appendUtf8(QByteArrayView(utf8.constData(), utf8.size()));
        return;
    }
    const bool number = IsWholeNumber(typeId) || typeId == QMetaType::Double;
    if (!number || !IsNumberColumn(column.type)) {
        kept_ = false; // the copy converts it
        rows.appendValue(value);
        return;
    }
    if (column.type == db::ColumnType::Integer && (IsWholeNumber(typeId) || IsWholeDouble(value.toDouble())))
        rows.appendValue(value.toLongLong());
    else
        rows.appendValue(value.toDouble());
}

const db::ColumnValues &TableRows::values(qsizetype column) const
{
    const qsizetype place = order_.indexOf(column);
    return place < selectedCount_ ? selected_.column(place) : others_.column(place - selectedCount_);
}

QList<QVariantList> TableRows::lists() const
{
    QList<const db::ColumnValues *> columns;
    for (qsizetype column = 0; column < layout_.columns.size(); ++column)
        columns << &values(column);
    QList<QVariantList> rows;
    rows.reserve(size_);
    for (qsizetype row = 0; row < size_; ++row) {
        QVariantList values;
        for (const db::ColumnValues *column : columns)
            values << column->value(row);
        rows << values;
    }
    return rows;
}

} // namespace kalvo::client
