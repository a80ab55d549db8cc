/*
 * Holds a result column by column and reads single cells back as text, number or whole number.
 * Rows come in whole, cell by cell through nextValue(), or as filled columns, and each way raises
 * one row count that the columns' lengths must match. A count of the cells pending in an
 * unfinished row guards the bulk ways, which throw when such a row is still open. Writers reach
 * the data through a pointer that detaches, so a copy made earlier keeps its own rows. Row turns
 * names into indexes and falls back on TextOf and NumberOf where a column has no direct reading.
 */
#include "platform/db/row_set.h"

#include "common/wire_number.h"
#include "platform/db/db_error.h"
#include "platform/db/held_value.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::db {

QString TextOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Floats take the wire format rather than QVariant's own text, and bytes are read as UTF-8.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FormatWireNumber(value.toDouble());
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

ColumnValues TextsOf(const ColumnValues &values)
{
    // One value that is not a text is enough to rebuild the column; an empty column ends the scan
    // at once and is returned as it is.
    qsizetype row = 0;
    while (row < values.size() && values.utf8Text(row))
        ++row;
    if (row == values.size())
        return values;
    ColumnValues texts;
    texts.reserve(values.size());
    for (row = 0; row < values.size(); ++row)
        texts.append(TextOf(values.value(row)));
    return texts;
}

double NumberOf(const QVariant &value)
{
    if (const double *number = HeldValue<double>(value))
        return *number;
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
        // Blank text counts as 0, like NULL, but other text that does not parse throws rather than
        // quietly reading as 0.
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
    if (const qint64 *whole = HeldValue<qint64>(value))
        return *whole;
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
        // A fraction rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and
        // -2.5 gives -3. Text that is no number throws from NumberOf.
        return std::llround(NumberOf(value));
    }
}

RowSet::RowSet() : data_(new Data) {}

RowSet::RowSet(QList<Column> columns) : data_(new Data)
{
    // Runs from the last column to the first because insert() replaces an earlier entry: for "Id",
    // "Name", "ID" the key "id" gets 2 and then 0, so the first column of a repeated name wins.
    for (qsizetype i = columns.size() - 1; i >= 0; --i)
        data_->indexByName.insert(columns[i].name.toLower(), i);
    // One empty ColumnValues per column, sized before `columns` is moved from.
    data_->values.resize(size_t(columns.size()));
    data_->columns = std::move(columns);
}

RowSet RowSet::emptyLike() const
{
    RowSet empty;
    empty.data_->columns = data_->columns;
    empty.data_->indexByName = data_->indexByName;
    empty.data_->values.resize(data_->values.size());
    return empty;
}

RowSet RowSet::continuation() const
{
    RowSet next = emptyLike();
    for (size_t i = 0; i < data_->values.size(); ++i)
        next.data_->values[i] = data_->values[i].continuation();
    return next;
}

qsizetype RowSet::columnIndex(QStringView name) const
{
    // The name is lowered into a new string at each call, so a loop over many rows does better to
    // find the index once and read by index.
    return data_->indexByName.value(name.toString().toLower(), -1);
}

QVariantList RowSet::values(qsizetype row) const
{
    QVariantList values;
    values.reserve(columnCount());
    for (const ColumnValues &column : data_->values)
        values.append(column.value(row));
    return values;
}

void RowSet::append(const QVariantList &values)
{
    Data &data = *data_;
    // Checked before any value goes in, so a refused row leaves the set as it was. A row begun
    // cell by cell must be complete first, or the values would land in the wrong rows.
    if (values.size() != data.columns.size() || data.pending != 0)
        throw DbError(ErrorKind::Statement,
                      u"A row of %1 values for %2 columns"_s.arg(values.size()).arg(data.columns.size()));
    for (qsizetype i = 0; i < values.size(); ++i)
        data.values[size_t(i)].append(values[i]);
    ++data.rows;
}

void RowSet::append(const RowSet &other)
{
    // The moving overload empties what it is given, so it gets a copy and `other` keeps its rows.
    RowSet copy = other;
    append(std::move(copy));
}

void RowSet::append(RowSet &&other)
{
    Data &data = *data_;
    if (other.columnCount() != data.columns.size() || data.pending != 0)
        throw DbError(ErrorKind::Statement,
                      u"Rows of %1 columns for %2 columns"_s.arg(other.columnCount()).arg(data.columns.size()));
    const qsizetype rows = other.size();
    if (other.data_->ref.loadRelaxed() == 1) {
        for (size_t i = 0; i < data.values.size(); ++i)
            data.values[i].append(std::move(other.data_->values[i]));
    } else {
        for (size_t i = 0; i < data.values.size(); ++i)
            data.values[i].append(std::as_const(other).data_->values[i]);
    }
    data.rows += rows;
    other = other.emptyLike();
}

