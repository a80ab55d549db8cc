#pragma once
// The name editor of a category tree's nodes: it asks its owner before an
// editor opens and hands the typed name over instead of writing it, so the
// owner decides whether the node takes it.

#include <QStyledItemDelegate>

#include <functional>

namespace kalvo::client {

class TreeNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Opening = std::function<bool()>;
    using Edited = std::function<void(const QString &name)>;

    TreeNameDelegate(Opening opening, Edited edited, QObject *parent);

    // Whether an editor is open.
    bool editing() const { return openEditors_ > 0; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    Opening opening_;
    Edited edited_;
    mutable int openEditors_ = 0;
};

} // namespace kalvo::client
