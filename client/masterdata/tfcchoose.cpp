#include "client/masterdata/tfcchoose.h"

#include "client/masterdata/class_tree.h"
#include "client/masterdata/class_tree_view.h"
#include "client/masterdata/large_font.h"
#include "client/shell/failure_handler.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kHint = u"       【提示:选中某一节点后，可点击右边的按纽进行相应的操作。】"_s;

QString Caption(const QString &kind)
{
    const bool partners = ClassTreeName(kind) == u"客商类别"_s;
    return (partners ? u"往来客商类别选择"_s : kind + u"选择"_s) + kHint;
}

bool IsEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TFcchoose::TFcchoose(RemoteData &server, QWidget *parent)
    : FormDialog(parent), server_(server), tree_(new QTreeWidget), path_(new QLineEdit)
{
    setWindowTitle(u"类别选择"_s);
    resize(480, 440);
    tree_->setObjectName(u"TreeView1"_s);
    tree_->setHeaderHidden(true);
    tree_->setExpandsOnDoubleClick(false);
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree_->installEventFilter(this);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { ChooseNode(); }); });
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
    connect(ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkClick(); }); });
    QPushButton *cancel = addButton(u"取消(&C)"_s, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(new QLabel(u"所选类别："_s));
    layout->addLayout(pathRow);
    layout->addLayout(bottom);

    for (const QString &caption : {u"添加同级节点"_s, u"添加下级节点"_s, u"编辑"_s, u"删除"_s})
        addMenuItem(caption, nullptr);
    addMenuItem(u"选中"_s, [this] { Guarded([this] { ChooseNode(); }); });
}

QPushButton *TFcchoose::addButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(caption);
    button->setAutoDefault(false);
    return button;
}

// The editing items stay disabled until tree editing comes.
void TFcchoose::addMenuItem(const QString &caption, std::function<void()> action)
{
    auto *item = new QAction(caption, tree_);
    item->setEnabled(bool(action));
    if (action)
        connect(item, &QAction::triggered, this, action);
    tree_->addAction(item);
}

QWidget *TFcchoose::buildButtons()
{
    auto *buttons = new QWidget;
    auto *column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    for (const QString &caption : {u"添加同级节点(&T)"_s, u"添加下级节点(&X)"_s, u"编辑(&I)"_s, u"删除(&D)"_s,
                                   u"选中(&Z)"_s, u"上移(&U)"_s, u"下移(&N)"_s, u"保存类别树(&S)"_s}) {
        QPushButton *button = addButton(caption, buttons);
        column->addWidget(button);
        button->setEnabled(caption == u"选中(&Z)"_s);
    }
    column->addStretch();
    connect(buttons->findChild<QPushButton *>(u"选中(&Z)"_s), &QPushButton::clicked, this,
            [this] { Guarded([this] { ChooseNode(); }); });
    return buttons;
}

void TFcchoose::FormShow()
{
    setWindowTitle(Caption(ClassKind));
    path_->clear();
    if (LargeFontWanted(server_)) {
        QFont font = tree_->font();
        font.setPointSize(12);
        tree_->setFont(font);
    }
    LoadClassTree(*tree_, server_, ClassTreeName(ClassKind));
    if (tree_->topLevelItemCount() > 0)
        tree_->setCurrentItem(tree_->topLevelItem(0));
}

void TFcchoose::ChooseNode()
{
    const QTreeWidgetItem *item = tree_->currentItem();
    if (!item)
        return;
    path_->setText(ItemClassPath(*item));
    path_->setFocus();
}

void TFcchoose::ClearPath()
{
    path_->clear();
}

void TFcchoose::OkClick()
{
    Selected = true;
    ChosenPath = path_->text();
    accept();
}

bool TFcchoose::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsEnter(event))
        return QDialog::eventFilter(watched, event);
    if (watched == tree_)
        Guarded([this] { ChooseNode(); });
    else if (watched == path_)
        Guarded([this] { OkClick(); });
    return true;
}

} // namespace kalvo::client
