/*
 * Stores the grid's rows in three forms behind one slot number and serves them to the view as a
 * table model. Reads go through cell(), which picks written texts, a column function or the row
 * source; writes go through writtenCells(), which first turns the row into texts. Whatever
 * replaces or drops a row must release() it first, as that keeps the count of made rows and the
 * free list right, and dropUnusedSources() relies on both.
 */
#include "client/query/result_grid.h"

namespace kalvo::client {

void ResultGrid::setGridColumns(int columns)
{
    Batch batch(*this);
    if (columns < gridColumns() && madeRows_ > 0) {
        // a made row would show its dropped cells again if columns came back
        for (int row = 0; row < gridRows(); ++row)
            if (rows_[size_t(row)].slot >= 0)
                writtenCells(row);
    }
    widths_.resize(columns, 64);
    // Only longer rows are cut. Shorter ones need no padding, as cell() reads missing cells as
    // empty.
    for (QStringList &cells : written_)
        if (cells.size() > columns)
            cells.resize(columns);
    dropUnusedSources();
}

void ResultGrid::setGridRows(int rows)
{
    Batch batch(*this);
    // Released before the resize, or the dropped rows would still count as made or keep their
    // written entries in use.
    for (size_t row = size_t(rows); row < rows_.size(); ++row)
        release(rows_[row]);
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
        release(row);
        // An empty list leaves the row empty and takes no written entry.
        if (!rows[i].isEmpty())
            row.slot = keepWritten(std::move(rows[i]));
    }
    dropUnusedSources();
}

void ResultGrid::placeRows(int first, std::shared_ptr<const RowSource> source, const std::vector<SourceRow> &rows)
{
    Batch batch(*this);
    // Growing must come before the source is added: setGridRows() drops unused sources, and with
    // no made rows yet it would clear the list and leave `index` wrong.
    if (gridRows() < first + qsizetype(rows.size()))
        setGridRows(int(first + qsizetype(rows.size())));
    const auto index = qint32(sources_.size());
    sources_.push_back(std::move(source));
    // Column functions apply to every made row, so those set for earlier rows go; setResultCells()
    // has to be called again after placing.
    columnTexts_.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        GridRow &row = rows_[size_t(first) + i];
        release(row);
        row = GridRow{index, rows[i]};
        ++madeRows_;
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
    if (grid.slot >= 0) {
        // The cells are read before release(), which resets the slot they are made from. Column
        // functions are read as well, so their texts become fixed here.
        QStringList cells = rowCells(row);
        release(grid);
        grid.slot = keepWritten(std::move(cells));
    } else if (grid.slot == kEmptyRow) {
        grid.slot = keepWritten({});
    }
    // Taken only after keepWritten(), which may move the entries of `written_`; the reference
    // holds until another row's cells are kept.
    QStringList &cells = written_[WrittenIndex(grid.slot)];
    if (cells.size() < gridColumns())
        cells.resize(gridColumns());
    return cells;
}

qint32 ResultGrid::keepWritten(QStringList cells)
{
    if (freeWritten_.empty()) {
        written_.push_back(std::move(cells));
        // Slots count down from -2, as -1 means empty: the first entry gets -2 and the third -4,
        // which WrittenIndex() turns back into 0 and 2.
        return qint32(-2 - qint64(written_.size() - 1));
    }
    const qint32 slot = freeWritten_.back();
    freeWritten_.pop_back();
    written_[WrittenIndex(slot)] = std::move(cells);
    return slot;
}

void ResultGrid::release(GridRow &row)
{
    if (row.slot >= 0) {
        --madeRows_;
    } else if (row.slot != kEmptyRow) {
        written_[WrittenIndex(row.slot)] = {};
        freeWritten_.push_back(row.slot);
    }
    row = GridRow{};
}

void ResultGrid::dropUnusedSources()
{
    // As many free entries as entries means no row uses written cells.
    if (freeWritten_.size() == written_.size()) {
        written_.clear();
        freeWritten_.clear();
    }
    // A made row refers to its source by position, so single sources cannot be taken out; the list
    // goes as a whole once no made row is left.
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
    if (grid.slot == kEmptyRow)
        return {};
    if (grid.slot < 0) {
        const QStringList &cells = written_[WrittenIndex(grid.slot)];
        return column < cells.size() ? cells.at(column) : QString();
    }
    // A column function goes before the source; where it gives none, the source's own cell shows.
    if (std::optional<QString> text = columnText(column, row))
        return *std::move(text);
    return sources_[size_t(grid.slot)]->cell(grid.made, column);
}

std::optional<double> ResultGrid::summand(int column, int row) const
{
    if (row < 0 || row >= gridRows() || column < 0 || column >= gridColumns())
        return std::nullopt;
    const GridRow &grid = rows_[size_t(row)];
    // A cell replaced by a column function is no summand either, since its source's value is not
    // what shows.
    if (grid.slot < 0 || columnText(column, row))
        return std::nullopt;
    return sources_[size_t(grid.slot)]->summand(grid.made, column);
}

void ResultGrid::setCell(int column, int row, const QString &text)
{
    if (row < 0 || column < 0)
        return;
    // The grid grows first, because writtenCells() sizes the row to the grid's present width.
    if (column >= gridColumns())
        setGridColumns(column + 1);
    if (row >= gridRows())
        setGridRows(row + 1);
    writtenCells(row)[column] = text;
    // Within a batch the model reset at its end covers the change.
    if (batches_ > 0)
        return;
    if (row > 0) {
        // The view has no caption row, so grid row 1 is its row 0; captions are announced as
        // header data below.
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
    // Written and empty rows get their text at once; made rows are left to the function kept
    // below. Whatever `text` captures must stay valid as long as it is kept.
    for (int row = 1; row < gridRows(); ++row)
        if (rows_[size_t(row)].slot < 0 && !cell(numbers, row).isEmpty())
            if (const std::optional<QString> written = text(row))
                setCell(column, row, *written);
    if (madeRows_ == 0)
        return;
    // One function per column: columnText() stops at the first match, so an older one would hide
    // the new one.
    std::erase_if(columnTexts_, [column](const ColumnText &columnText) { return columnText.column == column; });
    columnTexts_.push_back({column, std::move(text)});
}

void ResultGrid::removeGridRow(int row)
{
    if (row <= 0 || row >= gridRows())
        return;
    // In a batch a model reset is already under way, and a row removal must not be announced
    // inside it.
    const bool batched = batches_ > 0;
    if (!batched)
        beginRemoveRows({}, row - 1, row - 1);
    release(rows_[size_t(row)]);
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
        // Read before the release, which would lose it. The kept row then holds this single cell.
        const QString first = keepFirstColumn ? cell(0, row) : QString();
        release(grid);
        if (!first.isEmpty())
            grid.slot = keepWritten({first});
    }
    dropUnusedSources();
}

void ResultGrid::setColumnWidth(int column, int width)
{
    // Unchanged widths send no signal.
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
    // The caption row is not counted, so 17 grid rows show as 16; qMax covers a grid without rows.
    // A valid parent has no children, as the table is flat.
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
    // Equals the grid row number of the view's row.
    return section + 1;
}

} // namespace kalvo::client
