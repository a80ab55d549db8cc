/*
 * Edits one group of layout rows in place, with the database written first and the grid's copy
 * after it, so a statement that throws leaves that copy unchanged. open() sets the key that
 * selects the rows and that insertAt() needs for new ones. ids_ and rows_ run in parallel: the
 * same index gives a row's id and its cells, so both must change together.
 */
#include "client/print/layout_rows_model.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

LayoutRowsModel::LayoutRowsModel(db::Connection &health, const LayoutPage &page, QObject *parent)
    : QAbstractTableModel(parent), health_(health), page_(page)
{}

QString LayoutRowsModel::selectList() const
{
    // The id has to come first: open() reads it from column 0 and takes the rest as the cells.
    QStringList columns{u"id"_s};
    for (const LayoutGridColumn &column : page_.columns)
        columns << column.column;
    return columns.join(u", "_s);
}

void LayoutRowsModel::open(const QString &name, const QString &setname)
{
    beginResetModel();
    // The key must be set before the query, which takes its condition and values from it.
    key_.emplace(LayoutKey{page_, name, setname});
    // The catalogue keeps the order its fields were read in; layouts go by `ord`.
    const QString order = page_.hasSetName ? u"ord, id"_s : u"id"_s;
    const db::RowSet rows = health_.query(
        u"SELECT %1 FROM %2 WHERE %3 ORDER BY %4"_s.arg(selectList(), page_.table, key_->condition(), order),
        key_->values());
    ids_.clear();
    rows_.clear();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        ids_ << rows[r].integer(0);
        rows_ << rows.values(r).mid(1);
    }
    endResetModel();
}

void LayoutRowsModel::close()
{
    beginResetModel();
    key_.reset();
    ids_.clear();
    rows_.clear();
    endResetModel();
}

void LayoutRowsModel::insertAt(int row)
{
    // Needs an open key. For the print page this gives "INSERT INTO printset (pname, setname)
    // VALUES (?, ?)"; the catalogue page has one column and one mark.
    QStringList columns{page_.nameColumn};
    QVariantList values{key_->name};
    if (page_.hasSetName) {
        columns << kSetNameColumn;
        values << key_->setname;
    }
    health_.execute(u"INSERT INTO %1 (%2) VALUES (?%3)"_s.arg(page_.table, columns.join(u", "_s),
                                                              page_.hasSetName ? u", ?"_s : QString()),
                    values);
    const qint64 id = health_.query(u"SELECT max(id) FROM %1"_s.arg(page_.table)).first().integer(0);
    // The place exists only in the grid: no `ord` is written, so the next open() sorts the row by
    // what is stored.
    beginInsertRows({}, row, row);
    ids_.insert(row, id);
    rows_.insert(row, QVariantList(page_.columns.size()));
    endInsertRows();
}

void LayoutRowsModel::removeAt(int row)
{
    health_.execute(u"DELETE FROM %1 WHERE id = ?"_s.arg(page_.table), {ids_[row]});
    beginRemoveRows({}, row, row);
    ids_.removeAt(row);
    rows_.removeAt(row);
    endRemoveRows();
}

int LayoutRowsModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : int(rows_.size());
}

int LayoutRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(page_.columns.size());
}

QVariant LayoutRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant &value = rows_[index.row()][index.column()];
    return value.isNull() ? QString() : value.toString();
}

QVariant LayoutRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return page_.columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LayoutRowsModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool LayoutRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const QString &column = page_.columns[index.column()].column;
    const QList<db::Column> &columns = health_.columnsOf(page_.table);
    const db::ColumnType type = columns[db::FindColumn(columns, column)].type;
    QVariant stored;
    try {
        // The text is converted to the column's type before anything is written; a text that does
        // not fit returns false and changes nothing.
        stored = db::ValueFromText(value.toString(), type, column);
    } catch (const db::DbError &) {
        return false;
    }
    // Only the conversion is guarded, so an error from this statement reaches the caller. Editing
    // `ord` does not move the row until the next open().
    health_.execute(u"UPDATE %1 SET %2 = ? WHERE id = ?"_s.arg(page_.table, column), {stored, ids_[index.row()]});
    // The converted value is kept, not the typed text, so the grid shows what was sent to the
    // database.
    rows_[index.row()][index.column()] = stored;
    Q_EMIT dataChanged(index, index);
    return true;
}

} // namespace kalvo::client
