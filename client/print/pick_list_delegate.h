#pragma once
// The cell editor of the layout grids: a column with a pick list is edited
// in a combo box that offers the list and still takes any typed text; other
// columns in a line edit. Enter commits the cell and then reports itself, so
// that the grid can move on.

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace kalvo::client {

class PickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setPickList(int column, const QStringList &items) { pickLists_.insert(column, items); }
    QStringList pickList(int column) const { return pickLists_.value(column); }

    // Called after Enter committed and closed a cell editor.
    std::function<void()> enterPressed;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    QHash<int, QStringList> pickLists_;
};

} // namespace kalvo::client
