#pragma once
// A category tree in a tree widget, as the category chooser and the record
// chooser's category panel show it: every node expanded, a closed folder for
// a node and an open one for the selected node.

#include "client/core/class_tree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kalvo::client {

// Replaces the items of `view` with `nodes` and expands them all.
void FillClassTree(QTreeWidget &view, const QList<ClassNode> &nodes);
// Fills `view` with the stored tree `treeName`; a tree that cannot be read
// whole shows the nodes before the line at fault, then raises an error that
// names that line.
void LoadClassTree(QTreeWidget &view, RemoteData &server, const QString &treeName);
// Raises the error of a stored tree `treeName` that could not be read whole,
// naming the line at fault; nothing for a tree read whole.
void CheckReadWhole(const ClassTree &tree, const QString &treeName);

// The item at `index` in pre-order, and the pre-order index of `item`;
// nullptr and -1 when there is none.
QTreeWidgetItem *PreOrderItem(QTreeWidget &view, int index);
int PreOrderIndex(QTreeWidget &view, const QTreeWidgetItem *item);
// The category path of `item`: its name and its ancestors' names.
QString ItemClassPath(const QTreeWidgetItem &item);

} // namespace kalvo::client
