/*
 * Lets the user edit a tree of classes and pick one node from it. FormShow reads the stored tree
 * for ClassKind, starts a fresh edit_ from its nodes and shows them. Picking takes two steps:
 * ChooseNode puts the node's path into the read-only box, and OkClick copies the box into
 * ChosenPath and accepts. Buttons, pop-up menu and keys lead to the same handlers, run through
 * Guarded. ClassKind must be set before showing.
 */
#include "client/masterdata/tfcchoose.h"

#include "client/core/account_settings.h"
#include "client/masterdata/class_tree_view.h"
#include "client/masterdata/tree_name_delegate.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "platform/widgets/enter_key.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kHint = u"       【提示:选中某一节点后，可点击右边的按纽进行相应的操作。】"_s;

// The buttons beside the tree, and the pop-up menu's items for the first five.
struct TreeAction {
    QString button;
    // Empty for an action that has a button but no menu item.
    QString menuItem;
    void (TFcchoose::*handler)();
};

// The order here is the order on screen, for the buttons and the menu alike. The ampersand in a
// button text marks its shortcut letter, so the menu wording is kept separately.
const QList<TreeAction> kTreeActions = {
    {u"添加同级节点(&T)"_s, u"添加同级节点"_s, &TFcchoose::AddSibling},
    {u"添加下级节点(&X)"_s, u"添加下级节点"_s, &TFcchoose::AddChild},
    {u"编辑(&I)"_s, u"编辑"_s, &TFcchoose::EditName},
    {u"删除(&D)"_s, u"删除"_s, &TFcchoose::DeleteNode},
    {u"选中(&Z)"_s, u"选中"_s, &TFcchoose::ChooseNode},
    {u"上移(&U)"_s, {}, &TFcchoose::MoveUp},
    {u"下移(&N)"_s, {}, &TFcchoose::MoveDown},
    {u"保存类别树(&S)"_s, {}, &TFcchoose::SaveTree},
};

// The kind is compared by its tree's name, so every kind that maps to the partner tree gets the
// same title; another kind K reads K followed by 选择 and the hint.
QString Caption(const QString &kind)
{
    const bool partners = ClassTreeName(kind) == u"客商类别"_s;
    return (partners ? u"往来客商类别选择"_s : kind + u"选择"_s) + kHint;
}

} // namespace

TFcchoose::TFcchoose(ClientContext &context, QWidget *parent)
    : FormDialog(parent),
      context_(context),
      tree_(new QTreeWidget),
      path_(new QLineEdit),
      popup_(new QMenu(this)),
      names_(new TreeNameDelegate([this] { return nameEditingMayStart(); },
                                  [this](const QString &name) { nameTyped(name); }, this))
{
    setWindowTitle(u"类别选择"_s);
    resize(480, 440);
    tree_->setObjectName(u"TreeView1"_s);
    tree_->setHeaderHidden(true);
    // A double click chooses the node, so it must not also fold or unfold it.
    tree_->setExpandsOnDoubleClick(false);
    tree_->setItemDelegate(names_);
    tree_->setEditTriggers(QAbstractItemView::SelectedClicked); // F2: see eventFilter
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both need the filter: key presses arrive at the tree, mouse presses at its viewport.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { ChooseNode(); }); });
    // A scroll area reports the menu position in viewport coordinates, so the viewport does the
    // mapping to the screen.
    connect(tree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popup_->popup(tree_->viewport()->mapToGlobal(at)); });
    popup_->setObjectName(u"PopupMenu1"_s);
    path_->setObjectName(u"Memo1"_s);
    path_->setReadOnly(true);
    path_->installEventFilter(this);

    auto *treeColumn = new QVBoxLayout;
    treeColumn->addWidget(new QLabel(u"类别："_s));
    treeColumn->addWidget(tree_);
    auto *top = new QHBoxLayout;
    top->addLayout(treeColumn, 1);
    top->addWidget(buildButtons());

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    QPushButton *clear = addButton(u"清除(&E)"_s, this);
    connect(clear, &QPushButton::clicked, this, &TFcchoose::ClearPath);
    pathRow->addWidget(clear);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    QPushButton *ok = addButton(u"确定(&O)"_s, this);
    connect(ok, &QPushButton::clicked, this, [this] { runGuarded(&TFcchoose::OkClick); });
    QPushButton *cancel = addButton(u"取消(&C)"_s, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(new QLabel(u"所选类别："_s));
    layout->addLayout(pathRow);
    layout->addLayout(bottom);
}

