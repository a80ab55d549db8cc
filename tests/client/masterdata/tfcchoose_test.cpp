// The category chooser on the account set's own trees: the tree of each
// kind with its caption and actions, choosing a node, clearing and
// confirming the path, a stored tree it cannot read whole, the choosers of
// the run-time dialog opening it through the window registry, and the menu
// item that opens it to edit the goods tree.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/tfcchoose.h"
#include "client/shell/tfdialog.h"
#include "tests/client/masterdata/category_chooser.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace tfcchoose_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using namespace test::category;

// The hint, its leading spaces included, follows the kind's own caption in the window title.
const QString kHint = u"       【提示:选中某一节点后，可点击右边的按纽进行相应的操作。】"_s;

class TFcchooseTest : public test::ShellFixture
{
protected:
    void SetUp() override { main_ = loggedIn(); }

    std::unique_ptr<client::TFcchoose> shown(const QString &kind) { return Shown(*main_, kind); }

    static QString PathBox(client::TFcchoose &chooser) { return chooser.findChild<QLineEdit *>(u"Memo1"_s)->text(); }
    // The buttons carry their caption, mnemonic included, as object name, so the text passed in
    // has to match it exactly.
    static QPushButton &Button(client::TFcchoose &chooser, const QString &caption)
    {
        return *chooser.findChild<QPushButton *>(caption);
    }
    static void PressEnter(QWidget &widget)
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    std::unique_ptr<client::TFmain> main_;
};

QStringList TopNames(const QTreeWidget &tree)
{
    QStringList names;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        names << tree.topLevelItem(i)->text(0);
    return names;
}

TEST_F(TFcchooseTest, APartnerKindShowsThePartnerTreeWithItsActions)
{
    auto chooser = shown(u"零售客户类别"_s);
    EXPECT_EQ(chooser->windowTitle(), u"往来客商类别选择"_s + kHint);
    QTreeWidget &tree = Tree(*chooser);
    // One stored tree serves the three partner kinds, so its three top nodes show whichever of
    // these kinds is asked for.
    EXPECT_EQ(TopNames(tree), (QStringList{u"零售客户"_s, u"批发客户"_s, u"供货商"_s}));
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)) << "the first top node is selected";
    EXPECT_TRUE(PathBox(*chooser).isEmpty());

    for (const QString &caption : {u"添加同级节点(&T)"_s, u"添加下级节点(&X)"_s, u"编辑(&I)"_s, u"删除(&D)"_s,
                                   u"选中(&Z)"_s, u"上移(&U)"_s, u"下移(&N)"_s, u"保存类别树(&S)"_s})
        EXPECT_TRUE(Button(*chooser, caption).isEnabled()) << caption.toStdString();
    QStringList menuItems;
    for (QAction *item : chooser->popupMenu()->actions())
        if (item->isEnabled())
            menuItems << item->text();
    EXPECT_EQ(menuItems, (QStringList{u"添加同级节点"_s, u"添加下级节点"_s, u"编辑"_s, u"删除"_s, u"选中"_s}));

    EXPECT_EQ(shown(u"员工类别"_s)->windowTitle(), u"员工类别选择"_s + kHint);
    // An unknown kind gives an empty tree and no box. The temporary chooser lives to the end of
    // the statement, long enough for the reference taken from it.
    EXPECT_EQ(Tree(*shown(u"未知类别"_s)).topLevelItemCount(), 0);
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

TEST_F(TFcchooseTest, EachPartnerKindOpensOnItsOwnClasses)
{
    for (const QString &partner : {u"零售客户"_s, u"批发客户"_s, u"供货商"_s}) {
        // Appending 类别 to the partner name gives the kind, and the node selected on opening must
        // be that partner's own.
        auto chooser = shown(partner + u"类别"_s);
        const QTreeWidgetItem *current = Tree(*chooser).currentItem();
        ASSERT_TRUE(current) << partner.toStdString();
        EXPECT_EQ(current->text(0), partner);
        if (partner == u"供货商")
            test::SaveScreenshot(*chooser, u"tfcchoose-供货商类别.png"_s);
    }
}

TEST_F(TFcchooseTest, ChoosingANodeGivesItsPath)
{
    auto chooser = shown(u"科目类别"_s);
    Select(*chooser, u"银行存款合计"_s);
    test::SaveScreenshot(*chooser, u"tfcchoose-科目类别.png"_s);
    Button(*chooser, u"选中(&Z)"_s).click();
    // A path starts with a slash and names each level from the top down to the chosen node.
    EXPECT_EQ(PathBox(*chooser), u"/资产类/银行存款合计"_s);

    // Enter and a double click on the tree choose too; Enter in the path box confirms.
    Select(*chooser, u"负债类"_s);
    PressEnter(Tree(*chooser));
    EXPECT_EQ(PathBox(*chooser), u"/负债类"_s);
    Select(*chooser, u"费用合计"_s);
    // The signal is emitted directly in place of a real double click, with the current node as its
    // item.
    Q_EMIT Tree(*chooser).itemDoubleClicked(Tree(*chooser).currentItem(), 0);
    EXPECT_EQ(PathBox(*chooser), u"/费用成本类/费用合计"_s);
    // Up to here the path stood only in the box; Enter confirms it, and ChosenPath and Selected
    // are set.
    PressEnter(*chooser->findChild<QLineEdit *>(u"Memo1"_s));
    EXPECT_TRUE(chooser->Selected);
    EXPECT_EQ(chooser->ChosenPath, u"/费用成本类/费用合计"_s);
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
}

