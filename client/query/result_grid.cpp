#include "client/query/result_grid.h"

namespace kalvo::client {

void ResultGrid::setGridColumns(int columns)
{
    Batch batch(*this);
    widths_.resize(columns, 64);
    for (QStringList &row : cells_)
        row.resize(columns);
}

void ResultGrid::setGridRows(int rows)
{
    Batch batch(*this);
    const int from = gridRows();
    cells_.resize(rows);
    for (int row = from; row < rows; ++row)
        cells_[row] = QStringList(gridColumns()); // of its own and of its exact size: no copy at its first cell
}

void ResultGrid::placeRows(int first, QList<QStringList> rows)
{
    Batch batch(*this);
    if (gridRows() < first)
        setGridRows(first);
    if (gridRows() < first + rows.size())
        cells_.resize(first + rows.size()); // each new row is one of `rows`
    for (qsizetype i = 0; i < rows.size(); ++i)
        cells_[first + i] = std::move(rows[i]);
}

int ResultGrid::widthSum() const
{
    int sum = 0;
    for (const int width : widths_)
        sum += width;
    return sum;
}

QString ResultGrid::cell(int column, int row) const
{
    if (row < 0 || row >= gridRows() || column < 0 || column >= gridColumns())
        return {};
    return cells_[row][column];
}

void ResultGrid::setCell(int column, int row, const QString &text)
{
    if (row < 0 || column < 0)
        return;
    if (column >= gridColumns())
        setGridColumns(column + 1);
    if (row >= gridRows())
        setGridRows(row + 1);
    cells_[row][column] = text;
    if (batches_ > 0)
        return;
    if (row > 0) {
        const QModelIndex shown = index(row - 1, column);
        Q_EMIT dataChanged(shown, shown, {Qt::DisplayRole});
    } else {
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }
}

void ResultGrid::removeGridRow(int row)
{
    if (row <= 0 || row >= gridRows())
        return;
    if (batches_ > 0) {
        cells_.removeAt(row);
        return;
    }
    beginRemoveRows({}, row - 1, row - 1);
    cells_.removeAt(row);
    endRemoveRows();
}

void ResultGrid::clearRows(int from, bool keepFirstColumn)
{
    Batch batch(*this);
    for (int row = qMax(from, 0); row < gridRows(); ++row)
        for (int column = keepFirstColumn ? 1 : 0; column < gridColumns(); ++column)
            cells_[row][column].clear();
}

void ResultGrid::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= gridColumns() || widths_[column] == width)
        return;
    widths_[column] = width;
    Q_EMIT columnWidthChanged(column, width);
}

int ResultGrid::firstColumnOf(QStringView caption) const
{
    for (int column = 0; column < gridColumns(); ++column)
        if (cell(column, 0) == caption)
            return column;
    return -1;
}

int ResultGrid::lastColumnOf(QStringView caption) const
{
    for (int column = gridColumns() - 1; column >= 0; --column)
        if (cell(column, 0) == caption)
            return column;
    return -1;
}

int ResultGrid::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : qMax(gridRows() - 1, 0);
}

int ResultGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : gridColumns();
}

QVariant ResultGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.column(), index.row() + 1);
}

QVariant ResultGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return cell(section, 0);
    return section + 1;
}

} // namespace kalvo::client
