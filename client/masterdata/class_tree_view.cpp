#include "client/masterdata/class_tree_view.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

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
        branch.resize(node.depth);
        auto *item = node.depth == 0 ? new QTreeWidgetItem(&view) : new QTreeWidgetItem(branch.last());
        item->setText(0, node.name);
        item->setIcon(0, icon);
        branch.append(item);
    }
    view.expandAll();
}

QString ItemClassPath(const QTreeWidgetItem &item)
{
    QString path;
    for (const QTreeWidgetItem *at = &item; at; at = at->parent())
        path.prepend(u'/' + at->text(0));
    return path;
}

} // namespace kalvo::client
