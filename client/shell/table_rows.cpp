/*
 * Holds table rows by column in two row sets, the selected columns in one and the others in the
 * second, and fits values to their column as they come in. order_ lists the layout's column
 * indexes in the order of storage; a place below selectedCount_ lies in the first set. append and
 * replaceColumn both rely on appendValue for conversion, while values and lists translate a layout
 * index back through order_. kept_ turns false once a value had to be stored unconverted.
 */
#include "client/shell/table_rows.h"

#include "platform/db/sqlite_statement.h"

#include <cmath>

namespace kalvo::client {

namespace {

// Other types, such as ULongLong or Bool, do not count as numbers here, so appendValue stores them
// as given and clears kept_.
bool IsWholeNumber(int typeId)
{
    return typeId == QMetaType::LongLong || typeId == QMetaType::Int || typeId == QMetaType::UInt;
}

// A double in an integer column is kept as a whole number when it is one.
bool IsWholeDouble(double value)
{
    // The limit lies below the largest qint64, about 9.22e18, so the later conversion cannot
    // overflow. NaN fails the first test and infinity the second.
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
        // Dates are held as text, yet appendValue still sees the layout's Date type, so a date
        // text takes the unconverted path there.
        columns.append({column.name, column.type == db::ColumnType::Date ? db::ColumnType::Text : column.type});
    }
    return columns;
}

// `selected`, then the layout's other columns in order.
QList<qsizetype> KeptOrder(const db::TableDef &layout, const QList<qsizetype> &selected)
{
    // With four columns and 2, 0 selected, the order becomes 2, 0, 1, 3.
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
        // Continuation bytes add nothing, a leading byte adds one, and a leading byte from 0xf0 on
        // adds a second for the surrogate pair. A one-byte, a three-byte and a four-byte character
        // give 1 + 1 + 2 = 4.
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
            // One number, or a NULL of another type than QString, sends the whole column through
            // appendValue, which brings NULLs to that type.
            return false;
        }
    }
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

// The layout is copied, not moved, because the arguments may be evaluated in either order and
// AllColumns must still find its columns.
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
    // Every column of both sets gets a value, which keeps them equally long. Cells missing at the
    // end of a short row become NULL, and surplus cells are ignored.
    for (qsizetype i = 0; i < order_.size(); ++i) {
        const qsizetype column = order_[i];
        appendValue(rowsOf(i), layout_.columns[column], column < row.size() ? row[column] : QVariant());
    }
    ++size_;
}

void TableRows::reserve(qsizetype rows)
{
    selected_.reserve(rows);
    others_.reserve(rows);
}

void TableRows::replaceColumn(qsizetype column, const db::ColumnValues &values)
{
    // The column must be one of the layout's. With the order 2, 0, 1, 3 and two selected, column 3
    // has place 3 and is column 1 of the second set. size_ stays as it is.
    const qsizetype place = order_.indexOf(column);
    const qsizetype at = place < selectedCount_ ? place : place - selectedCount_;
    const db::ColumnDef &def = layout_.columns[column];
    if (TextsKeptAsTheyAre(def, values)) {
        rowsOf(place).replaceColumn(at, values);
        return;
    }
    // A set of one column with the same definition collects the converted values, which then
    // replace the old column in one step.
    db::RowSet converted({rowsOf(place).columns()[at]});
    converted.reserve(values.size());
    for (qsizetype row = 0; row < values.size(); ++row)
        appendValue(converted, def, values.value(row));
    rowsOf(place).replaceColumn(at, converted.column(0));
}

void TableRows::appendValue(db::RowSet &rows, const db::ColumnDef &column, const QVariant &given)
{
    static const QVariant null(QMetaType::fromType<QString>()); // as a select reads NULL
    const QVariant &value = db::IsSqlNull(given) ? null : given;
    const int typeId = value.typeId();
    const bool asItIs = (column.type == db::ColumnType::Float && typeId == QMetaType::Double) ||
                        (column.type == db::ColumnType::Integer && typeId == QMetaType::LongLong);
    if (asItIs || db::IsSqlNull(value)) {
        rows.appendValue(value);
        return;
    }
    if (column.type == db::ColumnType::Text && typeId == QMetaType::QString) {
        QStringView text(*static_cast<const QString *>(value.constData()));
        // The size counts UTF-16 units, as in TextsKeptAsTheyAre, and a size of 0 sets no limit. A
        // text of four letters in a column of size 3 loses its last one.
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
    // An Integer column turns 3.0 into 3 but keeps 3.5 as a double; a Float column turns a whole 3
    // into 3.0. None of these clears kept_.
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
    // Looking the columns up once spares a search in order_ for each cell. They are gathered in
    // layout order, so the lists do not show which columns were selected.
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
