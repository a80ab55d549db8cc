#pragma once
// Rows computed for a scratch table (readtemp), kept by column in the form
// the table reads them back: a whole number in an integer column as one, any
// number in a float column as a double, a text cut to its column's size,
// NULL as a select reads it. The columns a select names come first, in its
// order, as that select's own rows, so that a reader of them takes them as
// they are; the table's other columns are kept apart.

#include "platform/db/row_set.h"
#include "platform/db/schema.h"

#include <QList>
#include <QVariantList>

namespace kalvo::client {

class RowsByColumn
{
public:
    // All of `layout`'s columns in its order.
    explicit RowsByColumn(db::TableDef layout);
    // `selected` (indexes of layout columns, each once) first, in that order.
    RowsByColumn(db::TableDef layout, const QList<qsizetype> &selected);

    // A row in the layout's column order; a short row ends in NULLs.
    void append(const QVariantList &row);
    // Rows given by column, one per layout column in its order, each as
    // long: kept as append() keeps them, a text column's texts taken whole
    // (shared) where they fit it, numbers kept as they came where they are
    // of the column's type.
    void appendColumns(QList<db::ColumnValues> columns);

    const db::TableDef &layout() const { return layout_; }
    qsizetype size() const { return size_; }
    // Whether every value is one the table keeps as it is (RowsKeptAsTheyAre);
    // any other is held as it came, for a copy to convert.
    bool keptAsTheyAre() const { return kept_; }
    // The selected columns' rows, named and typed as a select of them reads them.
    const db::RowSet &selected() const { return selected_; }
    // The values of layout column `column`.
    const db::ColumnValues &values(qsizetype column) const;
    // The rows in the layout's column order, for a copy.
    QList<QVariantList> lists() const;

private:
    void appendCell(db::RowSet &rows, const db::ColumnDef &column, const QVariant &value);
    // The value of `values` at `row`, its number read without a QVariant.
    void appendCellOf(db::RowSet &rows, const db::ColumnDef &column, const db::ColumnValues &values, qsizetype row);
    // `values` as layout column `column` keeps them.
    db::ColumnValues keptColumn(qsizetype column, db::ColumnValues values);
    db::RowSet &rowsOf(qsizetype place) { return place < selectedCount_ ? selected_ : others_; }
    // The index in rowsOf(place) of the column kept at `place`.
    qsizetype indexAt(qsizetype place) const { return place < selectedCount_ ? place : place - selectedCount_; }

    db::TableDef layout_;
    QList<qsizetype> order_; // the layout's columns as kept: the selected ones, then the others
    qsizetype selectedCount_ = 0;
    db::RowSet selected_;
    db::RowSet others_;
    qsizetype size_ = 0;
    bool kept_ = true;
};

} // namespace kalvo::client
