// Editing the category tree in the chooser on a real server: names typed in
// the tree's editor, the refusals as boxes, the pop-up menu on the node under
// the mouse, saving with its right and question into the `t_blob` row, and
// the question on closing with unsaved changes.

#include "client/masterdata/tfcchoose.h"
#include "client/core/class_tree.h"
#include "client/core/rights.h"
#include "common/replies.h"
#include "tests/client/masterdata/category_chooser.h"
#include "tests/client/masterdata/chooser_fixture.h"
#include "tests/client/screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace tfcchoose_edit_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using namespace test::category;
using ui::Button;

// Box texts are compared whole, so punctuation counts: this question ends in a full-width mark,
// while kCloseQuestion ends in an ASCII one.
const QString kSaveQuestion = u"类别树保存后，将覆盖以前的类别树，是否真的保存？"_s;
const QString kCloseQuestion = u"您修改了类别树，但没有保存，现在是否保存?"_s;
const QString kDeleteQuestion = u"删除此节点，将同时删除其下级节点，是否真的删除？"_s;
// A tree is stored as text with one node a line, each line ended by CRLF and its depth given by
// leading tabs. These six top nodes therefore carry no tab.
const QString kStoredGoods = u"镜架\r\n镜片\r\n隐形眼镜\r\n服务项目\r\n设备\r\n其它\r\n"_s;