QPushButton *TFcchoose::addButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    // The name is the full caption with its ampersand, so a lookup by object name needs "确定(&O)",
    // and changing a caption changes the name.
    button->setObjectName(caption);
    // Push buttons in a dialog are auto-default, and Enter would press one of them; here
    // eventFilter decides what Enter does.
    button->setAutoDefault(false);
    return button;
}

QWidget *TFcchoose::buildButtons()
{
    auto *buttons = new QWidget;
    auto *column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    for (const TreeAction &action : kTreeActions) {
        const auto handler = action.handler;
        QPushButton *button = addButton(action.button, buttons);
        column->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, handler] { runGuarded(handler); });
        // The menu item runs the same guarded handler as the button, so both report a failure
        // alike.
        if (!action.menuItem.isEmpty())
            popup_->addAction(action.menuItem, this, [this, handler] { runGuarded(handler); });
    }
    column->addStretch();
    return buttons;
}

void TFcchoose::runGuarded(void (TFcchoose::*handler)())
{
    Guarded([this, handler] { (this->*handler)(); });
}

void TFcchoose::FormShow()
{
    setWindowTitle(Caption(ClassKind));
    path_->clear();
    if (AccountSettings(context_.data()).largeFont()) {
        QFont font = tree_->font();
        font.setPointSize(12);
        tree_->setFont(font);
    }
    const QString treeName = ClassTreeName(ClassKind);
    const ClassTree stored = StoredClassTree(context_.data(), treeName);
    // Replaces the whole working copy, so edits left from an earlier showing do not carry over.
    edit_ = ClassTreeEdit(ClassKind, stored.nodes);
    showNodes(int(OpeningClassNode(stored.nodes, ClassKind)));
    // Checked last, when the nodes that did arrive are already on screen.
    CheckReadWhole(stored, treeName);
}

void TFcchoose::ChooseNode()
{
    const QTreeWidgetItem *item = tree_->currentItem();
    if (!item)
        return;
    path_->setText(ItemClassPath(*item));
    // Moving the focus to the path box makes the next Enter confirm: Enter in the tree chooses, a
    // second Enter accepts.
    path_->setFocus();
}

void TFcchoose::ClearPath()
{
    path_->clear();
}

void TFcchoose::OkClick()
{
    // The result comes from the box, not from the tree's current node. A node merely highlighted
    // is not taken, and an empty box is accepted as an empty path.
    ChosenPath = path_->text();
    accept();
}

bool TFcchoose::eventFilter(QObject *watched, QEvent *event)
{
    // A right press selects the node under the pop-up menu. A left press is the
    // view's own: selecting here first would make it a click on a selected node,
    // which opens the name editor.
    if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::RightButton)
            return false;
        // A press on empty space finds no item and leaves the current node as it was.
        if (QTreeWidgetItem *item = tree_->itemAt(press->position().toPoint()))
            tree_->setCurrentItem(item);
        // The press is passed on, so the view still does its own handling after the selection.
        return false;
    }
    // F2 asks for the edit as the menu does, and hears its refusal.
    if (watched == tree_ && event->type() == QEvent::KeyPress && !names_->editing() &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        runGuarded(&TFcchoose::EditName);
        return true;
    }
    // Enter while a name is typed ends the editing, not the choice.
    if (!widgets::IsEnterPress(*event) || names_->editing())
        return QDialog::eventFilter(watched, event);
    // Enter acts by where the focus is, and returning true below keeps the dialog from handling it
    // as well.
    if (watched == tree_)
        runGuarded(&TFcchoose::ChooseNode);
    else if (watched == path_)
        runGuarded(&TFcchoose::OkClick);
    return true;
}

} // namespace kalvo::client
