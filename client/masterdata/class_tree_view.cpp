/*
 * Shows category nodes in a tree widget and translates between its items and pre-order indexes.
 * Items are made in the order of the node list, so an index from PreOrderIndex fits the list the
 * view was filled from, as long as neither has changed since.
 */
#include "client/masterdata/class_tree_view.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kalvo::client {

namespace {

QIcon NodeIcon()
{
    QStyle *style = QApplication::style();
    QIcon icon;
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    return icon;
}

} // namespace

void FillClassTree(QTreeWidget &view, const QList<ClassNode> &nodes)
{
    view.clear();
    const QIcon icon = NodeIcon();
    QList<QTreeWidgetItem *> branch; // the last item made at each depth
    for (const ClassNode &node : nodes) {
        // Cutting the list to the node's depth leaves its ancestors, the parent last. With depths
        // 0,1,2,1 the fourth node keeps one entry, the top node. A node may be at most one level
        // deeper than the one before it.
        branch.resize(node.depth);
        auto *item = node.depth == 0 ? new QTreeWidgetItem(&view) : new QTreeWidgetItem(branch.last());
        item->setText(0, node.name);
        item->setIcon(0, icon);
        branch.append(item);
    }
    view.expandAll();
}

void LoadClassTree(QTreeWidget &view, RemoteData &server, const QString &treeName)
{
    const ClassTree tree = StoredClassTree(server, treeName);
    FillClassTree(view, tree.nodes);
    // The check comes after the filling, so the nodes that were read are already shown when it
    // throws.
    CheckReadWhole(tree, treeName);
}

void CheckReadWhole(const ClassTree &tree, const QString &treeName)
{
    if (tree.badLine > 0)
        throw std::runtime_error(u"类别树“%1”第%2行的层次跳级"_s.arg(treeName).arg(tree.badLine).toStdString());
}

QTreeWidgetItem *PreOrderItem(QTreeWidget &view, int index)
{
    int at = 0;
    for (QTreeWidgetItemIterator it(&view); *it; ++it, ++at)
        if (at == index)
            return *it;
    // An index of -1 or one past the end matches no item and gives null.
    return nullptr;
}

int PreOrderIndex(QTreeWidget &view, const QTreeWidgetItem *item)
{
    int at = 0;
    for (QTreeWidgetItemIterator it(&view); *it; ++it, ++at)
        if (*it == item)
            return at;
    return -1;
}

QString ItemClassPath(const QTreeWidgetItem &item)
{
    QString path;
    for (const QTreeWidgetItem *at = &item; at; at = at->parent())
        path.prepend(u'/' + at->text(0));
    return path;
}

} // namespace kalvo::client