// Gives the column for the next cell and moves on, wrapping after the last: with 3 columns,
// pending goes 0, 1, 2, and the third call sets it back to 0 and counts the row. That happens
// before the last value is in, so a caller must append exactly one value to the returned column.
// The set needs at least one column.
ColumnValues &RowSet::nextValue()
{
    Data &data = *data_;
    ColumnValues &column = data.values[size_t(data.pending)];
    if (++data.pending == data.columns.size()) {
        data.pending = 0;
        ++data.rows;
    }
    return column;
}

void RowSet::appendCell(const QVariant &value)
{
    nextValue().append(value);
}

void RowSet::appendInteger(qint64 value)
{
    nextValue().appendInteger(value);
}

void RowSet::appendFloat(double value)
{
    nextValue().appendFloat(value);
}

void RowSet::appendUtf8(QByteArrayView utf8)
{
    nextValue().appendUtf8(utf8);
}

void RowSet::appendNull(const QVariant &null)
{
    nextValue().appendNull(null);
}

void RowSet::reserve(qsizetype rows)
{
    for (ColumnValues &column : data_->values)
        column.reserve(rows);
}

void RowSet::grow(qsizetype more)
{
    for (ColumnValues &column : data_->values)
        column.grow(more);
}

void RowSet::squeeze()
{
    for (ColumnValues &column : data_->values)
        column.squeeze();
}

void RowSet::packTexts()
{
    for (ColumnValues &column : data_->values)
        column.packTexts();
}

void RowSet::appendColumns(std::vector<ColumnValues> columns)
{
    Data &data = *data_;
    const qsizetype rows = columns.empty() ? 0 : columns.front().size();
    // All checks come before the first append, so uneven columns change nothing.
    const bool even = std::all_of(columns.cbegin(), columns.cend(),
                                  [rows](const ColumnValues &column) { return column.size() == rows; });
    if (columns.size() != data.values.size() || !even || data.pending != 0)
        throw DbError(ErrorKind::Statement, u"Uneven columns for %1 columns"_s.arg(data.columns.size()));
    for (size_t i = 0; i < data.values.size(); ++i)
        data.values[i].append(std::move(columns[i]));
    data.rows += rows;
}

// Values added through the span stay out of size() until countFilledRows() is called. The span
// points into this set's own data, so it must not be used once the set is assigned or its columns
// are taken.
std::span<ColumnValues> RowSet::columnsToFill()
{
    return data_->values;
}

void RowSet::countFilledRows(qsizetype rows)
{
    Data &data = *data_;
    // With 10 rows counted and 5 given, each column must hold 15 values; otherwise some row would
    // lack a value.
    const qsizetype size = data.rows + rows;
    if (data.pending != 0 || std::any_of(data.values.cbegin(), data.values.cend(),
                                         [size](const ColumnValues &column) { return column.size() != size; }))
        throw DbError(ErrorKind::Statement, u"Uneven columns for %1 columns"_s.arg(data.columns.size()));
    data.rows = size;
}

std::vector<ColumnValues> RowSet::takeColumns()
{
    // Made before the move, since emptyLike() takes the number of columns from `values`, which the
    // move leaves empty.
    RowSet empty = emptyLike();
    std::vector<ColumnValues> columns = std::move(data_->values);
    *this = std::move(empty);
    return columns;
}

qsizetype Row::columnIndex(QStringView column) const
{
    const qsizetype i = set_->columnIndex(column);
    // Stops the -1 of a missing name here, so that the readings by name never index a column with
    // it.
    if (i < 0)
        throw DbError(ErrorKind::Statement, u"Field '%1' not found"_s.arg(column));
    return i;
}

QVariant Row::value(qsizetype column) const
{
    return set_->value(index_, column);
}
QVariant Row::value(QStringView column) const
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
    return text(columnIndex(column));
}
double Row::number(QStringView column) const
{
    return number(columnIndex(column));
}
qint64 Row::integer(QStringView column) const
{
    return IntegerOf(value(column));
}
QString Row::text(qsizetype column) const
{
    // A text the column can give directly saves the way through value() and TextOf.
    if (auto text = set_->column(column).text(index_))
        return *std::move(text);
    return TextOf(value(column));
}
double Row::number(qsizetype column) const
{
    if (const auto number = set_->column(column).number(index_))
        return *number;
    return NumberOf(value(column));
}
qint64 Row::integer(qsizetype column) const
{
    return IntegerOf(value(column));
}

} // namespace kalvo::db
