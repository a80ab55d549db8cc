// The work chooser: the kind picked in "业务选择" comes back; entry checks the
// kind's right and the sales scope; every other choice clicks the main
// window's menu item of its name.

#include "client/shell/shell_windows.h"
#include "client/shell/tfworkinfo.h"
#include "client/shell/work_lists.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace kalvo;

namespace {

const QString kNoRight = QStringLiteral("对不起，您没有此项操作的权限。");

QTabWidget *TabsOf(QWidget *list)
{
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
    TabsOf(list)->setCurrentWidget(list);
    list->setFocus();
    const QList<QTableWidgetItem *> found = list->findItems(row, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << row.toStdString();
    list->setCurrentItem(found.value(0));
    return *list;
}

void DoubleClick(QTableWidget &list)
{
    const QPoint at = list.visualItemRect(list.currentItem()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
    }
}

void PressKey(QWidget &widget, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class WorkChooserTest : public test::ShellFixture
{
protected:
    WorkChooserTest()
    {
        client::RegisterShellWindows(windows_);
        // The operation guide stays closed at start-up.
        setAccountSetting(QStringLiteral("启动显示"), QStringLiteral("操作流程"), QStringLiteral("false"));
    }

    // Opens the chooser through the registry as a command does; `step` works in it.
    client::WindowResult openChooser(client::TFmain &main, const QString &mode,
                                      std::function<void(client::TFworkinfo &)> step)
    {
        driver_.then([step](QDialog &dialog) { step(dynamic_cast<client::TFworkinfo &>(dialog)); });
        return main.OpenWindow({QStringLiteral("TFworkinfo"), {{QStringLiteral("WorkMode"), mode}}});
    }
};

TEST_F(WorkChooserTest, PickingHandsTheKindBack)
{
    auto main = loggedIn();
    const client::WindowResult picked = openChooser(*main, QStringLiteral("业务选择"), [](client::TFworkinfo &chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("业务选择"));
        DoubleClick(ShowRow(chooser, QStringLiteral("StringGrid2"), QStringLiteral("提现/存现/转帐单")));
    });
    EXPECT_EQ(picked.value(QStringLiteral("ChosenName")), QStringLiteral("提现/存现/转帐单"));

    const client::WindowResult entered = openChooser(*main, QStringLiteral("业务选择"), [](client::TFworkinfo &chooser) {
        PressKey(ShowRow(chooser, QStringLiteral("StringGrid4"), QStringLiteral("资金增加单")), Qt::Key_Return);
    });
    EXPECT_EQ(entered.value(QStringLiteral("ChosenName")), QStringLiteral("资金增加单"));

    const client::WindowResult left = openChooser(*main, QStringLiteral("业务选择"), [](client::TFworkinfo &chooser) {
        PressKey(*chooser.findChild<QTableWidget *>(QStringLiteral("StringGrid1")), Qt::Key_Escape);
    });
    EXPECT_TRUE(left.value(QStringLiteral("ChosenName")).isEmpty());
    EXPECT_TRUE(driver_.unexpected().isEmpty());
}

TEST_F(WorkChooserTest, EntryChecksTheKindsRightAndTheSalesScope)
{
    fakeWindow(QStringLiteral("TFwcheck"));
    addOperator(2, QStringLiteral("李四"), QStringLiteral("pw2"), QString(),
                {{QStringLiteral("零售单录入权限"), QStringLiteral("true")},
                 {QStringLiteral("进货单录入权限"), QStringLiteral("true")}});
    addOperator(3, QStringLiteral("张三"), QStringLiteral("pw3"), QStringLiteral("批发"),
                {{QStringLiteral("销售单录入权限"), QStringLiteral("true")}});
    struct Case {
        QString user;
        QString password;
        QString kind;
        QString refusal; // empty: the entry window opens
    };
    const QList<Case> cases = {
        {QStringLiteral("李四"), QStringLiteral("pw2"), QStringLiteral("零售单"), kNoRight},
        {QStringLiteral("李四"), QStringLiteral("pw2"), QStringLiteral("进货单"), {}},
        {QStringLiteral("张三"), QStringLiteral("pw3"), QStringLiteral("零售单"),
         QStringLiteral("对不起，您没有零售的权限。")},
        {QStringLiteral("张三"), QStringLiteral("pw3"), QStringLiteral("批发单"), {}},
        {QStringLiteral("张三"), QStringLiteral("pw3"), QStringLiteral("进货单"), kNoRight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.user + u' ' + c.kind).toStdString());
        auto main = loggedIn(c.user, c.password);
        client::TFworkinfo chooser(*main, main.get());
        chooser.WorkMode = QStringLiteral("业务录入");
        chooser.show();
        opened_.clear();
        prompter_.clear();
        PressKey(ShowRow(chooser, QStringLiteral("StringGrid1"), c.kind), Qt::Key_Enter);
        EXPECT_TRUE(chooser.isVisible()) << "the chooser stays open for the next choice";
        if (c.refusal.isEmpty()) {
            ASSERT_EQ(opened_.size(), 1);
            EXPECT_EQ(opened_[0].window, QStringLiteral("TFwcheck"));
            EXPECT_EQ(opened_[0].field(u"EntryName"), c.kind + QStringLiteral("录入"));
            EXPECT_EQ(opened_[0].field(u"EntryAction"), QStringLiteral("添加"));
            EXPECT_TRUE(prompter_.texts().isEmpty());
        } else {
            EXPECT_TRUE(opened_.isEmpty());
            EXPECT_EQ(prompter_.texts(), QStringList{c.refusal});
        }
    }
}

TEST_F(WorkChooserTest, QueriesClickTheirMenuItemsWhileAListHasTheFocus)
{
    fakeWindow(QStringLiteral("TFquery"));
    auto main = loggedIn();
    openChooser(*main, QStringLiteral("业务查询"), [this](client::TFworkinfo &chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("业务查询"));
        test::SaveScreenshot(chooser, QStringLiteral("tfworkinfo_queries.png"));
        // "现金银行查询" runs the item "现金银行", whose caption differs.
        ShowRow(chooser, QStringLiteral("StringGrid19"), QStringLiteral("现金银行查询"));
        chooser.findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
        ShowRow(chooser, QStringLiteral("StringGrid7"), QStringLiteral("进货流水帐"));
        chooser.SpeedButton2Click();
        // Without a list in focus (a tab caption has it), nothing runs.
        QTableWidget &stock = ShowRow(chooser, QStringLiteral("StringGrid9"), QStringLiteral("库存查询"));
        TabsOf(&stock)->tabBar()->setFocus();
        chooser.SpeedButton2Click();
        EXPECT_TRUE(chooser.isVisible());
        chooser.findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click();
    });
    ASSERT_EQ(opened_.size(), 2);
    EXPECT_EQ(opened_[0].field(u"QueryKind"), QStringLiteral("现金银行查询"));
    EXPECT_EQ(opened_[1].field(u"QueryKind"), QStringLiteral("进货流水帐查询"));
}

