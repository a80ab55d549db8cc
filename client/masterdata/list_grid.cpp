#include "client/masterdata/list_grid.h"

#include "client/masterdata/choose_grid.h"

namespace kalvo::client {
namespace {

constexpr int kRowNumberWidth = 37;

} // namespace

ListGrid::ListGrid(QObject *parent) : QAbstractTableModel(parent) {}

void ListGrid::layOut(const QList<ListGridColumn> &shownColumns)
{
    beginResetModel();
    columns_ = QList<ListGridColumn>{{QString(), -1}, {kRowNumberTitle, kRowNumberWidth}} + shownColumns;
    rows_ = QList<QStringList>(kFirstRows, QStringList(columns_.size()));
    endResetModel();
}

void ListGrid::fill(const db::RowSet &list)
{
    beginResetModel();
    for (QStringList &cells : rows_)
        cells = QStringList(columns_.size());
    ensureRows(int(list.size()));
    for (qsizetype r = 0; r < list.size(); ++r)
        writeRecord(rows_[r], int(r), list, r);
    endResetModel();
}

void ListGrid::setRecord(int row, const db::RowSet &list)
{
    if (list.isEmpty() || row < 0 || row >= rows_.size())
        return;
    writeRecord(rows_[row], row, list, 0);
    Q_EMIT dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void ListGrid::writeRecord(QStringList &cells, int row, const db::RowSet &list, qsizetype record) const
{
    const QVariantList &values = list.values(record);
    const QList<db::Column> &types = list.columns();
    cells[0] = db::TextOf(values.value(0));
    cells[1] = QString::number(row + 1);
    const qsizetype fields = std::min(values.size(), columns_.size() - 1);
    for (qsizetype k = 1; k < fields; ++k)
        cells[k + 1] = CellText(values[k], types[k].type);
}

void ListGrid::ensureRows(int count)
{
    if (count > rows_.size())
        rows_.resize(count, QStringList(columns_.size()));
}

int ListGrid::rowForNewRecord()
{
    if (!rows_.isEmpty() && !rows_.last().first().isEmpty()) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()));
        rows_.append(QStringList(columns_.size()));
        endInsertRows();
        return int(rows_.size()) - 1;
    }
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].first().isEmpty())
            return r;
    return -1;
}

void ListGrid::removeRecord(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    int r = row;
    for (; r + 1 < rows_.size() && !rows_[r + 1].first().isEmpty(); ++r) {
        rows_[r] = rows_[r + 1];
        rows_[r][1] = QString::number(r + 1);
    }
    rows_[r] = QStringList(columns_.size());
    rows_.last() = QStringList(columns_.size());
    Q_EMIT dataChanged(index(row, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1));
}

void ListGrid::setFilledColumn(int column, const QString &text)
{
    if (column < 0 || column >= columns_.size())
        return;
    for (QStringList &cells : rows_)
        if (!cells.first().isEmpty())
            cells[column] = text;
    Q_EMIT dataChanged(index(0, column), index(int(rows_.size()) - 1, column));
}

QString ListGrid::text(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return {};
    return rows_[row][column];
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
    return rows_[index.row()][index.column()];
}

QVariant ListGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= columns_.size())
        return {};
    return columns_[section].title;
}

} // namespace kalvo::client
