/*
 * Puts a plain line edit on a tree node when the opening callback agrees, counts the open editors,
 * and passes the finished text to the edited callback, leaving the model untouched.
 */
#include "client/masterdata/tree_name_delegate.h"

#include <QLineEdit>

namespace kalvo::client {

TreeNameDelegate::TreeNameDelegate(Opening opening, Edited edited, QObject *parent)
    : QStyledItemDelegate(parent), opening_(std::move(opening)), edited_(std::move(edited))
{}

QWidget *TreeNameDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    if (!opening_())
        return nullptr;
    // Counted only after the callback agreed; destroyEditor takes it back.
    ++openEditors_;
    return new QLineEdit(parent);
}

void TreeNameDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    --openEditors_;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TreeNameDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const
{
    edited_(static_cast<QLineEdit *>(editor)->text());
}

} // namespace kalvo::client
