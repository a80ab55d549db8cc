#pragma once
// The result grid of the query window as its code sees it (`StringGrid1`):
// cells addressed by column and row, row 0 the captions, the first columns
// the hidden keys of the result (width -1), then the row-number column "行号"
// (the last fixed column), then the shown columns. Columns are found by
// caption. The same object is the table model of the grid's view: the view's
// rows are the grid rows below the captions and its header the captions, so
// that a hundred thousand rows cost cells, never widgets. Rows placed from a
// RowSource hold no texts: their cells are made when read, and a row becomes
// written cells once one of them is written.

#include "client/query/row_source.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kalvo::client {

// A block of grid cells, columns `left` to `right` and rows `top` to `bottom`.
struct GridSelection {
    int left = 0;
    int top = 1;
    int right = 0;
    int bottom = 1;
    bool isSingleCell() const { return left == right && top == bottom; }
};

class ResultGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ResultGrid(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    int gridColumns() const { return int(widths_.size()); }
    int gridRows() const { return int(rows_.size()); }
    // Columns and rows are added empty or dropped from the end.
    void setGridColumns(int columns);
    void setGridRows(int rows);

    QString cell(int column, int row) const;
    // What a made cell adds to its column's total (RowSource::summand);
    // none for a written cell, whose text tells.
    std::optional<double> summand(int column, int row) const;
    // Grows the grid to hold the cell when needed.
    void setCell(int column, int row, const QString &text);
    // Writes `text(row)` into the column's cell of every row that holds a
    // result (its row-number cell filled); none leaves the cell as it is. A
    // made row keeps no text for it: its cell reads `text(row)` when read,
    // until rows are placed anew.
    void setResultCells(int column, std::function<std::optional<QString>(int row)> text);
    // The row's cells, as many as the grid has columns.
    QStringList rowCells(int row) const;
    // Puts whole rows of the grid's width in place from row `first` on,
    // growing the grid when needed.
    void placeRows(int first, QList<QStringList> rows);
    // The same with rows that `source` makes when read.
    void placeRows(int first, std::shared_ptr<const RowSource> source, const std::vector<SourceRow> &rows);
    // Removes a row; the rows below move up.
    void removeGridRow(int row);
    // Empties rows `from` to the last; with `keepFirstColumn` column 0 keeps its text.
    void clearRows(int from, bool keepFirstColumn = false);

    int fixedColumns() const { return fixedColumns_; }
    void setFixedColumns(int columns) { fixedColumns_ = columns; }
    // The row-number column ("行号"): the last fixed column, -1 without one.
    int rowNumberColumn() const { return fixedColumns_ - 1; }
    // Width in pixels; -1 is a hidden column.
    int columnWidth(int column) const { return widths_.value(column); }
    void setColumnWidth(int column, int width);
    // The sum of every column's width, hidden columns counting -1.
    int widthSum() const;
    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height) { rowHeight_ = height; }
    // Whether the rows of reversed documents (the second hidden column, the
    // history's `ifrollback`, "true") show and print in red.
    void setReversedRowsRed(bool red) { reversedRed_ = red; }
    bool isRedRow(int row) const { return reversedRed_ && cell(1, row) == u"true"; }

    // The first and the last column whose caption (row 0) equals `caption`, or -1.
    int firstColumnOf(QStringView caption) const;
    int lastColumnOf(QStringView caption) const;

    // Many cells written at once: the view hears of them once, at the end.
    class Batch
    {
    public:
        explicit Batch(ResultGrid &grid) : grid_(grid)
        {
            if (grid_.batches_++ == 0)
                grid_.beginResetModel();
        }
        ~Batch()
        {
            if (--grid_.batches_ == 0)
                grid_.endResetModel();
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ResultGrid &grid_;
    };

    // The table model: rows 1 to the last of the grid.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void columnWidthChanged(int column, int width);

private:
    // A row: made from `made` by sources_[slot] (slot >= 0), written cells
    // (written_[WrittenIndex(slot)], slot <= -2) or empty; 16 bytes, as a
    // large result has as many rows.
    static constexpr qint32 kEmptyRow = -1;
    static constexpr size_t WrittenIndex(qint32 slot) { return size_t(-2 - qint64(slot)); }
    struct GridRow {
        qint32 slot = kEmptyRow;
        SourceRow made;
    };
    static_assert(sizeof(GridRow) == 16);
    // Turns a made row into written cells.
    QStringList &writtenCells(int row);
    // Keeps `cells` as a written row's; answers its slot.
    qint32 keepWritten(QStringList cells);
    // Empties the row, giving back its written cells or its count as made.
    void release(GridRow &row);
    void dropUnusedSources();

    // A column whose made cells read from `text`.
    struct ColumnText {
        int column = 0;
        std::function<std::optional<QString>(int row)> text;
    };
    std::optional<QString> columnText(int column, int row) const;

    std::vector<GridRow> rows_;
    std::vector<QStringList> written_; // a released entry is empty and listed in freeWritten_
    std::vector<qint32> freeWritten_;
    std::vector<std::shared_ptr<const RowSource>> sources_;
    std::vector<ColumnText> columnTexts_; // over the made rows
    qsizetype madeRows_ = 0;
    QList<int> widths_;
    int fixedColumns_ = 0;
    int rowHeight_ = 17;
    int batches_ = 0;
    bool reversedRed_ = false;
};

} // namespace kalvo::client