// The open name editor of the tree, if any.
QLineEdit *NameEditor(client::TFcchoose &chooser)
{
    // The tree view makes its editors children of the viewport. A closed editor is hidden before
    // it is deleted, so the visibility check keeps one on its way out from being returned.
    for (QLineEdit *editor : Tree(chooser).viewport()->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Types `name` into the open name editor and leaves it with Enter.
void TypeName(client::TFcchoose &chooser, const QString &name)
{
    // The pointer turns null once the editor is destroyed, which is how the wait below knows that
    // the edit has ended.
    QPointer<QLineEdit> editor = NameEditor(chooser);
    ASSERT_TRUE(editor) << "no name editor open";
    editor->setText(name);
    // Qt's item delegate catches Enter in the editor and queues the commit and the close, so the
    // name is not in the tree yet when sendEvent returns.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    ASSERT_TRUE(test::WaitFor([&editor] { return editor.isNull(); }));
    // Runs what the commit may still have queued, so that callers can read the tree and the boxes
    // straight away.
    QApplication::processEvents();
}

QStringList Children(QTreeWidgetItem *item)
{
    QStringList names;
    for (int i = 0; item && i < item->childCount(); ++i)
        names << item->child(i)->text(0);
    return names;
}

class TreeEditorTest : public test::ChooserFixture
{
protected:
    void SetUp() override { main_ = loggedIn(); }

    std::unique_ptr<client::TFcchoose> shown(const QString &kind) { return Shown(*main_, kind); }

    // Reads the row straight from the account set, past the client. A missing row and an empty
    // value both come back as an empty array.
    QByteArray stored(const QString &tree)
    {
        const db::RowSet rows = accountSet()->query(u"select f_value from t_blob where f_name=?"_s, {tree});
        return rows.isEmpty() ? QByteArray() : rows.first().text(0).toUtf8();
    }

    std::unique_ptr<client::TFmain> main_;
};

TEST_P(TreeEditorTest, ASavedTreeReadsBackByteForByteAndClosingThenAsksNothing)
{
    auto chooser = shown(u"商品类别"_s);
    Select(*chooser, u"镜片"_s);
    // AddChild leaves the new node with its name editor open, which TypeName needs.
    chooser->AddChild();
    TypeName(*chooser, u"树脂"_s);
    Select(*chooser, u"镜架"_s);
    chooser->EditName();
    TypeName(*chooser, u"镜框"_s);
    Select(*chooser, u"设备"_s);
    chooser->MoveUp();
    EXPECT_EQ(Tree(*chooser).currentItem()->text(0), u"设备"_s) << "the moved node stays selected";
    Select(*chooser, u"其它"_s);
    prompter_.queueAnswer(Button::Yes);
    chooser->DeleteNode();
    EXPECT_EQ(Children(Node(*chooser, u"镜片"_s)), QStringList{u"树脂"_s});
    EXPECT_EQ(stored(u"商品类别"_s), kStoredGoods.toUtf8()) << "nothing is written before the save";

    prompter_.queueAnswer(Button::Yes);
    chooser->SaveTree();
    // The four edits traced on kStoredGoods: 镜架 became 镜框, 镜片 gained the tab-indented 树脂, 设备 moved
    // above 服务项目, and 其它 is gone.
    const QString saved = u"镜框\r\n镜片\r\n\t树脂\r\n隐形眼镜\r\n设备\r\n服务项目\r\n"_s;
    EXPECT_EQ(stored(u"商品类别"_s), saved.toUtf8());
    EXPECT_EQ(client::ClassTreeText(data_, u"商品类别"_s), saved) << "read back through the server";
    EXPECT_FALSE(chooser->changed());

    chooser->reject();
    EXPECT_FALSE(chooser->isVisible());
    // Two boxes, the delete and the save question, mean that reject added none. ASSERT guards the
    // indexing below.
    ASSERT_EQ(prompter_.shown().size(), 2);
    EXPECT_EQ(prompter_.shown()[0].text, kDeleteQuestion);
    EXPECT_EQ(prompter_.shown()[0].caption, u"提示"_s);
    EXPECT_EQ(prompter_.shown()[1].text, kSaveQuestion);
    EXPECT_EQ(prompter_.shown()[1].caption, u"确认"_s);

    auto again = shown(u"商品类别"_s);
    EXPECT_EQ(Children(Node(*again, u"镜片"_s)), QStringList{u"树脂"_s});
}

TEST_P(TreeEditorTest, ClosingWithAChangeAsksAndYesRunsTheSave)
{
    // The kind names retail customers, but the row edited is 客商类别, which holds the nodes of three
    // partner kinds. The wholesale kind further down therefore finds 会员 too.
    auto chooser = shown(u"零售客户类别"_s);
    Select(*chooser, u"零售客户"_s);
    chooser->AddChild();
    TypeName(*chooser, u"会员"_s);
    // The added node is still the current one, so the button puts its path in the box before the
    // node has been saved.
    chooser->findChild<QPushButton *>(u"选中(&Z)"_s)->click();
    // Two answers in the order asked: the first to saving on close, the second to the overwrite
    // question of the save itself.
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::Yes);
    chooser->OkClick();
    EXPECT_EQ(prompter_.texts(), (QStringList{kCloseQuestion, kSaveQuestion}));
    EXPECT_EQ(stored(u"客商类别"_s), u"零售客户\r\n\t会员\r\n批发客户\r\n供货商\r\n"_s.toUtf8());
    EXPECT_TRUE(chooser->Selected);
    EXPECT_EQ(chooser->ChosenPath, u"/零售客户/会员"_s) << "a path from a node added in the window";

    prompter_.clear();
    auto unsaved = shown(u"批发客户类别"_s);
    Select(*unsaved, u"会员"_s);
    prompter_.queueAnswer(Button::Yes);
    unsaved->DeleteNode();
    prompter_.queueAnswer(Button::No);
    unsaved->reject();
    EXPECT_EQ(prompter_.texts(), (QStringList{kDeleteQuestion, kCloseQuestion}));
    EXPECT_FALSE(unsaved->isVisible());
    EXPECT_FALSE(unsaved->Selected);
    EXPECT_EQ(stored(u"客商类别"_s), u"零售客户\r\n\t会员\r\n批发客户\r\n供货商\r\n"_s.toUtf8());
}

TEST_P(TreeEditorTest, SavingNeedsTheRightAndAChange)
{
    {
        auto unchanged = shown(u"科目类别"_s);
        unchanged->SaveTree();
        unchanged->reject();
        EXPECT_TRUE(prompter_.shown().isEmpty()) << "no change: nothing asked";
    }

    // This operator is given a single right, for goods entry, which does not cover saving the
    // subject tree.
    addOperator(7, u"录入员"_s, u"pw7"_s, u"全部"_s, {{u"商品录入权限"_s, u"true"_s}});
    // The first main window goes before the second login; a plain assignment would log in while
    // the old window still exists.
    main_.reset();
    main_ = loggedIn(u"录入员"_s, u"pw7"_s);
    prompter_.clear();
    const QByteArray before = stored(u"科目类别"_s);
    auto chooser = shown(u"科目类别"_s);
    Select(*chooser, u"负债类"_s);
    chooser->AddChild();
    TypeName(*chooser, u"短期借款"_s);
    // The right is checked before the overwrite question, so no answer is queued and one box is
    // expected.
    chooser->SaveTree();
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoRight});
    EXPECT_TRUE(chooser->changed());

    // One Yes answers the close question; the save then stops at the missing right, and closing
    // goes ahead without a second question.
    prompter_.queueAnswer(Button::Yes);
    chooser->reject();
    EXPECT_EQ(prompter_.texts(), (QStringList{reply::kNoRight, kCloseQuestion, reply::kNoRight}));
    EXPECT_FALSE(chooser->isVisible()) << "the window closes after the refusal";
    EXPECT_EQ(stored(u"科目类别"_s), before);
}