TEST_F(TFcchooseTest, ClearingThenConfirmingChoosesAnEmptyPath)
{
    auto chooser = shown(u"商品类别"_s);
    // The chooser opens with a node already selected, so the click fills the box without a Select
    // first.
    Button(*chooser, u"选中(&Z)"_s).click();
    EXPECT_FALSE(PathBox(*chooser).isEmpty());
    Button(*chooser, u"清除(&E)"_s).click();
    Button(*chooser, u"确定(&O)"_s).click();
    EXPECT_TRUE(chooser->Selected);
    // The same empty path results from cancelling below, so callers have to look at Selected to
    // tell a cleared category from no choice.
    EXPECT_EQ(chooser->ChosenPath, QString());

    auto cancelled = shown(u"商品类别"_s);
    Button(*cancelled, u"选中(&Z)"_s).click();
    Button(*cancelled, u"取消(&C)"_s).click();
    EXPECT_FALSE(cancelled->Selected);
    EXPECT_EQ(cancelled->ChosenPath, QString());
}

TEST_F(TFcchooseTest, ATreeTooDeepAtALineKeepsTheNodesBeforeIt)
{
    accountSet()->execute(u"update t_blob set f_value=? where f_name=?"_s,
                          {u"甲\r\n\t乙\r\n\t\t\t丙\r\n丁\r\n"_s, u"职员类别"_s});
    auto chooser = shown(u"员工类别"_s);
    // The box names the stored row 职员类别, not the kind 员工类别 the chooser was opened with.
    EXPECT_EQ(prompter_.texts(), QStringList{u"发生类别树“职员类别”第3行的层次跳级错误"_s});
    EXPECT_EQ(TopNames(Tree(*chooser)), QStringList{u"甲"_s});
    Select(*chooser, u"乙"_s);
    Button(*chooser, u"选中(&Z)"_s).click();
    EXPECT_EQ(PathBox(*chooser), u"/甲/乙"_s);
}

class RegisteredChooserTest : public test::ShellFixture
{
protected:
    // Registration runs in the constructor, after the base has built windows_ and before the login
    // in a test body.
    RegisteredChooserTest() { client::RegisterMasterDataWindows(windows_); }
};

// Finds the button by the number in its Tag property and gives null when there is no match. A
// button without the property reads as 0.
QToolButton *ClassChooserButton(client::TFdialog &dialog, int number)
{
    for (QToolButton *button : dialog.findChildren<QToolButton *>())
        if (button->property("Tag").toInt() == number)
            return button;
    return nullptr;
}

// Clicks chooser button `number` once the step has ended, so that the
// chooser comes up as a dialog of its own.
void ClickLater(QDialog &dialog, int number)
{
    // The dialog is the timer's context object, so the click is dropped if the dialog is gone
    // first.
    QTimer::singleShot(0, &dialog, [&dialog, number] {
        ClassChooserButton(dynamic_cast<client::TFdialog &>(dialog), number)->click();
    });
}

TEST_F(RegisteredChooserTest, TheGoodsQueryChoosesItsCategoryInTheTree)
{
    auto main = loggedIn();
    QStringList boxTexts;
    const auto categoryBox = [&boxTexts](QDialog &dialog) {
        boxTexts << dynamic_cast<client::TFdialog &>(dialog).control<QLineEdit>(u"edit4"_s)->text();
    };
    // The steps alternate between the query dialog and the chooser: choose 镜片, look at the box,
    // open the chooser again and cancel it, look at the box once more.
    driver_.then([](QDialog &dialog) { ClickLater(dialog, 3); })
        .then([](QDialog &chooser) {
            auto &tree = *chooser.findChild<QTreeWidget *>(u"TreeView1"_s);
            tree.setCurrentItem(tree.findItems(u"镜片"_s, Qt::MatchExactly).value(0));
            chooser.findChild<QPushButton *>(u"选中(&Z)"_s)->click();
            chooser.findChild<QPushButton *>(u"确定(&O)"_s)->click();
        })
        .then([&](QDialog &dialog) {
            categoryBox(dialog);
            ClickLater(dialog, 3);
        })
        .then([](QDialog &chooser) { chooser.reject(); })
        .then([&](QDialog &dialog) {
            categoryBox(dialog);
            dialog.reject();
        });
    main->ShowDialog(u"商品查询"_s);
    EXPECT_TRUE(driver_.done());
    EXPECT_EQ(driver_.seen().count(u"商品类别选择"_s + kHint), 2);
    EXPECT_EQ(boxTexts, (QStringList{u"/镜片"_s, u"/镜片"_s})) << "a chooser closed without a choice leaves the box";
    EXPECT_TRUE(driver_.unexpected().isEmpty());
}

TEST_F(RegisteredChooserTest, TheCategoryItemEditsTheGoodsTree)
{
    auto main = loggedIn();
    ASSERT_TRUE(main->item(u"N119"_s)->isEnabled());
    // Starts as false, so the check at the end fails if the step never runs.
    bool editable = false;
    driver_.then([&editable](QDialog &chooser) {
        editable = chooser.findChild<QPushButton *>(u"保存类别树(&S)"_s)->isEnabled();
        chooser.reject();
    });
    main->clickItem(u"N119"_s);
    EXPECT_TRUE(driver_.done());
    EXPECT_EQ(driver_.seen().last(), u"商品类别选择"_s + kHint);
    EXPECT_TRUE(editable);
}

} // namespace tfcchoose_test
