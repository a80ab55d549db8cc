// The work chooser: the kind picked in "业务选择" comes back; entry checks the
// kind's right and the sales scope; every other choice clicks the main
// window's menu item of its name.

#include "client/shell/shell_windows.h"
#include "client/shell/tfworkinfo.h"
#include "client/shell/work_lists.h"
#include "common/replies.h"
#include "tests/client/key_typing.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace work_chooser_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

using kalvo::reply::kNoRight;

QTabWidget *TabsOf(QWidget *list)
{
    // Climbs the parents because a tab page is not a direct child of its QTabWidget; a stacked
    // widget lies between them. Callers use the result at once, so the list must sit in a tab.
    for (QWidget *w = list; w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            return tabs;
    return nullptr;
}

// Shows the tab of list `name`, gives the list the focus and makes `row` current.
QTableWidget &ShowRow(QWidget &chooser, const QString &name, const QString &row)
{
    auto *list = chooser.findChild<QTableWidget *>(name);
    EXPECT_NE(list, nullptr) << name.toStdString();
    // The tab comes first, since a list on a hidden page cannot take the focus. The list itself
    // must be the page, not a widget inside one.
    TabsOf(list)->setCurrentWidget(list);
    list->setFocus();
    const QList<QTableWidgetItem *> found = list->findItems(row, Qt::MatchExactly);
    // Each name must occur once in its list, or the row picked would be ambiguous.
    EXPECT_EQ(found.size(), 1) << row.toStdString();
    // value(0) gives a null item when nothing was found, so the failed expectation above is
    // reported without an index out of range.
    list->setCurrentItem(found.value(0));
    return *list;
}

void DoubleClick(QTableWidget &list)
{
    // The rectangle is in viewport coordinates, which is why the events go to the viewport and not
    // to the table. The row must have been made current beforehand, as ShowRow does.
    const QPoint at = list.visualItemRect(list.currentItem()).center();
    // The order in which Qt delivers a real double click: the second press arrives as the
    // double-click event, followed by its own release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        // The held buttons describe the state after the event, so a release reports none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent returns after the handlers have run, so callers can check the outcome at once.
        QApplication::sendEvent(list.viewport(), &event);
    }
}

using kalvo::test::PressKey;

class WorkChooserTest : public test::ShellFixture
{
protected:
    WorkChooserTest()
    {
        client::RegisterShellWindows(windows_);
        // The operation guide stays closed at start-up.
        setAccountSetting(u"启动显示"_s, u"操作流程"_s, u"false"_s);
    }

    // Opens the chooser through the registry as a command does; `step` works in it.
    client::WindowResult openChooser(client::TFmain &main, const QString &mode,
                                     std::function<void(client::TFworkinfo &)> step)
    {
        // The step is queued before the window opens, because OpenWindow returns its result only
        // once the dialog has ended. The cast to a reference throws if another dialog comes up.
        driver_.then([step](QDialog &dialog) { step(dynamic_cast<client::TFworkinfo &>(dialog)); });
        return main.OpenWindow({u"TFworkinfo"_s, {{u"WorkMode"_s, mode}}});
    }
};

TEST_F(WorkChooserTest, PickingHandsTheKindBack)
{
    // Picks by double click, by Return and not at all, each in a chooser of its own. The chosen
    // name comes back unchanged, without the 录入 that entry mode appends.
    auto main = loggedIn();
    const client::WindowResult picked = openChooser(*main, u"业务选择"_s, [](client::TFworkinfo &chooser) {
        EXPECT_EQ(chooser.windowTitle(), u"业务选择"_s);
        DoubleClick(ShowRow(chooser, u"StringGrid2"_s, u"提现/存现/转帐单"_s));
    });
    EXPECT_EQ(picked.value(u"ChosenName"_s), u"提现/存现/转帐单"_s);

    const client::WindowResult entered = openChooser(*main, u"业务选择"_s, [](client::TFworkinfo &chooser) {
        PressKey(ShowRow(chooser, u"StringGrid4"_s, u"资金增加单"_s), Qt::Key_Return);
    });
    EXPECT_EQ(entered.value(u"ChosenName"_s), u"资金增加单"_s);

    const client::WindowResult left = openChooser(*main, u"业务选择"_s, [](client::TFworkinfo &chooser) {
        PressKey(*chooser.findChild<QTableWidget *>(u"StringGrid1"_s), Qt::Key_Escape);
    });
    // Leaving with Escape hands back an empty name, which is how a caller tells that nothing was
    // picked.
    EXPECT_TRUE(left.value(u"ChosenName"_s).isEmpty());
    EXPECT_TRUE(driver_.unexpected().isEmpty());
}