TEST_P(TreeEditorTest, RefusalsAreBoxesAndLeaveTheTree)
{
    auto chooser = shown(u"科目类别"_s);
    // Runs one action on one node and expects exactly one box and no open editor. An empty name
    // stands for no current node.
    const auto refused = [&](const QString &node, void (client::TFcchoose::*action)(), const QString &box) {
        prompter_.clear();
        if (node.isEmpty())
            Tree(*chooser).setCurrentItem(nullptr);
        else
            Select(*chooser, node);
        (chooser.get()->*action)();
        EXPECT_EQ(prompter_.texts(), QStringList{box}) << node.toStdString();
        EXPECT_EQ(prompter_.shown().value(0).caption, u"提示"_s);
        EXPECT_FALSE(NameEditor(*chooser)) << node.toStdString();
    };
    refused(u"其它收入合计"_s, &client::TFcchoose::EditName, u"此节点不能修改。"_s);
    refused(u"其它收入合计"_s, &client::TFcchoose::DeleteNode, u"此节点不能删除。"_s);
    refused(u"资产类"_s, &client::TFcchoose::AddSibling, u"会计科目共分五大类，不能再添加新的类别。"_s);
    refused({}, &client::TFcchoose::DeleteNode, u"请先选择需要删除的节点。"_s);
    refused({}, &client::TFcchoose::MoveDown, u"请先选中一个节点。"_s);

    // F2 asks the same question; its box comes once the key has been handled.
    prompter_.clear();
    Select(*chooser, u"银行存款合计"_s);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&Tree(*chooser), &f2);
    ASSERT_TRUE(test::WaitFor([this] { return !prompter_.shown().isEmpty(); }));
    EXPECT_EQ(prompter_.texts(), QStringList{u"此节点不能修改。"_s});
    EXPECT_FALSE(NameEditor(*chooser));

    // A sibling's name is refused after the typing; the node keeps its name.
    Select(*chooser, u"负债类"_s);
    chooser->AddChild();
    TypeName(*chooser, u"应付账款"_s);
    // AddChild left 应付账款 current, so the sibling 短期借款 lands beside it, becomes current in turn and
    // is the node that EditName renames below.
    chooser->AddSibling();
    TypeName(*chooser, u"短期借款"_s);
    prompter_.clear();
    chooser->EditName();
    TypeName(*chooser, u"应付账款"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"同一层的节点名称不能相同。"_s});
    EXPECT_EQ(Children(Node(*chooser, u"负债类"_s)), (QStringList{u"应付账款"_s, u"短期借款"_s}));

    // No to the delete question keeps the node; the first node up and the last down do nothing.
    prompter_.queueAnswer(Button::No);
    // 短期借款 is still current and is the last child, so MoveDown right after has nowhere to go.
    chooser->DeleteNode();
    chooser->MoveDown();
    Select(*chooser, u"应付账款"_s);
    chooser->MoveUp();
    EXPECT_EQ(Children(Node(*chooser, u"负债类"_s)), (QStringList{u"应付账款"_s, u"短期借款"_s}));
}

// Clicking fixed nodes, selected or not, selects each without a word and
// opens no editor; the refusal belongs to an edit asked for (F2, the menu).
TEST_P(TreeEditorTest, ClicksSelectFixedNodesWithoutAWarning)
{
    auto chooser = shown(u"科目类别"_s);
    QTreeWidget &tree = Tree(*chooser);
    prompter_.clear();
    // 资产类 comes twice so that the second click lands on a node already selected, the case in which
    // an item view may start editing.
    for (const QString &name : {u"负债类"_s, u"资产类"_s, u"资产类"_s}) {
        QTreeWidgetItem *node = Node(*chooser, name);
        // visualItemRect is in viewport coordinates, so the events go to the viewport and not to
        // the tree widget.
        const QPoint at = tree.visualItemRect(node).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, tree.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(tree.viewport(), &click);
        }
        // Past the delay after which a click on a selected node opens the editor.
        bool waited = false;
        QTimer::singleShot(QApplication::doubleClickInterval() + 200, [&waited] { waited = true; });
        ASSERT_TRUE(test::WaitFor([&waited] { return waited; }));
        EXPECT_EQ(tree.currentItem(), node) << name.toStdString();
        EXPECT_FALSE(NameEditor(*chooser)) << name.toStdString();
    }
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u' ').toStdString();
}

TEST_P(TreeEditorTest, APressSelectsTheNodeUnderThePopUpMenu)
{
    auto chooser = shown(u"商品类别"_s);
    QTreeWidget &tree = Tree(*chooser);
    QTreeWidgetItem *lenses = Node(*chooser, u"镜片"_s);
    const QPoint at = tree.visualItemRect(lenses).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tree.viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &press);
    EXPECT_EQ(tree.currentItem(), lenses);

    // A synthetic press brings no context menu event, so the signal is emitted by hand with the
    // same viewport point.
    Q_EMIT tree.customContextMenuRequested(at);
    QMenu &menu = *chooser->popupMenu();
    ASSERT_TRUE(test::WaitFor([&menu] { return menu.isVisible(); }));
    test::SaveScreenshot(*chooser, menu, u"tfcchoose-编辑-弹出菜单.png"_s);
    menu.hide();
    // Index 1 relies on the order of the menu entries. The action works on the current node, which
    // the press set to 镜片.
    menu.actions().at(1)->trigger(); // 添加下级节点
    TypeName(*chooser, u"树脂"_s);
    EXPECT_EQ(Children(Node(*chooser, u"镜片"_s)), QStringList{u"树脂"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, TreeEditorTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfcchoose_edit_test
