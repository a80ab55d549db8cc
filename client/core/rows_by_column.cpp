#include "client/core/rows_by_column.h"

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

// UTF-16 units of a UTF-8 text: a unit per character, two for one of four bytes.
qsizetype Utf16Size(QByteArrayView utf8)
{
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto byte = quint8(c);
        units += (byte & 0xc0) != 0x80;
        units += byte >= 0xf0;
    }
    return units;
}

// Whether a text column keeps every value of `values` as it is: texts that
// fit it, and NULLs as a select reads them.
bool TextsKeptAsTheyAre(const db::ColumnDef &column, const db::ColumnValues &values)
{
    if (column.type != db::ColumnType::Text)
        return false;
    for (qsizetype row = 0; row < values.size(); ++row) {
        if (const std::optional<QByteArrayView> text = values.utf8Text(row)) {
            if (column.size > 0 && Utf16Size(*text) > column.size)
                return false;
        } else if (!values.isNull(row) || values.value(row).typeId() != QMetaType::QString) {
            return false;
        }
    }
    return true;
}

// A whole number and a float as a number column keeps them: a whole number
// in an integer column as one, any other number as a double.
void AppendWhole(db::RowSet &rows, const db::ColumnDef &column, qint64 value)
{
    if (column.type == db::ColumnType::Integer)
        rows.appendInteger(value);
    else
        rows.appendFloat(double(value));
}

void AppendFloat(db::RowSet &rows, const db::ColumnDef &column, double value)
{
    if (column.type == db::ColumnType::Integer && IsWholeDouble(value))
        rows.appendInteger(qint64(value));
    else
        rows.appendFloat(value);
}

// Whether a number column keeps every value of `values` as it is: floats
// in a float column, whole numbers in an integer one. Their NULLs, of
// whatever type they came as, are made NULLs as a select reads them.
bool NumbersKeptAsTheyAre(const db::ColumnDef &column, db::ColumnValues &values)
{
    const int type = column.type == db::ColumnType::Float     ? QMetaType::Double
                     : column.type == db::ColumnType::Integer ? QMetaType::LongLong
                                                              : QMetaType::UnknownType;
    if (type == QMetaType::UnknownType || !values.isAllOrNull(type))
        return false;
    values.retypeNulls(db::SqliteNull());
    return true;
}

QList<qsizetype> AllColumns(const db::TableDef &layout)
{
    QList<qsizetype> all;
    for (qsizetype i = 0; i < layout.columns.size(); ++i)
        all << i;
    return all;
}

} // namespace

RowsByColumn::RowsByColumn(db::TableDef layout) : RowsByColumn(layout, AllColumns(layout)) {}

RowsByColumn::RowsByColumn(db::TableDef layout, const QList<qsizetype> &selected)
    : layout_(std::move(layout)),
      order_(KeptOrder(layout_, selected)),
      selectedCount_(selected.size()),
      selected_(ColumnsAt(layout_, order_.cbegin(), order_.cbegin() + selectedCount_)),
      others_(ColumnsAt(layout_, order_.cbegin() + selectedCount_, order_.cend()))
{}

void RowsByColumn::append(const QVariantList &row)
{
    for (qsizetype i = 0; i < order_.size(); ++i) {
        const qsizetype column = order_[i];
        appendCell(rowsOf(i), layout_.columns[column], column < row.size() ? row[column] : QVariant());
    }
    ++size_;
}

void RowsByColumn::appendColumns(QList<db::ColumnValues> columns)
{
    const qsizetype rows = columns.value(0).size();
    columns.resize(layout_.columns.size());
    std::vector<db::ColumnValues> kept[2]; // the selected columns, the others
    for (qsizetype place = 0; place < order_.size(); ++place)
        kept[place >= selectedCount_].push_back(keptColumn(order_[place], std::move(columns[order_[place]])));
    selected_.appendColumns(std::move(kept[0]));
    others_.appendColumns(std::move(kept[1]));
    size_ += rows;
}

db::ColumnValues RowsByColumn::keptColumn(qsizetype column, db::ColumnValues values)
{
    const db::ColumnDef &def = layout_.columns[column];
    if (TextsKeptAsTheyAre(def, values) || NumbersKeptAsTheyAre(def, values))
        return values;
    const qsizetype place = order_.indexOf(column);
    db::RowSet converted({rowsOf(place).columns()[indexAt(place)]});
    converted.reserve(values.size());
    for (qsizetype row = 0; row < values.size(); ++row)
        appendCellOf(converted, def, values, row);
    return converted.column(0);
}

void RowsByColumn::appendCellOf(db::RowSet &rows, const db::ColumnDef &column, const db::ColumnValues &values,
                              qsizetype row)
{
    if (IsNumberColumn(column.type)) {
        if (const std::optional<qint64> whole = values.integer(row)) {
            AppendWhole(rows, column, *whole);
            return;
        }
        if (const std::optional<double> number = values.number(row)) {
            AppendFloat(rows, column, *number);
            return;
        }
    }
    appendCell(rows, column, values.value(row));
}

void RowsByColumn::appendCell(db::RowSet &rows, const db::ColumnDef &column, const QVariant &given)
{
    static const QVariant null = db::SqliteNull(); // as a select reads NULL
    const int typeId = given.typeId();
    if (db::IsSqlNull(given)) {
        rows.appendCell(null);
    } else if (column.type == db::ColumnType::Text && typeId == QMetaType::QString) {
        QStringView text(*static_cast<const QString *>(given.constData()));
        if (column.size > 0 && text.size() > column.size)
            text = text.first(column.size);
        const QByteArray utf8 = text.toUtf8();
        rows.appendUtf8(QByteArrayView(utf8.constData(), utf8.size()));
    } else if (IsNumberColumn(column.type) && IsWholeNumber(typeId)) {
        AppendWhole(rows, column, given.toLongLong());
    } else if (IsNumberColumn(column.type) && typeId == QMetaType::Double) {
        AppendFloat(rows, column, given.toDouble());
    } else {
        kept_ = false; // the copy converts it
        rows.appendCell(given);
    }
}

const db::ColumnValues &RowsByColumn::values(qsizetype column) const
{
    const qsizetype place = order_.indexOf(column);
    return (place < selectedCount_ ? selected_ : others_).column(indexAt(place));
}

QList<QVariantList> RowsByColumn::lists() const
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
