#pragma once
// A category tree in a tree widget, as the category chooser and the record
// chooser's category panel show it: every node expanded, a closed folder for
// a node and an open one for the selected node.

#include "client/masterdata/class_tree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kalvo::client {

// Replaces the items of `view` with `nodes` and expands them all.
void FillClassTree(QTreeWidget &view, const QList<ClassNode> &nodes);
// The category path of `item`: its name and its ancestors' names.
QString ItemClassPath(const QTreeWidgetItem &item);

} // namespace kalvo::client