TEST_F(WorkChooserTest, MasterDataAndOpeningBalancesClickTheFirstItemOfTheirName)
{
    fakeWindow(QStringLiteral("TFcchoose:编辑"));
    fakeWindow(QStringLiteral("TFbegininfo"));
    auto main = loggedIn();
    client::TFworkinfo chooser(*main, main.get());
    chooser.WorkMode = QStringLiteral("基本信息录入");
    chooser.show();
    test::SaveScreenshot(chooser, QStringLiteral("tfworkinfo_base_information.png"));
    DoubleClick(ShowRow(chooser, QStringLiteral("StringGrid18"), QStringLiteral("类别信息")));
    // The master-data list is not there: its item is disabled and nothing runs.
    DoubleClick(ShowRow(chooser, QStringLiteral("StringGrid18"), QStringLiteral("零售客户信息")));
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].window, QStringLiteral("TFcchoose:编辑"));

    client::TFworkinfo opening(*main, main.get());
    opening.WorkMode = QStringLiteral("期初建帐");
    opening.show();
    EXPECT_EQ(opening.windowTitle(), QStringLiteral("期初建帐"));
    PressKey(ShowRow(opening, QStringLiteral("StringGrid13"), QStringLiteral("期初客户消费金额消费积分")),
             Qt::Key_Return);
    ASSERT_EQ(opened_.size(), 2);
    EXPECT_EQ(opened_[1].field(u"OpeningKind"), QStringLiteral("期初客户消费金额录入"));
    EXPECT_TRUE(opening.isVisible());
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

