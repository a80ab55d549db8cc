/*
 * Edits a category tree held as a flat pre-order list, where a node's branch is the run of deeper
 * nodes right after it. Adds, deletes and moves therefore come down to finding where a branch or a
 * group of siblings ends, then inserting or removing a run of the list. Alongside the nodes it
 * gathers the names, paths and move flag that changed() reports until clearChanges(). Indexes
 * shift with such edits, so a caller goes on with the node returned in the step. A rename depends
 * on the path kept by the startEditing() before it.
 */
#include "client/masterdata/class_tree_edit.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Nodes the subject tree and the ledger rules rely on, in any tree and at any level.
const QStringList kFixedNames = {u"资产类"_s,       u"负债类"_s,       u"所有者权益类"_s, u"收入成果类"_s,
                                 u"费用成本类"_s,   u"银行存款合计"_s, u"固定资产合计"_s, u"其它收入"_s,
                                 u"其它收入合计"_s, u"费用合计"_s};
// The partner kinds by which every partner's balances move.
const QStringList kPartnerTops = {u"零售客户"_s, u"批发客户"_s, u"供货商"_s};

bool IsPartnerTree(const QString &kind)
{
    return ClassTreeName(kind) == u"客商类别"_s;
}

QString WithoutLeadingLevels(const QString &name)
{
    qsizetype start = 0;
    while (start < name.size() && (name[start] == u'\t' || name[start] == u' '))
        ++start;
    return name.mid(start);
}

} // namespace

ClassTreeEdit::ClassTreeEdit(const QString &kind, QList<ClassNode> nodes) : kind_(kind), nodes_(std::move(nodes)) {}

TreeEditStep ClassTreeEdit::addSibling(int node)
{
    if (nodes_.isEmpty())
        return insert(0, 0);
    if (!isSelected(node))
        return {};
    const int depth = nodes_[node].depth;
    if (depth == 0 && kind_ == u"科目类别"_s)
        return {u"会计科目共分五大类，不能再添加新的类别。"_s};
    if (depth == 0 && IsPartnerTree(kind_))
        return {u"往来客商共分三大类，不能再添加新的类别。"_s};
    // The end of the siblings lies past the last sibling's own descendants, so the new node does
    // not split that branch.
    return insert(siblingsEnd(node), depth);
}

TreeEditStep ClassTreeEdit::addChild(int node)
{
    if (!isSelected(node))
        return {};
    return insert(branchEnd(node), nodes_[node].depth + 1);
}

QString ClassTreeEdit::startEditing(int node)
{
    if (!isSelected(node))
        return {};
    const QString &name = nodes_[node].name;
    if (kFixedNames.contains(name) || (IsPartnerTree(kind_) && kPartnerTops.contains(name)))
        return u"此节点不能修改。"_s;
    // An empty path is the mark by which rename() knows a node that had no name yet, so
    // startEditing() must run for the same node before each new editing.
    editedPath_ = name.isEmpty() ? QString() : ClassPath(nodes_, node);
    return {};
}

TreeEditStep ClassTreeEdit::rename(int node, const QString &name)
{
    if (!isSelected(node))
        return {};
    const QString newName = WithoutLeadingLevels(name);
    // A new node has no old path to map from, so only its name is recorded, and the check against
    // its siblings is not made. Until it is named, an added node does not count in changed().
    if (editedPath_.isEmpty()) {
        addedNames_ << newName;
        nodes_[node].name = newName;
        return {{}, node};
    }
    const int depth = nodes_[node].depth;
    // The range covers everything below the parent, so the depth test passes over the descendants
    // of siblings. For a top node the parent is -1 and the scan starts at 0.
    for (int i = parentOf(node) + 1; i < siblingsEnd(node); ++i)
        if (i != node && nodes_[i].depth == depth && nodes_[i].name == newName)
            return {u"同一层的节点名称不能相同。"_s};
    nodes_[node].name = newName;
    const QString newPath = ClassPath(nodes_, node);
    // Entering the same name again records nothing. A refused name returns before this, leaving
    // the node and the kept path as they were, so the rename can be tried again.
    if (newPath != editedPath_)
        nameChanges_ << editedPath_ + u'=' + newPath;
    return {{}, node};
}

