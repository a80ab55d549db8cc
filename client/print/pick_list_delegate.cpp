/*
 * Chooses the cell editor by column and moves text between it and the model. Loading and storing
 * recognise a combo box by its type and leave other editors to the base class. Enter is caught in
 * the event filter, which commits, closes and then notifies the grid.
 */
#include "client/print/pick_list_delegate.h"
#include "platform/widgets/enter_key.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace kalvo::client {

QWidget *PickListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!pickLists_.contains(index.column()))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    // Typed text goes to the cell without joining the offered items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(pickLists_.value(index.column()));
    // The combo box's line edit takes the keys: Enter must reach this filter.
    combo->lineEdit()->installEventFilter(const_cast<PickListDelegate *>(this));
    return combo;
}

void PickListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setEditText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void PickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

bool PickListDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (!widgets::IsEnterKey(key))
        return QStyledItemDelegate::eventFilter(object, event);
    // For a pick list the filtered object is the inner line edit, but the view knows the combo box
    // as its editor, so the signals must carry the parent.
    QWidget *editor = qobject_cast<QWidget *>(object);
    if (auto *combo = qobject_cast<QComboBox *>(editor->parentWidget()))
        editor = combo;
    // The commit comes first, while the editor still holds its text.
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (enterPressed)
        enterPressed();
    // Consumes the key so that the editor does not handle Enter again.
    return true;
}

} // namespace kalvo::client