TEST_F(WorkChooserTest, EntryChecksTheKindsRightAndTheSalesScope)
{
    // Stands in for the entry window, so an opening is recorded in opened_ with its fields.
    fakeWindow(u"TFwcheck"_s);
    // Holds a right named after 零售单, which is still refused below: that kind is not checked by a
    // right of its own name.
    addOperator(2, u"李四"_s, u"pw2"_s, QString(),
                {{u"零售单录入权限"_s, u"true"_s}, {u"进货单录入权限"_s, u"true"_s}});
    // Holds the sales right 销售单录入权限 and the scope 批发. The right admits the kind 批发单, while 零售单
    // fails on the scope and gets a message different from the one for a missing right.
    addOperator(3, u"张三"_s, u"pw3"_s, u"批发"_s, {{u"销售单录入权限"_s, u"true"_s}});
    struct Case {
        QString user;
        QString password;
        QString kind;
        QString refusal; // empty: the entry window opens
    };
    const QList<Case> cases = {
        {u"李四"_s, u"pw2"_s, u"零售单"_s, kNoRight},
        {u"李四"_s, u"pw2"_s, u"进货单"_s, {}},
        {u"张三"_s, u"pw3"_s, u"零售单"_s, u"对不起，您没有零售的权限。"_s},
        {u"张三"_s, u"pw3"_s, u"批发单"_s, {}},
        {u"张三"_s, u"pw3"_s, u"进货单"_s, kNoRight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.user + u' ' + c.kind).toStdString());
        // Each case logs in anew, since rights and scope belong to the operator.
        auto main = loggedIn(c.user, c.password);
        // Declared after the main window, so it is destroyed first and leaves its parent before
        // the parent would delete it.
        client::TFworkinfo chooser(*main, main.get());
        // The mode is set before show(), as in the other tests that build a chooser directly.
        chooser.WorkMode = u"业务录入"_s;
        chooser.show();
        // Clears what login and opening may have left, so the checks below see the key press
        // alone.
        opened_.clear();
        prompter_.clear();
        PressKey(ShowRow(chooser, u"StringGrid1"_s, c.kind), Qt::Key_Enter);
        EXPECT_TRUE(chooser.isVisible()) << "the chooser stays open for the next choice";
        if (c.refusal.isEmpty()) {
            // ASSERT guards the index below: without an opened window there is no first entry to
            // read.
            ASSERT_EQ(opened_.size(), 1);
            EXPECT_EQ(opened_[0].window, u"TFwcheck"_s);
            // The entry name is the kind plus 录入, so 进货单 opens as 进货单录入.
            EXPECT_EQ(opened_[0].field(u"EntryName"), c.kind + u"录入"_s);
            EXPECT_EQ(opened_[0].field(u"EntryAction"), u"添加"_s);
            EXPECT_TRUE(prompter_.texts().isEmpty());
        } else {
            // A refusal must both show its one message and open nothing.
            EXPECT_TRUE(opened_.isEmpty());
            EXPECT_EQ(prompter_.texts(), QStringList{c.refusal});
        }
    }
}

TEST_F(WorkChooserTest, QueriesClickTheirMenuItemsWhileAListHasTheFocus)
{
    fakeWindow(u"TFquery"_s);
    auto main = loggedIn();
    openChooser(*main, u"业务查询"_s, [this](client::TFworkinfo &chooser) {
        EXPECT_EQ(chooser.windowTitle(), u"业务查询"_s);
        test::SaveScreenshot(chooser, u"tfworkinfo_queries.png"_s);
        // "现金银行查询" runs the item "现金银行", whose caption differs.
        ShowRow(chooser, u"StringGrid19"_s, u"现金银行查询"_s);
        // click() does not move the focus, so the list keeps it and its current row is the one
        // that runs. The next query calls the handler directly and has to behave the same.
        chooser.findChild<QToolButton *>(u"SpeedButton2"_s)->click();
        ShowRow(chooser, u"StringGrid7"_s, u"进货流水帐"_s);
        chooser.SpeedButton2Click();
        // Without a list in focus (a tab caption has it), nothing runs.
        QTableWidget &stock = ShowRow(chooser, u"StringGrid9"_s, u"库存查询"_s);
        // The row 库存查询 stays current, but the focus is gone from the list, and it is the focus
        // that decides.
        TabsOf(&stock)->tabBar()->setFocus();
        chooser.SpeedButton2Click();
        EXPECT_TRUE(chooser.isVisible());
        chooser.findChild<QToolButton *>(u"SpeedButton3"_s)->click();
    });
    // Three attempts, two windows: the one made with the focus on the tab bar left no trace.
    ASSERT_EQ(opened_.size(), 2);
    EXPECT_EQ(opened_[0].field(u"QueryKind"), u"现金银行查询"_s);
    // The kind passed on can differ from the name in the list: 进货流水帐 becomes 进货流水帐查询, while 现金银行查询
    // stays as it is.
    EXPECT_EQ(opened_[1].field(u"QueryKind"), u"进货流水帐查询"_s);
}

