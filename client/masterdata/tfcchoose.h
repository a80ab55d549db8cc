#pragma once
// The category chooser: shows the category tree of ClassKind, hands the
// path of the chosen node back, and edits and saves the tree itself.
//
// Choosing: "选中(&Z)", a double click or Enter on a node puts its path into
// the path box; "清除(&E)" empties the box; "确定(&O)" or Enter in the box
// chooses the box's text (an empty path too); "取消(&C)" and Esc close
// without a choice. A path may be chosen from unsaved nodes.
//
// Editing (tfcchoose_edit.cpp) works on a copy of the tree (ClassTreeEdit):
// adding a sibling or a child starts the new node's name editing at once;
// "编辑(&I)", F2 or a click on the selected node edits a name; "删除(&D)"
// asks first; "上移(&U)" and "下移(&N)" move a node among its siblings; the
// pop-up menu holds the first five actions and a mouse press selects the
// node under it first. "保存类别树(&S)" needs "类别树管理权限", asks, and
// writes the whole tree into its `t_blob` row. Closing with unsaved changes
// asks whether to save them.

#include "client/masterdata/class_tree_edit.h"
#include "client/shell/form_dialog.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace kalvo::client {

class ClientContext;
class TreeNameDelegate;

class TFcchoose : public FormDialog
{
    Q_OBJECT

public:
    explicit TFcchoose(ClientContext &context, QWidget *parent = nullptr);

    QString ClassKind; // set before showing
    bool Selected = false;
    QString ChosenPath; // the path box's text at "确定(&O)"

    void FormShow() override;
    void ChooseNode();
    void ClearPath();
    void OkClick();

    void AddSibling();
    void AddChild();
    // Opens the name editor on the selected node, unless its name is protected.
    void EditName();
    // Ends the name editing with `name`, as the editor does when it is left.
    void NameEdited(const QString &name);
    void DeleteNode();
    void MoveUp();
    void MoveDown();
    void SaveTree();

    // Whether a change waits to be saved.
    bool changed() const { return edit_.changed(); }
    QMenu *popupMenu() const { return popup_; }

    // Offers to save a pending change, then closes.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildButtons();
    QPushButton *addButton(const QString &caption, QWidget *parent);
    void runGuarded(void (TFcchoose::*handler)());
    int selectedNode() const;
    // Shows the working copy and selects node `selected` (-1: none).
    void showNodes(int selected);
    // Shows the outcome of an edit: its refusal, or the tree after it. True
    // when a node was selected after it.
    bool showStep(const TreeEditStep &step);
    // Whether the selected node's name may be edited. A click on a fixed
    // node opens no editor and says nothing: the refusal is shown when the
    // edit is asked for (F2, the menu).
    bool nameEditingMayStart();
    // Judges a name left in the editor once the editor has closed.
    void nameTyped(const QString &name);

    ClientContext &context_;
    QTreeWidget *tree_;
    QLineEdit *path_;
    QMenu *popup_;
    TreeNameDelegate *names_;
    ClassTreeEdit edit_;
    int editedNode_ = -1;
};

} // namespace kalvo::client
