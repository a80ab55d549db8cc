// The category chooser's editing half: adding, naming, deleting and moving
// nodes on the working copy, saving it, and the question on closing.

#include "client/masterdata/class_tree_view.h"
#include "client/masterdata/tfcchoose.h"
#include "client/masterdata/tree_name_delegate.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "platform/ui/prompter.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kTreeRight = u"类别树管理权限"_s;
const QString kDeleteNodeQuestion = u"删除此节点，将同时删除其下级节点，是否真的删除？"_s;
const QString kSaveQuestion = u"类别树保存后，将覆盖以前的类别树，是否真的保存？"_s;
const QString kCloseQuestion = u"您修改了类别树，但没有保存，现在是否保存?"_s;

} // namespace

int TFcchoose::selectedNode() const
{
    // Nodes are addressed by pre-order position. The same number indexes edit_.nodes(), because
    // showNodes fills the widget from that list.
    return PreOrderIndex(*tree_, tree_->currentItem());
}

void TFcchoose::showNodes(int selected)
{
    FillClassTree(*tree_, edit_.nodes());
    // QTreeWidget items are not editable by default and editItem opens no editor on such an item,
    // so the flag is set again after each fill.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        (*it)->setFlags((*it)->flags() | Qt::ItemIsEditable);
    if (QTreeWidgetItem *item = PreOrderItem(*tree_, selected))
        tree_->setCurrentItem(item);
}

bool TFcchoose::showStep(const TreeEditStep &step)
{
    // A refused step leaves the widget as it was. The result tells the adding handlers whether
    // there is a node whose name can be edited.
    if (!step.refusal.isEmpty()) {
        ui::ShowMessage(step.refusal);
        return false;
    }
    showNodes(step.node);
    return step.node >= 0;
}

void TFcchoose::AddSibling()
{
    // The current item is read again after showStep, because by then it is the new node and no
    // longer the one the sibling was added to.
    if (showStep(edit_.addSibling(selectedNode())))
        tree_->editItem(tree_->currentItem());
}

void TFcchoose::AddChild()
{
    if (showStep(edit_.addChild(selectedNode())))
        tree_->editItem(tree_->currentItem());
}

void TFcchoose::EditName()
{
    QTreeWidgetItem *item = tree_->currentItem();
    if (!item)
        return;
    const QString refusal = edit_.startEditing(selectedNode());
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    tree_->editItem(item);
}

bool TFcchoose::nameEditingMayStart()
{
    const int node = selectedNode();
    if (!edit_.startEditing(node).isEmpty())
        return false;
    // The typed name arrives later through the event loop, so the node is remembered here instead
    // of being taken from the selection at that time.
    editedNode_ = node;
    return node >= 0;
}

void TFcchoose::nameTyped(const QString &name)
{
    // The queued call renames after the editor has closed. Guarded sits inside the lambda because
    // a guard around invokeMethod would have ended before NameEdited runs.
    QMetaObject::invokeMethod(
        this, [this, name] { Guarded([this, name] { NameEdited(name); }); }, Qt::QueuedConnection);
}

void TFcchoose::NameEdited(const QString &name)
{
    const TreeEditStep step = edit_.rename(editedNode_, name);
    if (!step.refusal.isEmpty()) {
        ui::ShowMessage(step.refusal);
        return;
    }
    // A rename leaves the node order alone, so one item's text is updated and the selection and
    // expanded branches stay.
    if (QTreeWidgetItem *item = PreOrderItem(*tree_, step.node))
        item->setText(0, edit_.nodes()[step.node].name);
}

void TFcchoose::DeleteNode()
{
    const int node = selectedNode();
    // The refusal comes before the question, so nobody confirms a deletion that cannot happen.
    const QString refusal = edit_.deleteRefusal(node);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    if (ui::AskYesNo(kDeleteNodeQuestion, ui::kCaptionInfo))
        showStep(edit_.remove(node));
}

void TFcchoose::MoveUp()
{
    showStep(edit_.moveUp(selectedNode()));
}

void TFcchoose::MoveDown()
{
    showStep(edit_.moveDown(selectedNode()));
}

void TFcchoose::SaveTree()
{
    if (!context_.HasRight(kTreeRight, true) || !edit_.changed())
        return;
    if (!ui::AskYesNo(kSaveQuestion))
        return;
    StoreClassTree(context_.data(), ClassTreeName(ClassKind), edit_.nodes());
    // Changes are cleared only after the store returns. If it throws, they stay pending and done()
    // can keep the window open.
    edit_.clearChanges();
}

void TFcchoose::done(int result)
{
    if (edit_.changed() && ui::AskYesNo(kCloseQuestion)) {
        try {
            SaveTree();
        } catch (...) {
            // The tree stays open with its changes when they could not be saved.
            AppException(std::current_exception());
            return;
        }
    }
    // Both accept and reject end here, so the result code alone decides whether a path counts as
    // chosen.
    Selected = result == QDialog::Accepted;
    FormDialog::done(result);
}

} // namespace kalvo::client
