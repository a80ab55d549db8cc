/*
 * Presents a list of picked items as a table and lets its sizes be edited in place. Changes to
 * which items are picked work on a copy that goes back through `setItems`, so views see one full
 * reset, while an edited size changes a single cell and signals just that. The column order ties
 * together the titles, the widths and the test for editable columns.
 */
#include "client/print/picked_items_model.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The editable sizes must stay from `Width` onwards, since `flags` and `setData` compare against
// it.
enum Column { Ord, Caption, Width, Left, Top, Height, ColumnCount };

const QStringList kTitles = {u"打印顺序"_s,     u"打印项目"_s,     u"宽度(毫米)"_s,
                             u"左间距(毫米)"_s, u"上间距(毫米)"_s, u"高度(毫米)"_s};

// Null for `Ord` and `Caption`; callers dereference the result, so they sort those columns out
// first.
int *SizeOf(PickedItem &item, int column)
{
    switch (column) {
    case Width: return &item.width;
    case Left: return &item.lft;
    case Top: return &item.tp;
    case Height: return &item.height;
    default: return nullptr;
    }
}

} // namespace

void PickedItemsModel::setItems(const QList<PickedItem> &items)
{
    beginResetModel();
    items_ = items;
    endResetModel();
}

void PickedItemsModel::pick(const PrintRow &row)
{
    QList<PickedItem> items = items_;
    Pick(items, row);
    setItems(items);
}

void PickedItemsModel::unpick(const QString &idstring)
{
    QList<PickedItem> items = items_;
    Unpick(items, idstring);
    setItems(items);
}

void PickedItemsModel::removeCaption(const QString &cfname)
{
    QList<PickedItem> items = items_;
    // Compares captions exactly, case included, and drops each match.
    items.removeIf([&](const PickedItem &item) { return item.cfname == cfname; });
    setItems(items);
}

int PickedItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(items_.size());
}

int PickedItemsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PickedItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // A copy, because `SizeOf` needs a modifiable item and this method is const.
    PickedItem item = items_.at(index.row());
    if (index.column() == Ord)
        return item.ord;
    if (index.column() == Caption)
        return item.cfname;
    return *SizeOf(item, index.column());
}

QVariant PickedItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return role == Qt::DisplayRole ? QVariant(kTitles.value(section)) : QVariant();
}

Qt::ItemFlags PickedItemsModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() >= Width ? flags | Qt::ItemIsEditable : flags;
}

bool PickedItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    bool number = false;
    const int size = value.toInt(&number);
    // Text that is not a whole number, such as `12mm`, is refused and the old size stays.
    if (role != Qt::EditRole || !number || !index.isValid() || index.column() < Width)
        return false;
    *SizeOf(items_[index.row()], index.column()) = size;
    Q_EMIT dataChanged(index, index);
    return true;
}

QList<int> PickedItemsModel::columnWidths()
{
    return {70, 170, 90, 90, 90, 90};
}

} // namespace kalvo::client
