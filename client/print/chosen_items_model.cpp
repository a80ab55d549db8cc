/*
 * Serves the chosen items to a grid as a table whose columns depend on the kind of layout. Reading
 * and editing a cell both go from the column's field name through NumberField or TextField to the
 * member of the item. Adding and removing keep the order numbers running from 1 without gaps, and
 * every change is announced to the views.
 */
#include "client/print/chosen_items_model.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// "ord" has to stay the first column: remove() announces the renumbering for column 0 only.
QList<ChosenItemsModel::GridColumn> ColumnsOf(ChoiceKind kind)
{
    QList<ChosenItemsModel::GridColumn> columns{{u"ord"_s, u"顺序"_s, 40},   {u"cfname"_s, u"项目名称"_s, 165},
                                                {u"width"_s, u"宽度"_s, 70}, {u"def"_s, u"默认值"_s, 100},
                                                {u"lft"_s, u"左间距"_s, 70}, {u"tp"_s, u"上间距"_s, 70}};
    if (kind == ChoiceKind::Entry)
        columns << ChosenItemsModel::GridColumn{u"height"_s, u"高度"_s, 70}
                << ChosenItemsModel::GridColumn{u"beg"_s, u"光标起始"_s, 70};
    return columns;
}

// Null for a field that is no editable number. "ord" is among these, so setData cannot change the
// order.
int *NumberField(ChosenItem &item, const QString &field)
{
    if (field == u"width"_s)
        return &item.width;
    if (field == u"lft"_s)
        return &item.lft;
    if (field == u"tp"_s)
        return &item.tp;
    if (field == u"height"_s)
        return &item.height;
    return nullptr;
}

QString *TextField(ChosenItem &item, const QString &field)
{
    if (field == u"cfname"_s)
        return &item.cfname;
    if (field == u"def"_s)
        return &item.def;
    if (field == u"beg"_s)
        return &item.beg;
    return nullptr;
}

} // namespace

ChosenItemsModel::ChosenItemsModel(ChoiceKind kind, QObject *parent)
    : QAbstractTableModel(parent), columns_(ColumnsOf(kind))
{}

int ChosenItemsModel::columnOf(const QString &field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field == field)
            return i;
    return -1;
}

bool ChosenItemsModel::has(qint64 rowId) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const ChosenItem &item) { return item.rowId == rowId; });
}

void ChosenItemsModel::append(const PartRow &row)
{
    // Read before the item is added: 1 in an empty list, 4 after an item with order 3. A row
    // already present is not refused here; has() tells the caller.
    const int ord = items_.isEmpty() ? 1 : items_.last().ord + 1;
    beginInsertRows({}, int(items_.size()), int(items_.size()));
    items_.append(ChosenFrom(row, ord));
    endInsertRows();
}

void ChosenItemsModel::remove(qint64 rowId)
{
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i].rowId != rowId)
            continue;
        // Kept before the item goes, as the renumbering needs it. Removing order 2 from 1, 2, 3, 4
        // leaves 1, 3, 4, which then becomes 1, 2, 3.
        const int ord = items_[i].ord;
        beginRemoveRows({}, i, i);
        items_.removeAt(i);
        endRemoveRows();
        for (ChosenItem &item : items_)
            if (item.ord > ord)
                --item.ord;
        // The order cells of the remaining rows may have changed, which the row removal alone does
        // not tell the views.
        if (!items_.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(int(items_.size()) - 1, 0));
        return;
    }
}

void ChosenItemsModel::clear()
{
    beginResetModel();
    items_.clear();
    endResetModel();
}

int ChosenItemsModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children, so a valid parent gets 0 rows.
    return parent.isValid() ? 0 : int(items_.size());
}

int ChosenItemsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ChosenItemsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A copy, because the lookup helpers hand out pointers for writing and this method is const.
    ChosenItem item = items_[index.row()];
    const QString &field = columns_[index.column()].field;
    if (field == u"ord"_s)
        return QString::number(item.ord);
    if (const int *number = NumberField(item, field))
        return QString::number(*number);
    // Dereferenced without a test: each column in ColumnsOf besides "ord" must be known to
    // NumberField or TextField, so a new column needs an entry in one of them.
    return *TextField(item, field);
}

QVariant ChosenItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ChosenItemsModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return columns_[index.column()].field == u"ord"_s ? flags : flags | Qt::ItemIsEditable;
}

// Numbers take whole numbers only; another text leaves the cell as it was.
bool ChosenItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return false;
    ChosenItem &item = items_[index.row()];
    const QString &field = columns_[index.column()].field;
    if (int *number = NumberField(item, field)) {
        bool ok = false;
        // " 12 " becomes 12, while "1.5" or an empty text is refused.
        const int parsed = value.toString().trimmed().toInt(&ok);
        if (!ok)
            return false;
        *number = parsed;
    } else if (QString *text = TextField(item, field)) {
        *text = value.toString();
    } else {
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

} // namespace kalvo::client
