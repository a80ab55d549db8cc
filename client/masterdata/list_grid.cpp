/*
 * Holds the records of a list as raw field values and turns them into texts when the view asks.
 * layOut sets the columns and empties the grid, fill replaces the records, and the other setters
 * change single rows or columns. An empty value list marks an empty row, and the row searches, the
 * numbering and the removal rest on that mark.
 */
#include "client/masterdata/list_grid.h"

#include "client/masterdata/choose_grid.h"

namespace kalvo::client {

ListGrid::ListGrid(QObject *parent) : QAbstractTableModel(parent) {}

void ListGrid::layOut(const QList<ListGridColumn> &shownColumns, int moneyDecimals)
{
    beginResetModel();
    moneyDecimals_ = moneyDecimals;
    columns_ = QList<ListGridColumn>{{QString(), -1}, {kRowNumberCaption, kRowNumberWidth}} + shownColumns;
    // This drops the records too, so a fill has to follow a new layout.
    rows_ = QList<QVariantList>(kFirstRows);
    endResetModel();
}

void ListGrid::fill(const db::RowSet &list)
{
    beginResetModel();
    takeTypes(list);
    // Taken before the rows are cleared: 40 records make 40 rows, and a later list of 3 keeps 40,
    // of which 37 are empty.
    const qsizetype count = std::max(rows_.size(), list.size());
    rows_.clear();
    rows_.reserve(count);
    for (qsizetype r = 0; r < list.size(); ++r)
        rows_.append(list.values(r));
    rows_.resize(count);
    endResetModel();
}

void ListGrid::setRecord(int row, const db::RowSet &list)
{
    if (list.isEmpty() || row < 0 || row >= rows_.size())
        return;
    // The types hold for the whole grid, so `list` needs the same fields as the list that filled
    // it.
    takeTypes(list);
    rows_[row] = list.values(0);
    Q_EMIT dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void ListGrid::takeTypes(const db::RowSet &list)
{
    types_.clear();
    for (const db::Column &column : list.columns())
        types_.append(column.type);
}

int ListGrid::rowForNewRecord()
{
    // Just the last row decides on appending. When it is empty the search below finds a row at the
    // latest there, so -1 comes from a grid without rows.
    if (!rows_.isEmpty() && !rows_.last().isEmpty()) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()));
        rows_.append(QVariantList());
        endInsertRows();
        return int(rows_.size()) - 1;
    }
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].isEmpty())
            return r;
    return -1;
}

void ListGrid::removeRecord(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    int r = row;
    // Stops before the first empty row, with `r` on the last row moved. Removing the first of A,
    // B, C leaves B, C and an empty row; the numbers follow because text() derives them from the
    // row.
    for (; r + 1 < rows_.size() && !rows_[r + 1].isEmpty(); ++r)
        rows_[r] = rows_[r + 1];
    rows_[r].clear();
    rows_.last().clear();
    Q_EMIT dataChanged(index(row, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1));
}

void ListGrid::setFilledColumn(int column, const QVariant &value)
{
    // Columns 0 and 1 are refused: the id and the row number are not set this way.
    if (column < 2 || column >= columns_.size())
        return;
    // An empty row has no values, so the size test passes over it.
    for (QVariantList &values : rows_)
        if (column - 1 < values.size())
            values[column - 1] = value;
    Q_EMIT dataChanged(index(0, column), index(int(rows_.size()) - 1, column));
}

void ListGrid::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= rows_.size() || column < 2 || column - 1 >= rows_[row].size())
        return;
    rows_[row][column - 1] = value;
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

QString ListGrid::text(int row, int column) const
{
    // An empty row answers an empty text even for its number, by which PrintedListOf tells it from
    // a record.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size() || rows_[row].isEmpty())
        return {};
    const QVariantList &values = rows_[row];
    if (column == 1)
        return QString::number(row + 1);
    // Column 0 reads field 0, column 2 field 1, column 3 field 2; column 1 was answered above
    // because it has no field.
    const qsizetype field = column == 0 ? 0 : column - 1;
    if (field >= values.size())
        return {};
    // The id skips the cell formatting, since it is used as a key and not as a shown number.
    if (field == 0)
        return db::TextOf(values[0]);
    return CellText(values[field], types_.value(field, db::ColumnType::Text), columns_[column].title, moneyDecimals_);
}

int ListGrid::columnTitled(const QString &title) const
{
    for (int k = 0; k < columns_.size(); ++k)
        if (columns_[k].title == title)
            return k;
    return -1;
}

int ListGrid::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ListGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ListGrid::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return text(index.row(), index.column());
}

QVariant ListGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= columns_.size())
        return {};
    return columns_[section].title;
}

} // namespace kalvo::client
