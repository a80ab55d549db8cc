#pragma once
// Rows read from a database (or carried in a data packet), with the field
// semantics the whole system relies on: a column is found by name without
// regard to case (PostgreSQL folds unquoted names to lower case); NULL reads
// as "" as text and as 0 as a number. The values are kept by column in their
// compact forms (column_values.h); a copy shares them until either side
// appends. Once filled, a RowSet only reads: threads may read it at once.

#include "platform/db/column.h"
#include "platform/db/column_values.h"

#include <QHash>
#include <QList>
#include <QSharedData>
#include <QVariant>
#include <span>
#include <vector>

namespace kalvo::db {

class RowSet;

// Whether a flag's text (stored as "true" or "false") is "true".
inline bool IsTrueFlag(QStringView text)
{
    return text == u"true";
}

// One row of a RowSet; valid while the RowSet lives.
class Row
{
public:
    Row(const RowSet &set, qsizetype index) : set_(&set), index_(index) {}

    qsizetype index() const { return index_; }
    QVariant value(qsizetype column) const;
    // By name; a missing column throws DbError (Statement).
    QVariant value(QStringView column) const;
    bool has(QStringView column) const;
    bool isNull(QStringView column) const;

    QString text(QStringView column) const;
    double number(QStringView column) const;
    qint64 integer(QStringView column) const;

    QString text(qsizetype column) const;
    double number(qsizetype column) const;
    qint64 integer(qsizetype column) const;

    // A flag column, stored as the text "true" or "false": true only for
    // "true" (NULL and any other text read false).
    bool flag(QStringView column) const { return IsTrueFlag(text(column)); }
    bool flag(qsizetype column) const { return IsTrueFlag(text(column)); }

private:
    qsizetype columnIndex(QStringView column) const;
    const RowSet *set_;
    qsizetype index_;
};

class RowSet
{
public:
    RowSet();
    explicit RowSet(QList<Column> columns);
    // No rows, the same columns: shares their index by name rather than making it again.
    RowSet emptyLike() const;
    // No rows, the same columns, for more rows decoded apart and then
    // appended to this set: each column starts as this set's texts stand
    // (ColumnValues::continuation).
    RowSet continuation() const;

    const QList<Column> &columns() const { return data_->columns; }
    qsizetype columnCount() const { return data_->columns.size(); }
    // Index of the first column of that name without regard to case, or -1.
    qsizetype columnIndex(QStringView name) const;

    qsizetype size() const { return data_->rows; }
    bool isEmpty() const { return data_->rows == 0; }
    Row row(qsizetype index) const { return Row(*this, index); }
    Row operator[](qsizetype index) const { return row(index); }
    Row first() const { return row(0); }

    const ColumnValues &column(qsizetype column) const { return data_->values[size_t(column)]; }
    QVariant value(qsizetype row, qsizetype column) const { return this->column(column).value(row); }
    QVariantList values(qsizetype row) const;

    // A row of one value per column.
    void append(const QVariantList &values);
    // The rows of `other`, which has the same columns.
    void append(const RowSet &other);
    void append(RowSet &&other);
    // A row cell by cell (one value each) in column order: it counts once its last cell is in.
    void appendCell(const QVariant &value);
    void appendInteger(qint64 value);
    void appendFloat(double value);
    void appendUtf8(QByteArrayView utf8);
    // A NULL cell: `null` is a NULL QVariant of the type it reads back as.
    void appendNull(const QVariant &null);
    void reserve(qsizetype rows);
    // Room for `more` rows, as they come part by part (ColumnValues::grow).
    void grow(qsizetype more);
    // Gives back the room the columns took while growing well beyond their
    // values, and the pools of texts that repeat too little (ColumnValues::squeeze).
    void squeeze();
    // Every column packs its texts from here on (ColumnValues::packTexts).
    void packTexts();
    // Rows given by column: one ColumnValues per column, each as long.
    void appendColumns(std::vector<ColumnValues> columns);
    // Rows filled in place, for a reader of many rows: a value appended to
    // each of these columns per row, then the rows counted. Throws DbError
    // when the columns are not all as long as the rows counted.
    std::span<ColumnValues> columnsToFill();
    void countFilledRows(qsizetype rows);
    // The values by column, the rows left empty: for a caller that passes
    // columns on whole rather than copying them.
    std::vector<ColumnValues> takeColumns();

    class const_iterator
    {
    public:
        const_iterator(const RowSet &set, qsizetype i) : set_(&set), i_(i) {}
        Row operator*() const { return set_->row(i_); }
        const_iterator &operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return i_ != other.i_; }

    private:
        const RowSet *set_;
        qsizetype i_;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    struct Data : QSharedData {
        QList<Column> columns;
        QHash<QString, qsizetype> indexByName; // lower-case names
        std::vector<ColumnValues> values;
        qsizetype rows = 0;
        qsizetype pending = 0; // values of the row being appended
    };
    ColumnValues &nextValue();

    QSharedDataPointer<Data> data_;
};

// The text, number and whole-number readings of one value (NULL: "", 0, 0).
QString TextOf(const QVariant &value);
double NumberOf(const QVariant &value);
// A column's values as their texts (TextOf): the column itself, shared,
// when every value is a text already.
ColumnValues TextsOf(const ColumnValues &values);
qint64 IntegerOf(const QVariant &value);

} // namespace kalvo::db
