#pragma once
// The category chooser in tests: one shown on a main window, its tree, a
// node found and made current by its name.

#include "client/masterdata/tfcchoose.h"
#include "client/shell/tfmain.h"

#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kalvo::test::category {

// A chooser of `kind` on `main`, shown.
inline std::unique_ptr<client::TFcchoose> Shown(client::TFmain &main, const QString &kind)
{
    auto chooser = std::make_unique<client::TFcchoose>(main, &main);
    chooser->ClassKind = kind;
    chooser->show();
    return chooser;
}

inline QTreeWidget &Tree(client::TFcchoose &chooser)
{
    return *chooser.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
}

// The one node named `name`; nullptr when there is none or more.
inline QTreeWidgetItem *Node(client::TFcchoose &chooser, const QString &name)
{
    const QList<QTreeWidgetItem *> found = Tree(chooser).findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

inline void Select(client::TFcchoose &chooser, const QString &name)
{
    QTreeWidgetItem *node = Node(chooser, name);
    ASSERT_TRUE(node) << name.toStdString();
    Tree(chooser).setCurrentItem(node);
}

} // namespace kalvo::test::category