// Captions are the interface between the chooser and the menus: each name
// finds the item it runs.
TEST_F(WorkChooserTest, EveryNameFindsItsMenuItem)
{
    const QHash<QString, QStringList> items = {
        {QStringLiteral("StringGrid7"), {"N73", "N117"}},
        {QStringLiteral("StringGrid8"),
         {"N199", "N201", "N178", "N20", "N55", "N54", "N56", "N116", "N57", "N58", "N127"}},
        {QStringLiteral("StringGrid9"), {"N72", "N98", "N96", "N97", "N95"}},
        {QStringLiteral("StringGrid10"), {"N49", "N50", "N40", "N41", "N42", "N43", "N44", "N45"}},
        {QStringLiteral("StringGrid11"),
         {"N48", "N202", "N174", "N198", "N184", "N161", "N204", "N120", "N124", "N122", "N123", "N92", "N93"}},
        {QStringLiteral("StringGrid12"), {"N60", "N91", "N170", "N61"}},
        {QStringLiteral("StringGrid19"), {"N47", "N51", "N52", "N53", "N94"}},
        {QStringLiteral("StringGrid20"), {"N24", "N25", "N27", "N26", "N22", "N23", "N46", "N59"}},
        {QStringLiteral("StringGrid21"), {"N75", "N74", "N77", "N78", "N79"}},
        // 类别信息, 服务项目信息 and 全部商品信息 are found in the goods pop-up menu first.
        {QStringLiteral("StringGrid18"),
         {"N8", "N9", "N14", "N152", "N179", "N168", "N12", "N13", "N81", "N82", "N83", "N84", "N15"}},
        {QStringLiteral("StringGrid13"), {"N29", "N30", "N3", "N86", "N87", "N33", "N32", "N121"}},
    };
    auto main = loggedIn();
    for (int page : {client::kQueriesPage, client::kBaseInfoPage, client::kOpeningPage})
        for (const client::WorkList &list : client::WorkPages()[page].lists) {
            const QStringList expected = items.value(list.grid);
            ASSERT_EQ(list.names.size(), expected.size()) << list.grid.toStdString();
            for (qsizetype i = 0; i < list.names.size(); ++i) {
                const QString &name = list.names[i];
                const QAction *found = main->findItemByCaption(name);
                const QString query = client::QueryItem(name);
                const QString item = !query.isEmpty() ? query : found ? found->objectName() : QString();
                EXPECT_EQ(item, expected[i]) << name.toStdString();
            }
        }
}

TEST_F(WorkChooserTest, EntryModeShowsTheDocumentKinds)
{
    auto main = loggedIn();
    client::TFworkinfo chooser(*main, main.get());
    chooser.WorkMode = QStringLiteral("业务录入");
    chooser.show();
    const auto *first = chooser.findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("业务录入"));
    EXPECT_EQ(first->horizontalHeaderItem(0)->text(), QStringLiteral("单据名称"));
    EXPECT_EQ(first->currentRow(), 0) << "the first name is current";
    EXPECT_TRUE(first->hasFocus() || chooser.focusWidget() == first);
    test::SaveScreenshot(chooser, QStringLiteral("tfworkinfo_entry.png"));
}

} // namespace
