#pragma once
// Editing a category tree without widgets: the working copy of its nodes,
// the adds, renames, deletes and moves with their refusals, and the record
// of the changes not yet saved (names given to new nodes, old and new paths
// of renamed nodes, paths of deleted nodes, whether a node moved). Nodes are
// named by their index in pre-order; -1 is "no node selected".

#include "client/core/class_tree.h"

#include <QStringList>

namespace kalvo::client {

// What an operation did: the box that refused it (empty when it ran or did
// nothing), and the node to select after it (-1: none).
struct TreeEditStep {
    QString refusal;
    int node = -1;
    bool operator==(const TreeEditStep &) const = default;
};

class ClassTreeEdit
{
public:
    ClassTreeEdit() = default;
    // The tree of chooser kind `kind` ("零售客户类别", "科目类别" …).
    ClassTreeEdit(const QString &kind, QList<ClassNode> nodes);

    const QList<ClassNode> &nodes() const { return nodes_; }

    // A new nameless node after the last sibling of `node`; a top node when
    // the tree is empty. The top nodes of the subject and partner trees are fixed.
    TreeEditStep addSibling(int node);
    // A new nameless node after the last child of `node`.
    TreeEditStep addChild(int node);

    // Whether the name of `node` may be edited (empty) or the refusal; when
    // it may, the node's path is kept for the rename that ends the editing.
    QString startEditing(int node);
    // Ends the editing of `node` with `name`: a node that had no name takes
    // any name; another is refused a name its siblings have, and its change
    // of path is recorded. Leading tabs and blanks of `name` are dropped, as
    // the stored text would read them as levels.
    TreeEditStep rename(int node, const QString &name);

    // The refusal of deleting `node`, or empty when it may be deleted.
    QString deleteRefusal(int node) const;
    // Removes `node` with everything below it and records its path.
    TreeEditStep remove(int node);

    // Moves `node` with everything below it before its previous sibling, or
    // its next sibling before it; the first up and the last down do nothing.
    TreeEditStep moveUp(int node);
    TreeEditStep moveDown(int node);

    const QStringList &addedNames() const { return addedNames_; }
    const QStringList &nameChanges() const { return nameChanges_; } // "old path=new path"
    const QStringList &deletedPaths() const { return deletedPaths_; }
    bool treeMoved() const { return treeMoved_; }
    bool changed() const;
    void clearChanges();

private:
    // The end of the branch of `node` (one past its last descendant).
    int branchEnd(int node) const;
    // The parent of `node`, or -1 for a top node.
    int parentOf(int node) const;
    // One past the last node below the parent of `node` (the end of the tree for a top node).
    int siblingsEnd(int node) const;
    // The previous sibling of `node`, or -1.
    int previousSibling(int node) const;
    TreeEditStep insert(int at, int depth);
    // Puts the branch starting at `from` before the node at `to` (to < from).
    void moveBranch(int from, int to);
    bool isSelected(int node) const { return node >= 0 && node < nodes_.size(); }

    QString kind_;
    QList<ClassNode> nodes_;
    QString editedPath_;
    QStringList addedNames_;
    QStringList nameChanges_;
    QStringList deletedPaths_;
    bool treeMoved_ = false;
};

} // namespace kalvo::client
