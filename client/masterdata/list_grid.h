#pragma once
// The grid of a master-data list (TFbaseinfo) as a table model: a hidden
// column 0 with the record id, column 1 "行号" with the row number, then one
// column per shown `writeset` row. Field 0 of a list is the id, field k goes
// to column k + 1. Model row r is the grid's row r + 1 below its title row.
//
// The grid starts with 16 empty rows; a list longer than the grid makes it
// grow, and it never shrinks while the window is open, so the rows beyond
// the records stay empty. A floating-point field shows as the record
// chooser shows it: plain decimal text cut, not rounded, to two decimals,
// in a money column as money.
// A row keeps its record's values and makes their texts when they are
// asked for, so a long list costs no more than the rows in view.

#include "common/decimal_text.h"
#include "platform/db/row_set.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace kalvo::client {

struct ListGridColumn {
    QString title; // empty for a hidden column
    int width = 0; // -1 for a hidden column
};

class ListGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kFirstRows = 16;

    explicit ListGrid(QObject *parent = nullptr);

    // New columns ("行号" and the hidden id column added) and 16 empty rows.
    // Money columns show to `moneyDecimals`.
    void layOut(const QList<ListGridColumn> &shownColumns, int moneyDecimals = kMoneyDecimals);
    const QList<ListGridColumn> &columns() const { return columns_; }

    // Clears every row, then writes `list` from the first row on.
    void fill(const db::RowSet &list);
    // Writes `record` (the first row of `list`) into `row` with its number.
    void setRecord(int row, const db::RowSet &list);
    // The row a new record goes to: the first without an id, or a new one
    // appended when the last row holds an id.
    int rowForNewRecord();
    // Removes the record of `row`: the filled rows below move up and are
    // renumbered, the last row is cleared; the row count stays.
    void removeRecord(int row);
    // Sets `column` of every row with an id to `value`.
    void setFilledColumn(int column, const QVariant &value);
    // Sets `column` of the record in `row`; an empty row stays empty.
    void setValue(int row, int column, const QVariant &value);

    QString text(int row, int column) const;
    QString id(int row) const { return text(row, 0); }
    // The column titled `title`, or -1.
    int columnTitled(const QString &title) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void takeTypes(const db::RowSet &list);

    QList<ListGridColumn> columns_;
    QList<db::ColumnType> types_; // of the list's fields
    int moneyDecimals_ = kMoneyDecimals;
    QList<QVariantList> rows_; // the fields of each row's record; empty for an empty row
};

} // namespace kalvo::client
