// Editing a category tree without widgets: adds, moves and deletes with
// their refusals and where the selection goes, renames with their refusals,
// and the record of unsaved changes.

#include "client/masterdata/class_tree_edit.h"

#include <gtest/gtest.h>

#include <functional>

namespace class_tree_edit_test {

using namespace kalvo;
using namespace Qt::StringLiterals;
using client::ClassTreeEdit;
using client::TreeEditStep;

// Drives ClassTreeEdit from tables of cases: an editor is built from tab-indented text, a node is
// found by name, one operation is applied, and the refusal, the tree text, the selected node and
// the change record are compared. Nodes are addressed by their index in a flat list, and an add,
// move or delete shifts the indexes behind it, so names are turned into indexes again after such a
// step. The last test makes several edits on one editor to show that changes pile up until they
// are cleared.
const QString kSubjects = u"资产类\n\t银行存款合计\n\t固定资产合计\n负债类\n收入成果类\n\t其它收入合计\n"_s;
const QString kPartnerTree = u"零售客户\n\t会员\n\t\t金卡\n\t散客\n批发客户\n供货商\n"_s;
// Indexes run from 镜架 at 0 to 隐形眼镜 at 6. The tree holds a first child with a branch (金属), a last
// sibling (塑料), an only child (树脂) and a last top node, which the move and delete cases need.
const QString kGoodsTree = u"镜架\n\t金属\n\t\t钛架\n\t塑料\n镜片\n\t树脂\n隐形眼镜\n"_s;

// Only the nodes of the read text are used and its badLine is not looked at. A case text that
// skips a level would therefore be tested on a tree cut short at that line, so keep the indents
// one step apart.
ClassTreeEdit TreeEdit(const QString &kind, const QString &tree)
{
    return ClassTreeEdit(kind, client::ReadClassTree(tree).nodes);
}

// The tree as lines ended by "\n", for reading the cases.
QString TreeText(const ClassTreeEdit &edit)
{
    return client::WriteClassTree(edit.nodes()).replace(u"\r\n"_s, u"\n"_s);
}

// The node named `name` (the first one); -1 for an empty name.
int NodeIndex(const ClassTreeEdit &edit, const QString &name)
{
    // The -1 comes from finding no match, so an empty name gives it only while the tree has no
    // nameless node. The cases look up their selection before the operation adds one.
    for (qsizetype i = 0; i < edit.nodes().size(); ++i)
        if (edit.nodes()[i].name == name)
            return int(i);
    return -1;
}

using Operation = std::function<TreeEditStep(ClassTreeEdit &, int node)>;

// Giving the five methods one shape lets a case carry its operation as data, next to the node it
// works on.
const Operation kSibling = [](ClassTreeEdit &e, int node) { return e.addSibling(node); };
const Operation kChild = [](ClassTreeEdit &e, int node) { return e.addChild(node); };
const Operation kMoveUp = [](ClassTreeEdit &e, int node) { return e.moveUp(node); };
const Operation kMoveDown = [](ClassTreeEdit &e, int node) { return e.moveDown(node); };
const Operation kDelete = [](ClassTreeEdit &e, int node) { return e.remove(node); };

TEST(ClassTreeEdit, AddsMovesAndDeletesWithTheirRefusals)
{
    // Members left out at the end of a case become empty strings, so a refusal can stop after its
    // message. An empty `after` then compares the tree with the original text, and with
    // `selectedAfter` empty too, the selected node is not checked.
    struct Case {
        const char *what;
        QString kind;
        QString tree;
        QString selected; // the selected node's name; empty: none
        Operation operation;
        // Also empty where the operation quietly does nothing, as when a sibling or child is asked
        // for in the goods tree without a selection.
        QString refusal;
        QString after;         // the tree after; empty: unchanged
        QString selectedAfter; // the node selected after; empty: the new node
    };
    const QString noSubjectTop = u"会计科目共分五大类，不能再添加新的类别。"_s;
    const QString noPartnerTop = u"往来客商共分三大类，不能再添加新的类别。"_s;
    // Both moves answer with this text when nothing is selected, while delete has a wording of its
    // own.
    const QString none = u"请先选中一个节点。"_s;
    const QList<Case> cases = {
        {"no top sibling in the subject tree", u"科目类别"_s, kSubjects, u"负债类"_s, kSibling, noSubjectTop},
        {"no top sibling in the partner tree (retail)", u"零售客户类别"_s, kPartnerTree, u"供货商"_s, kSibling,
         noPartnerTop},
        {"no top sibling in the partner tree (wholesale)", u"批发客户类别"_s, kPartnerTree, u"零售客户"_s, kSibling,
         noPartnerTop},
        {"no top sibling in the partner tree (suppliers)", u"供货商类别"_s, kPartnerTree, u"批发客户"_s, kSibling,
         noPartnerTop},
        {"a top sibling goes last in the goods tree",
         u"商品类别"_s,
         kGoodsTree,
         u"镜架"_s,
         kSibling,
         {},
         kGoodsTree + u"\n"_s,
         {}},
        {"a sibling below a subject top goes after the last child",
         u"科目类别"_s,
         kSubjects,
         u"银行存款合计"_s,
         kSibling,
         {},
         u"资产类\n\t银行存款合计\n\t固定资产合计\n\t\n负债类\n收入成果类\n\t其它收入合计\n"_s,
         {}},
        {"a sibling goes after the siblings' branches",
         u"零售客户类别"_s,
         kPartnerTree,
         u"会员"_s,
         kSibling,
         {},
         u"零售客户\n\t会员\n\t\t金卡\n\t散客\n\t\n批发客户\n供货商\n"_s,
         {}},
        {"an empty tree gets a top node", u"科目类别"_s, {}, {}, kSibling, {}, u"\n"_s, {}},
        {"no sibling without a selection", u"商品类别"_s, kGoodsTree, {}, kSibling, {}, {}, {}},
        {"a child of a subject top",
         u"科目类别"_s,
         kSubjects,
         u"负债类"_s,
         kChild,
         {},
         u"资产类\n\t银行存款合计\n\t固定资产合计\n负债类\n\t\n收入成果类\n\t其它收入合计\n"_s,
         {}},
        {"a child of a partner top goes last",
         u"供货商类别"_s,
         kPartnerTree,
         u"零售客户"_s,
         kChild,
         {},
         u"零售客户\n\t会员\n\t\t金卡\n\t散客\n\t\n批发客户\n供货商\n"_s,
         {}},
        {"a child at any depth",
         u"商品类别"_s,
         kGoodsTree,
         u"钛架"_s,
         kChild,
         {},
         u"镜架\n\t金属\n\t\t钛架\n\t\t\t\n\t塑料\n镜片\n\t树脂\n隐形眼镜\n"_s,
         {}},
        {"no child without a selection", u"商品类别"_s, kGoodsTree, {}, kChild, {}, {}, {}},
        {"up moves the branch before its previous sibling",
         u"商品类别"_s,
         kGoodsTree,
         u"镜片"_s,
         kMoveUp,
         {},
         u"镜片\n\t树脂\n镜架\n\t金属\n\t\t钛架\n\t塑料\n隐形眼镜\n"_s,
         u"镜片"_s},
        {"down moves the next sibling's branch before it",
         u"商品类别"_s,
         kGoodsTree,
         u"金属"_s,
         kMoveDown,
         {},
         u"镜架\n\t塑料\n\t金属\n\t\t钛架\n镜片\n\t树脂\n隐形眼镜\n"_s,
         u"金属"_s},
        {"the first cannot move up", u"商品类别"_s, kGoodsTree, u"金属"_s, kMoveUp, {}, {}, u"金属"_s},
        {"the last cannot move down", u"商品类别"_s, kGoodsTree, u"隐形眼镜"_s, kMoveDown, {}, {}, u"隐形眼镜"_s},
        {"a last child does not leave its parent", u"商品类别"_s, kGoodsTree, u"塑料"_s, kMoveDown, {}, {}, u"塑料"_s},
        {"no up without a selection", u"商品类别"_s, kGoodsTree, {}, kMoveUp, none},
        {"no down without a selection", u"商品类别"_s, kGoodsTree, {}, kMoveDown, none},
        {"no delete without a selection", u"商品类别"_s, kGoodsTree, {}, kDelete, u"请先选择需要删除的节点。"_s},
        {"a fixed subject node stays", u"科目类别"_s, kSubjects, u"其它收入合计"_s, kDelete, u"此节点不能删除。"_s},
        {"a partner top stays in any tree", u"商品类别"_s, u"镜架\n\t供货商\n"_s, u"供货商"_s, kDelete,
         u"此节点不能删除。"_s},
        {"a partner's child goes with its branch, the next sibling selected",
         u"零售客户类别"_s,
         kPartnerTree,
         u"会员"_s,
         kDelete,
         {},
         u"零售客户\n\t散客\n批发客户\n供货商\n"_s,
         u"散客"_s},
        {"after the last sibling the previous one is selected",
         u"商品类别"_s,
         kGoodsTree,
         u"塑料"_s,
         kDelete,
         {},
         u"镜架\n\t金属\n\t\t钛架\n镜片\n\t树脂\n隐形眼镜\n"_s,
         u"金属"_s},
        {"after an only child its parent is selected",
         u"商品类别"_s,
         kGoodsTree,
         u"树脂"_s,
         kDelete,
         {},
         u"镜架\n\t金属\n\t\t钛架\n\t塑料\n镜片\n隐形眼镜\n"_s,
         u"镜片"_s},
    };
    for (const Case &c : cases) {
        ClassTreeEdit edit = TreeEdit(c.kind, c.tree);
        // An empty selection becomes -1 here. With it addSibling makes a top node in an empty tree
        // but leaves the goods tree alone, so -1 alone does not tell what the method will do.
        const TreeEditStep step = c.operation(edit, NodeIndex(edit, c.selected));
        EXPECT_EQ(step.refusal, c.refusal) << c.what;
        // An empty tree that gains a nameless top node is written as "\n", not as an empty text,
        // so that case can still be told from an unchanged tree.
        EXPECT_EQ(TreeText(edit), c.after.isEmpty() ? c.tree : c.after) << c.what;
        if (!c.selectedAfter.isEmpty()) {
            // The expected index is looked up in the edited tree. Deleting 会员 at 1 takes 金卡 at 2
            // with it, so 散客 moves from 3 to 1 and the step must answer 1.
            EXPECT_EQ(step.node, NodeIndex(edit, c.selectedAfter)) << c.what;
        } else if (!c.after.isEmpty()) {
            // An assertion is used because a negative index would read outside the list in the
            // next line. It ends the whole test, so the cases after a failing one are not run.
            ASSERT_GE(step.node, 0) << c.what;
            EXPECT_TRUE(edit.nodes()[step.node].name.isEmpty()) << c.what << ": the new node is selected";
        }
        // A new node counts as a change once it is named.
        EXPECT_EQ(edit.changed(), !c.after.isEmpty() && !c.selectedAfter.isEmpty()) << c.what;
    }
}

TEST(ClassTreeEdit, ANewNodeIsSelectedAndTakesAnyName)
{
    ClassTreeEdit edit = TreeEdit(u"商品类别"_s, kGoodsTree);
    const TreeEditStep child = edit.addChild(NodeIndex(edit, u"镜片"_s));
    // 镜片 is node 4 and its one child 树脂 is node 5, so the new child must take index 6, pushing
    // 隐形眼镜 to 7.
    ASSERT_EQ(child.node, NodeIndex(edit, u"树脂"_s) + 1);
    EXPECT_EQ(edit.nodes()[child.node], (client::ClassNode{1, QString()}));
    EXPECT_EQ(edit.startEditing(child.node), QString());
    EXPECT_EQ(edit.rename(child.node, u"树脂"_s).refusal, QString()) << "a sibling's name is no bar to a new node";
    // The first naming of a new node is recorded as an added name. It is no name change, because
    // the node had no earlier named path to change from.
    EXPECT_EQ(edit.addedNames(), QStringList{u"树脂"_s});
    EXPECT_TRUE(edit.nameChanges().isEmpty());
    EXPECT_EQ(TreeText(edit), u"镜架\n\t金属\n\t\t钛架\n\t塑料\n镜片\n\t树脂\n\t树脂\n隐形眼镜\n"_s);
}

// A rename passes two gates in turn: startEditing turns down the fixed nodes, and rename turns
// down a name that a sibling already has. The cases keep the two answers apart.
TEST(ClassTreeEdit, RenamesAndTheirRefusals)
{
    struct Case {
        const char *what;
        QString kind;
        QString tree;
        QString node;
        QString name;
        // When this is set, the loop stops after startEditing, so `name` and `renameRefusal` are
        // not used for that case.
        QString editRefusal;
        QString renameRefusal;
        // Each entry is the full old path, "=" and the full new path. The list stays empty for a
        // refused rename and for a node given its own name.
        QStringList nameChanges;
    };
    // The same level means the children of one parent. 树脂 may become 塑料 because the other 塑料
    // stands below 镜架, and 钛架 may take the name of its parent 金属.
    const QString sameLevel = u"同一层的节点名称不能相同。"_s;
    const QString fixed = u"此节点不能修改。"_s;
    QList<Case> cases = {
        {"a sibling's name", u"商品类别"_s, kGoodsTree, u"塑料"_s, u"金属"_s, {}, sameLevel, {}},
        {"a top node's name", u"商品类别"_s, kGoodsTree, u"镜片"_s, u"镜架"_s, {}, sameLevel, {}},
        {"its own name records nothing", u"商品类别"_s, kGoodsTree, u"金属"_s, u"金属"_s, {}, {}, {}},
        {"a name on another level",
         u"商品类别"_s,
         kGoodsTree,
         u"钛架"_s,
         u"金属"_s,
         {},
         {},
         {u"/镜架/金属/钛架=/镜架/金属/金属"_s}},
        {"a name below another parent",
         u"商品类别"_s,
         kGoodsTree,
         u"树脂"_s,
         u"塑料"_s,
         {},
         {},
         {u"/镜片/树脂=/镜片/塑料"_s}},
        {"leading blanks and tabs are no levels",
         u"商品类别"_s,
         kGoodsTree,
         u"镜片"_s,
         u" \t玻璃"_s,
         {},
         {},
         {u"/镜片=/玻璃"_s}},
        {"a partner top in the partner tree",
         u"批发客户类别"_s,
         kPartnerTree,
         u"批发客户"_s,
         u"大客户"_s,
         fixed,
         {},
         {}},
        {"a partner top elsewhere", u"商品类别"_s, u"供货商\n"_s, u"供货商"_s, u"厂家"_s, {}, {}, {u"/供货商=/厂家"_s}},
        {"a partner's child",
         u"零售客户类别"_s,
         kPartnerTree,
         u"金卡"_s,
         u"银卡"_s,
         {},
         {},
         {u"/零售客户/会员/金卡=/零售客户/会员/银卡"_s}},
    };
    // Each name is put one level below 甲 in the employee tree, so neither the kind of tree nor a
    // place at the top can be what makes the node fixed.
    for (const QString &name : {u"资产类"_s, u"负债类"_s, u"所有者权益类"_s, u"收入成果类"_s, u"费用成本类"_s,
                                u"银行存款合计"_s, u"固定资产合计"_s, u"其它收入"_s, u"其它收入合计"_s, u"费用合计"_s})
        cases.append({"a fixed subject node, in any tree and at any level",
                      u"职员类别"_s,
                      u"甲\n\t"_s + name + u"\n"_s,
                      name,
                      u"乙"_s,
                      fixed,
                      {},
                      {}});
    for (const Case &c : cases) {
        ClassTreeEdit edit = TreeEdit(c.kind, c.tree);
        // One index serves the whole case, since a rename leaves the node in its place. Looking
        // the old name up again after a successful rename would find nothing.
        const int node = NodeIndex(edit, c.node);
        // The generated cases share one description, so the node's name is added to tell which of
        // them failed.
        const QString label = QString::fromUtf8(c.what) + u": "_s + c.node;
        EXPECT_EQ(edit.startEditing(node), c.editRefusal) << label.toStdString();
        if (!c.editRefusal.isEmpty()) {
            // Asking to edit a fixed node must leave the nodes just as they were read.
            EXPECT_EQ(edit.nodes(), client::ReadClassTree(c.tree).nodes) << label.toStdString();
            continue;
        }
        const TreeEditStep step = edit.rename(node, c.name);
        EXPECT_EQ(step.refusal, c.renameRefusal) << label.toStdString();
        // An accepted name loses its outer blanks, so " \t玻璃" is kept as 玻璃. A leading tab left in
        // the name would be read back as a level once the tree is written. A refused name leaves
        // the old one standing.
        EXPECT_EQ(edit.nodes()[node].name, c.renameRefusal.isEmpty() ? c.name.trimmed() : c.node)
            << label.toStdString();
        EXPECT_EQ(edit.nameChanges(), c.nameChanges) << label.toStdString();
        EXPECT_TRUE(edit.addedNames().isEmpty()) << label.toStdString();
        // A node given its own name is accepted without a refusal and yet leaves nothing to save.
        EXPECT_EQ(edit.changed(), !c.nameChanges.isEmpty()) << label.toStdString();
    }
}

TEST(ClassTreeEdit, EveryKindOfChangeIsPendingUntilCleared)
{
    ClassTreeEdit edit = TreeEdit(u"零售客户类别"_s, kPartnerTree);
    EXPECT_FALSE(edit.changed());
    // This puts 散客 at 1, 会员 at 2 and 金卡 at 3, so the calls below cannot use indexes taken before
    // the move.
    edit.moveDown(NodeIndex(edit, u"会员"_s));
    EXPECT_TRUE(edit.treeMoved());
    edit.remove(NodeIndex(edit, u"金卡"_s));
    // The record holds the path the node had when it was deleted, as the tree can no longer supply
    // it.
    EXPECT_EQ(edit.deletedPaths(), QStringList{u"/零售客户/会员/金卡"_s});
    edit.startEditing(NodeIndex(edit, u"散客"_s));
    edit.rename(NodeIndex(edit, u"散客"_s), u"零散"_s);
    EXPECT_EQ(edit.nameChanges(), QStringList{u"/零售客户/散客=/零售客户/零散"_s});
    // The child stays unnamed and so adds no change of its own. The next check holds because of
    // the move, the delete and the rename before it.
    edit.addChild(NodeIndex(edit, u"供货商"_s));
    EXPECT_TRUE(edit.changed());
    // Clearing empties the four records that changed() reflects and touches no node. The unnamed
    // child is still there afterwards, as the line with a lone tab below 供货商.
    edit.clearChanges();
    EXPECT_FALSE(edit.changed());
    EXPECT_FALSE(edit.treeMoved());
    EXPECT_TRUE(edit.addedNames().isEmpty() && edit.nameChanges().isEmpty() && edit.deletedPaths().isEmpty());
    EXPECT_EQ(TreeText(edit), u"零售客户\n\t零散\n\t会员\n批发客户\n供货商\n\t\n"_s) << "the tree stays as edited";
}

} // namespace class_tree_edit_test