QString ClassTreeEdit::deleteRefusal(int node) const
{
    if (!isSelected(node))
        return u"请先选择需要删除的节点。"_s;
    const QString &name = nodes_[node].name;
    // The partner kinds are protected from deletion in every tree, whereas startEditing() protects
    // them only in the partner tree.
    if (kFixedNames.contains(name) || kPartnerTops.contains(name))
        return u"此节点不能删除。"_s;
    return {};
}

TreeEditStep ClassTreeEdit::remove(int node)
{
    const QString refusal = deleteRefusal(node);
    if (!refusal.isEmpty())
        return {refusal};
    const int depth = nodes_[node].depth;
    // The path must be taken before the removal, because it is worked out from the node and its
    // ancestors in the list.
    deletedPaths_ << ClassPath(nodes_, node);
    nodes_.remove(node, branchEnd(node) - node);
    // The next sibling, else the previous one, else the parent.
    if (node < nodes_.size() && nodes_[node].depth == depth)
        return {{}, node};
    // With depths 0,1,2,1, removing node 3 starts at node 2, passes it as too deep and selects
    // node 1, the previous sibling. An only child ends at its parent, and the last top node at -1.
    int selected = node - 1;
    while (selected >= 0 && nodes_[selected].depth > depth)
        --selected;
    return {{}, selected};
}

TreeEditStep ClassTreeEdit::moveUp(int node)
{
    if (!isSelected(node))
        return {u"请先选中一个节点。"_s};
    const int previous = previousSibling(node);
    if (previous < 0)
        return {{}, node};
    moveBranch(node, previous);
    return {{}, previous};
}

TreeEditStep ClassTreeEdit::moveDown(int node)
{
    if (!isSelected(node))
        return {u"请先选中一个节点。"_s};
    const int next = branchEnd(node);
    // The node after the branch is never deeper than `node`; equal depth makes it the next
    // sibling, and a smaller depth means `node` is the last one.
    if (next >= nodes_.size() || nodes_[next].depth != nodes_[node].depth)
        return {{}, node};
    // The node ends up after the whole branch of its sibling. With depths 0,1,0,1,1, moving node 0
    // gives next=2 and a new index of 0+5-2=3. This must be computed before the move changes the
    // list.
    const int moved = node + branchEnd(next) - next;
    moveBranch(next, node);
    return {{}, moved};
}

bool ClassTreeEdit::changed() const
{
    return !addedNames_.isEmpty() || !nameChanges_.isEmpty() || !deletedPaths_.isEmpty() || treeMoved_;
}

void ClassTreeEdit::clearChanges()
{
    addedNames_.clear();
    nameChanges_.clear();
    deletedPaths_.clear();
    treeMoved_ = false;
}

int ClassTreeEdit::branchEnd(int node) const
{
    int end = node + 1;
    while (end < nodes_.size() && nodes_[end].depth > nodes_[node].depth)
        ++end;
    return end;
}

int ClassTreeEdit::parentOf(int node) const
{
    return int(ParentClass(nodes_, node));
}

int ClassTreeEdit::siblingsEnd(int node) const
{
    const int parent = parentOf(node);
    return parent < 0 ? int(nodes_.size()) : branchEnd(parent);
}

int ClassTreeEdit::previousSibling(int node) const
{
    for (int i = node - 1; i >= 0; --i) {
        if (nodes_[i].depth < nodes_[node].depth)
            return -1;
        if (nodes_[i].depth == nodes_[node].depth)
            return i;
    }
    return -1;
}

TreeEditStep ClassTreeEdit::insert(int at, int depth)
{
    nodes_.insert(at, {depth, QString()});
    return {{}, at};
}

void ClassTreeEdit::moveBranch(int from, int to)
{
    const QList<ClassNode> branch = nodes_.mid(from, branchEnd(from) - from);
    // Since `to` lies before `from`, removing the branch leaves `to` valid. The depths need no
    // change because the branch lands among its own siblings.
    nodes_.remove(from, branch.size());
    for (qsizetype i = 0; i < branch.size(); ++i)
        nodes_.insert(to + i, branch[i]);
    treeMoved_ = true;
}

} // namespace kalvo::client
