#include "client/query/result_grid.h"

namespace kalvo::client {

namespace {

std::unique_ptr<QStringList> Written(QStringList cells)
{
    return cells.isEmpty() ? nullptr : std::make_unique<QStringList>(std::move(cells));
}

} // namespace

void ResultGrid::setGridColumns(int columns)
{
    Batch batch(*this);
    if (columns < gridColumns() && madeRows_ > 0) {
        // a made row would show its dropped cells again if columns came back
        for (int row = 0; row < gridRows(); ++row)
            if (rows_[size_t(row)].source >= 0)
                writtenCells(row);
    }
    widths_.resize(columns, 64);
    for (GridRow &row : rows_)
        if (row.cells && row.cells->size() > columns)
            row.cells->resize(columns);
    dropUnusedSources();
}

void ResultGrid::setGridRows(int rows)
{
    Batch batch(*this);
    for (size_t row = size_t(rows); row < rows_.size(); ++row)
        madeRows_ -= rows_[row].source >= 0;
    rows_.resize(size_t(rows));
    dropUnusedSources();
}

void ResultGrid::placeRows(int first, QList<QStringList> rows)
{
    Batch batch(*this);
    if (gridRows() < first + rows.size())
        setGridRows(int(first + rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        GridRow &row = rows_[size_t(first + i)];
        madeRows_ -= row.source >= 0;
        row = GridRow{Written(std::move(rows[i]))};
    }
    dropUnusedSources();
}

void ResultGrid::placeRows(int first, std::shared_ptr<const RowSource> source, const std::vector<SourceRow> &rows)
{
    Batch batch(*this);
    if (gridRows() < first + qsizetype(rows.size()))
        setGridRows(int(first + qsizetype(rows.size())));
    const auto index = qint32(sources_.size());
    sources_.push_back(std::move(source));
    columnTexts_.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        GridRow &row = rows_[size_t(first) + i];
        madeRows_ += row.source < 0;
        row = GridRow{nullptr, index, rows[i]};
    }
    dropUnusedSources();
}

QStringList ResultGrid::rowCells(int row) const
{
    QStringList cells;
    cells.reserve(gridColumns());
    for (int column = 0; column < gridColumns(); ++column)
        cells << cell(column, row);
    return cells;
}

QStringList &ResultGrid::writtenCells(int row)
{
    GridRow &grid = rows_[size_t(row)];
    if (grid.source >= 0) {
        grid = GridRow{std::make_unique<QStringList>(rowCells(row))};
        --madeRows_;
    } else if (!grid.cells) {
        grid.cells = std::make_unique<QStringList>();
    }
    if (grid.cells->size() < gridColumns())
        grid.cells->resize(gridColumns());
    return *grid.cells;
}

void ResultGrid::dropUnusedSources()
{
    if (madeRows_ > 0)
        return;
    sources_.clear();
    columnTexts_.clear();
}

std::optional<QString> ResultGrid::columnText(int column, int row) const
{
    for (const ColumnText &columnText : columnTexts_)
        if (columnText.column == column)
            return columnText.text(row);
    return std::nullopt;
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
    const GridRow &grid = rows_[size_t(row)];
    if (grid.source < 0)
        return grid.cells && column < grid.cells->size() ? grid.cells->at(column) : QString();
    if (std::optional<QString> text = columnText(column, row))
        return *std::move(text);
    return sources_[size_t(grid.source)]->cell(grid.made, column);
}

std::optional<double> ResultGrid::summand(int column, int row) const
{
    if (row < 0 || row >= gridRows() || column < 0 || column >= gridColumns())
        return std::nullopt;
    const GridRow &grid = rows_[size_t(row)];
    if (grid.source < 0 || columnText(column, row))
        return std::nullopt;
    return sources_[size_t(grid.source)]->summand(grid.made, column);
}

void ResultGrid::setCell(int column, int row, const QString &text)
{
    if (row < 0 || column < 0)
        return;
    if (column >= gridColumns())
        setGridColumns(column + 1);
    if (row >= gridRows())
        setGridRows(row + 1);
    writtenCells(row)[column] = text;
    if (batches_ > 0)
        return;
    if (row > 0) {
        const QModelIndex shown = index(row - 1, column);
        Q_EMIT dataChanged(shown, shown, {Qt::DisplayRole});
    } else {
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }
}

void ResultGrid::setResultCells(int column, std::function<std::optional<QString>(int row)> text)
{
    const int numbers = rowNumberColumn();
    if (column < 0 || numbers < 0)
        return;
    Batch batch(*this);
    for (int row = 1; row < gridRows(); ++row)
        if (rows_[size_t(row)].source < 0 && !cell(numbers, row).isEmpty())
            if (const std::optional<QString> written = text(row))
                setCell(column, row, *written);
    if (madeRows_ == 0)
        return;
    std::erase_if(columnTexts_, [column](const ColumnText &columnText) { return columnText.column == column; });
    columnTexts_.push_back({column, std::move(text)});
}

void ResultGrid::removeGridRow(int row)
{
    if (row <= 0 || row >= gridRows())
        return;
    const bool batched = batches_ > 0;
    if (!batched)
        beginRemoveRows({}, row - 1, row - 1);
    madeRows_ -= rows_[size_t(row)].source >= 0;
    rows_.erase(rows_.begin() + row);
    dropUnusedSources();
    if (!batched)
        endRemoveRows();
}

void ResultGrid::clearRows(int from, bool keepFirstColumn)
{
    Batch batch(*this);
    for (int row = qMax(from, 0); row < gridRows(); ++row) {
        GridRow &grid = rows_[size_t(row)];
        const QString first = keepFirstColumn ? cell(0, row) : QString();
        madeRows_ -= grid.source >= 0;
        grid = GridRow{first.isEmpty() ? nullptr : Written({first})};
    }
    dropUnusedSources();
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