TEST_F(WorkChooserTest, MasterDataAndOpeningBalancesClickTheFirstItemOfTheirName)
{
    // The part after the colon belongs to the window name, so this is a different window from a
    // plain TFcchoose.
    fakeWindow(u"TFcchoose:编辑"_s);
    fakeWindow(u"TFbegininfo"_s);
    auto main = loggedIn();
    client::TFworkinfo chooser(*main, main.get());
    chooser.WorkMode = u"基本信息录入"_s;
    chooser.show();
    test::SaveScreenshot(chooser, u"tfworkinfo_base_information.png"_s);
    DoubleClick(ShowRow(chooser, u"StringGrid18"_s, u"类别信息"_s));
    // The master-data list is not there: its item is disabled and nothing runs.
    DoubleClick(ShowRow(chooser, u"StringGrid18"_s, u"零售客户信息"_s));
    // Two double clicks but one opening, as the second hit the disabled item.
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].window, u"TFcchoose:编辑"_s);

    // A second chooser on the same main window. opened_ is not cleared in between, so its opening
    // is found at index 1.
    client::TFworkinfo opening(*main, main.get());
    opening.WorkMode = u"期初建帐"_s;
    opening.show();
    EXPECT_EQ(opening.windowTitle(), u"期初建帐"_s);
    PressKey(ShowRow(opening, u"StringGrid13"_s, u"期初客户消费金额消费积分"_s), Qt::Key_Return);
    ASSERT_EQ(opened_.size(), 2);
    // The list name and the opening kind differ here as well: the name ends in 消费积分, the kind in
    // 录入.
    EXPECT_EQ(opened_[1].field(u"OpeningKind"), u"期初客户消费金额录入"_s);
    EXPECT_TRUE(opening.isVisible());
    // The disabled item stays silent too; it brings up no message.
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

// Captions are the interface between the chooser and the menus: each name
// finds the item it runs.
TEST_F(WorkChooserTest, EveryNameFindsItsMenuItem)
{
    // Object names of the menu items, matched to the names of each list by position. Adding or
    // moving a name in the work lists means changing the same place here.
    const QHash<QString, QStringList> items = {
        {u"StringGrid7"_s, {"N73", "N117"}},
        {u"StringGrid8"_s, {"N199", "N201", "N178", "N20", "N55", "N54", "N56", "N116", "N57", "N58", "N127"}},
        {u"StringGrid9"_s, {"N72", "N98", "N96", "N97", "N95"}},
        {u"StringGrid10"_s, {"N49", "N50", "N40", "N41", "N42", "N43", "N44", "N45"}},
        {u"StringGrid11"_s,
         {"N48", "N202", "N174", "N198", "N184", "N161", "N204", "N120", "N124", "N122", "N123", "N92", "N93"}},
        {u"StringGrid12"_s, {"N60", "N91", "N170", "N61"}},
        {u"StringGrid19"_s, {"N47", "N51", "N52", "N53", "N94"}},
        {u"StringGrid20"_s, {"N24", "N25", "N27", "N26", "N22", "N23", "N46", "N59"}},
        {u"StringGrid21"_s, {"N75", "N74", "N77", "N78", "N79"}},
        // 类别信息, 服务项目信息 and 全部商品信息 are found in the goods pop-up menu first.
        {u"StringGrid18"_s,
         {"N8", "N9", "N14", "N152", "N179", "N168", "N12", "N13", "N81", "N82", "N83", "N84", "N15"}},
        {u"StringGrid13"_s, {"N29", "N30", "N3", "N86", "N87", "N33", "N32", "N121"}},
    };
    auto main = loggedIn();
    // The three pages whose names run menu items; the document kinds are left out, as they open
    // the entry window or are handed back.
    for (int page : {client::kQueriesPage, client::kBaseInfoPage, client::kOpeningPage})
        for (const client::WorkList &list : client::WorkPages()[page].lists) {
            // A list missing from the table gives no expected items, so the size check fails for
            // it unless the list is empty.
            const QStringList expected = items.value(list.grid);
            // Stops the test before expected[i] could run past the end.
            ASSERT_EQ(list.names.size(), expected.size()) << list.grid.toStdString();
            for (qsizetype i = 0; i < list.names.size(); ++i) {
                const QString &name = list.names[i];
                const QAction *found = main->findItemByCaption(name);
                const QString query = client::QueryItem(name);
                // The query table goes before the caption search, for names whose item has another
                // caption. If neither finds anything the text is empty and the comparison fails
                // with the name shown.
                const QString item = !query.isEmpty() ? query : found ? found->objectName() : QString();
                EXPECT_EQ(item, expected[i]) << name.toStdString();
            }
        }
}

TEST_F(WorkChooserTest, EntryModeShowsTheDocumentKinds)
{
    auto main = loggedIn();
    client::TFworkinfo chooser(*main, main.get());
    chooser.WorkMode = u"业务录入"_s;
    chooser.show();
    const auto *first = chooser.findChild<QTableWidget *>(u"StringGrid1"_s);
    EXPECT_EQ(chooser.windowTitle(), u"业务录入"_s);
    EXPECT_EQ(first->horizontalHeaderItem(0)->text(), u"单据名称"_s);
    // With a current row from the start, Enter has something to act on without a click.
    EXPECT_EQ(first->currentRow(), 0) << "the first name is current";
    // hasFocus() holds only in the active window, which an offscreen run may not have;
    // focusWidget() names the widget that would get the focus there.
    EXPECT_TRUE(first->hasFocus() || chooser.focusWidget() == first);
    test::SaveScreenshot(chooser, u"tfworkinfo_entry.png"_s);
}

} // namespace work_chooser_test
