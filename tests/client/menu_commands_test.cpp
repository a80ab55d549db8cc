// The main window's menus and buttons: captions, shortcuts and hidden items;
// commands disabled until their windows are there; right names formed from
// captions; and the windows opened with their modes.

#include "client/shell/commands.h"
#include "client/shell/main_commands.h"
#include "client/shell/menu_tree.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QAction>
#include <QToolButton>

using namespace kalvo;

namespace {

const QString kNoRight = QStringLiteral("对不起，您没有此项操作的权限。");

class MenuCommandsTest : public test::ShellFixture
{
protected:
    bool buttonEnabled(client::TFmain &main, const QString &name)
    {
        return main.findChild<QToolButton *>(name)->isEnabled();
    }

    QString caption(const QString &item)
    {
        for (const client::MenuEntry &entry : client::MenuTree())
            if (entry.name == item)
                return entry.caption;
        return {};
    }
};

TEST_F(MenuCommandsTest, CaptionsShortcutsAndHiddenItems)
{
    auto main = loggedIn();
    EXPECT_EQ(main->item(QStringLiteral("N1"))->text(), QStringLiteral("基本信息(&B) "));
    EXPECT_EQ(main->item(QStringLiteral("N150"))->text(), QStringLiteral("帮助      "));
    EXPECT_EQ(main->item(QStringLiteral("N11"))->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(main->item(QStringLiteral("N36"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(main->item(QStringLiteral("N150"))->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(main->item(QStringLiteral("N151"))->shortcut(), QKeySequence(Qt::Key_F2));
    for (const char *hidden : {"N146", "N147", "N162", "N207", "N6", "N183", "N159"})
        EXPECT_FALSE(main->item(QString::fromLatin1(hidden))->isVisible()) << hidden;
    // The pop-up menu comes first in the order the work chooser searches.
    EXPECT_EQ(main->findItemByCaption(QStringLiteral("类别信息"))->objectName(), QStringLiteral("N152"));
    EXPECT_EQ(main->findItemByCaption(QStringLiteral("资产负债表（平衡表）"))->objectName(), QStringLiteral("N78"));
}

TEST_F(MenuCommandsTest, CommandsWaitForTheirWindows)
{
    auto main = loggedIn();
    // Menus whose items all wait (基本信息 and its submenus, 业务查询) do not open.
    for (const char *item : {"N14", "N11", "N78", "N35", "N135", "N213", "N19", "N182", "N37", "N134", "N130", "N1",
                             "N7", "N10", "N28", "N4", "N16"})
        EXPECT_FALSE(main->item(QString::fromLatin1(item))->isEnabled()) << item;
    // 考勤管理 offers 职员签到, and so 辅助功能 opens.
    for (const char *item : {"N151", "N150", "N153", "N158", "N155", "N136", "N154", "N90", "N5", "H1"})
        EXPECT_TRUE(main->item(QString::fromLatin1(item))->isEnabled()) << item;
    for (const char *button : {"SpeedButton1", "SpeedButton14", "OutlookBtn7", "OutlookBtn1", "OutlookBtn5",
                               "OutlookBtn41", "OutlookBtn14", "OutlookBtn34"})
        EXPECT_FALSE(buttonEnabled(*main, QString::fromLatin1(button))) << button;
    EXPECT_TRUE(buttonEnabled(*main, QStringLiteral("SpeedButton8")));
    EXPECT_TRUE(buttonEnabled(*main, QStringLiteral("SpeedButton12")));
    test::SaveScreenshot(*main, QStringLiteral("main-window-navigator.png"));

    fakeWindow(QStringLiteral("TFbaseinfo"));
    fakeWindow(QStringLiteral("TFquery"));
    windows_.addCommand(QStringLiteral("N37"), {{}, {}, [](client::CommandContext &) {}});
    EXPECT_FALSE(loggedIn()->item(QStringLiteral("N78"))->isEnabled()) << "a computed kind waits for its report";
    windows_.addFeature(QStringLiteral("TFquery:资产负债表(平衡表)查询"));
    auto later = loggedIn();
    for (const char *item : {"N14", "N78", "N37", "N1", "N7", "N10", "N4"})
        EXPECT_TRUE(later->item(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_FALSE(later->item(QStringLiteral("N28"))->isEnabled()) << "the opening balances wait for their window";
    for (const char *button : {"OutlookBtn1", "OutlookBtn5", "OutlookBtn41", "SpeedButton9", "SpeedButton10"})
        EXPECT_TRUE(buttonEnabled(*later, QString::fromLatin1(button))) << button;
}

TEST_F(MenuCommandsTest, MenusAndButtonsFollowItemsDisabledLater)
{
    // As the operator's rights may disable an item after the login.
    auto main = loggedIn();
    QAction *signIn = main->item(QStringLiteral("N155"));
    signIn->setEnabled(false);
    EXPECT_FALSE(main->item(QStringLiteral("N154"))->isEnabled());
    EXPECT_FALSE(main->item(QStringLiteral("N90"))->isEnabled()) << "its only usable submenu is gone";
    signIn->setEnabled(true);
    EXPECT_TRUE(main->item(QStringLiteral("N90"))->isEnabled());

    main->item(QStringLiteral("N136"))->setEnabled(false);
    EXPECT_FALSE(buttonEnabled(*main, QStringLiteral("SpeedButton8"))) << "the button that clicks 退出系统";
}

TEST_F(MenuCommandsTest, RightNamesFollowTheCaptions)
{
    struct Case {
        QString item;
        QString right;
    };
    const QList<Case> cases = {
        {QStringLiteral("N8"), QStringLiteral("零售客户录入权限")},
        {QStringLiteral("N13"), QStringLiteral("职员录入权限")},
        {QStringLiteral("N15"), QStringLiteral("会计科目录入权限")},
        {QStringLiteral("N12"), QStringLiteral("分店仓库录入权限")},
        {QStringLiteral("N162"), QStringLiteral("商品录入权限")},
        {QStringLiteral("N121"), QStringLiteral("期初客户消费金额消费积分录入权限")},
        {QStringLiteral("N119"), QString()},
        {QStringLiteral("N100"), QStringLiteral("业务模板管理权限")},
        {QStringLiteral("N99"), QStringLiteral("物价管理权限")},
        {QStringLiteral("N104"), QStringLiteral("进货订货权限")},
        {QStringLiteral("N109"), QStringLiteral("销售订货权限")},
        {QStringLiteral("N144"), QStringLiteral("导出数据给分店")},
        {QStringLiteral("N145"), QString()},
        {QStringLiteral("N117"), QStringLiteral("进货流水帐查询权限")},
        {QStringLiteral("N199"), QStringLiteral("商品销售查询权限")},
        {QStringLiteral("N78"), QStringLiteral("资产负债表（平衡表）查询权限")},
        {QStringLiteral("N92"), QStringLiteral("往来客商销售统计权限")},
        {QStringLiteral("N174"), QStringLiteral("客户销售查询权限")},
        {QStringLiteral("N170"), QStringLiteral("职员销售统计权限")},
        {QStringLiteral("N26"), QString()},
        {QStringLiteral("N161"), QString()},
        {QStringLiteral("N40"), QStringLiteral("借进查询权限")},
        {QStringLiteral("N34"), QStringLiteral("月结存权限")},
        {QStringLiteral("N156"), QStringLiteral("迟到早退查询权限")},
    };
    for (const Case &c : cases) {
        const client::Command &command = client::ShellCommands()[c.item];
        EXPECT_EQ(client::RightName(command.right, caption(c.item)), c.right) << c.item.toStdString();
    }
    for (const auto &[button, right] :
         QList<QPair<QString, QString>>{{QStringLiteral("OutlookBtn7"), QStringLiteral("进货单录入权限")},
                                        {QStringLiteral("OutlookBtn32"), QStringLiteral("提现/存现/转帐单录入权限")},
                                        {QStringLiteral("OutlookBtn14"), QStringLiteral("销售单录入权限")},
                                        {QStringLiteral("OutlookBtn62"), QStringLiteral("销售单录入权限")},
                                        {QStringLiteral("SpeedButton10"), QStringLiteral("物价管理权限")},
                                        {QStringLiteral("SpeedButton7"), QString()}})
        EXPECT_EQ(client::RightName(client::ShellCommands()[button].right, {}), right) << button.toStdString();
}

TEST_F(MenuCommandsTest, CommandsOpenTheirWindowsInTheirModes)
{
    for (const char *window : {"TFbaseinfo", "TFquery", "TFwcheck", "TFcchoose:编辑", "TFworkinfo", "TFcheckinfo"})
        fakeWindow(QString::fromUtf8(window));
    fakeComputedQueries();
    auto main = loggedIn();
    struct Case {
        QString clicked;
        QString window;
        QList<QPair<QString, QString>> fields;
    };
    const QList<Case> cases = {
        {QStringLiteral("N15"),
         QStringLiteral("TFbaseinfo"),
         {{QStringLiteral("BaseKind"), QStringLiteral("科目录入")}}},
        {QStringLiteral("N13"),
         QStringLiteral("TFbaseinfo"),
         {{QStringLiteral("BaseKind"), QStringLiteral("员工录入")}}},
        {QStringLiteral("N152"),
         QStringLiteral("TFcchoose:编辑"),
         {{QStringLiteral("ClassKind"), QStringLiteral("商品类别")}}},
        {QStringLiteral("N78"),
         QStringLiteral("TFquery"),
         {{QStringLiteral("QueryKind"), QStringLiteral("资产负债表(平衡表)查询")}}},
        {QStringLiteral("N199"),
         QStringLiteral("TFquery"),
         {{QStringLiteral("QueryKind"), QStringLiteral("销售日报查询")}}},
        {QStringLiteral("N48"),
         QStringLiteral("TFquery"),
         {{QStringLiteral("QueryKind"), QStringLiteral("应收应付查询")},
          {QStringLiteral("Memo1"), QStringLiteral("应收款 [不等于] 0 [或者] 应付款 [不等于] 0")}}},
        {QStringLiteral("N109"),
         QStringLiteral("TFwcheck"),
         {{QStringLiteral("EntryName"), QStringLiteral("销售订单录入")},
          {QStringLiteral("EntryAction"), QStringLiteral("添加")}}},
        {QStringLiteral("SpeedButton1"),
         QStringLiteral("TFworkinfo"),
         {{QStringLiteral("WorkMode"), QStringLiteral("业务录入")}}},
        {QStringLiteral("SpeedButton7"),
         QStringLiteral("TFworkinfo"),
         {{QStringLiteral("WorkMode"), QStringLiteral("期初建帐")}}},
        {QStringLiteral("OutlookBtn24"),
         QStringLiteral("TFwcheck"),
         {{QStringLiteral("EntryName"), QStringLiteral("拆装/生产单录入")},
          {QStringLiteral("EntryAction"), QStringLiteral("添加")}}},
        {QStringLiteral("OutlookBtn62"),
         QStringLiteral("TFwcheck"),
         {{QStringLiteral("EntryName"), QStringLiteral("批发单录入")},
          {QStringLiteral("EntryAction"), QStringLiteral("添加")}}},
    };
    for (const Case &c : cases) {
        opened_.clear();
        if (auto *button = main->findChild<QToolButton *>(c.clicked))
            button->click();
        else
            main->clickItem(c.clicked);
        ASSERT_EQ(opened_.size(), 1) << c.clicked.toStdString();
        EXPECT_EQ(opened_[0].window, c.window) << c.clicked.toStdString();
        EXPECT_EQ(opened_[0].fields, c.fields) << c.clicked.toStdString();
    }
    EXPECT_TRUE(prompter_.shown().isEmpty());
    // How the main window looks once these windows are there.
    test::SaveScreenshot(*main, QStringLiteral("tfmain_with_windows.png"));
}

TEST_F(MenuCommandsTest, ARefusedRightOpensNothing)
{
    for (const char *window : {"TFbaseinfo", "TFcchoose:编辑", "TFuserinfo", "TFwcheck"})
        fakeWindow(QString::fromUtf8(window));
    addOperator(2, QStringLiteral("张三"), QStringLiteral("pw2"), QStringLiteral("批发"),
                {{QStringLiteral("商品录入权限"), QStringLiteral("true")},
                 {QStringLiteral("销售单录入权限"), QStringLiteral("true")},
                 {QStringLiteral("用户管理权限"), QStringLiteral("true")}});
    auto main = loggedIn(QStringLiteral("张三"), QStringLiteral("pw2"));

    main->clickItem(QStringLiteral("N8"));
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(prompter_.texts(), QStringList{kNoRight});

    // A hidden item runs when clicked from code; the category window needs no right.
    prompter_.clear();
    main->clickItem(QStringLiteral("N162"));
    main->clickItem(QStringLiteral("N152"));
    ASSERT_EQ(opened_.size(), 2);
    EXPECT_EQ(opened_[0].field(u"BaseKind"), QStringLiteral("镜架录入"));
    EXPECT_EQ(opened_[1].window, QStringLiteral("TFcchoose:编辑"));

    // The user list is for the super user only, whatever the rights say.
    opened_.clear();
    main->clickItem(QStringLiteral("N130"));
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(prompter_.texts(), QStringList{QStringLiteral("只有超级用户才有此项操作的权限。")});

    // A wholesale-only operator may not enter retail bills.
    prompter_.clear();
    main->findChild<QToolButton *>(QStringLiteral("OutlookBtn14"))->click();
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(prompter_.texts(), QStringList{QStringLiteral("对不起，您没有零售的权限。")});
    main->findChild<QToolButton *>(QStringLiteral("OutlookBtn62"))->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"EntryName"), QStringLiteral("批发单录入"));
}

TEST(SalesScope, RestrictsEachBillByTheOtherScope)
{
    using client::SalesBill;
    EXPECT_FALSE(client::SalesScopeRefusal(SalesBill::Retail, QStringLiteral("批发")).isEmpty());
    EXPECT_TRUE(client::SalesScopeRefusal(SalesBill::Retail, QStringLiteral("零售")).isEmpty());
    EXPECT_FALSE(client::SalesScopeRefusal(SalesBill::Wholesale, QStringLiteral("零售")).isEmpty());
    EXPECT_TRUE(client::SalesScopeRefusal(SalesBill::Wholesale, QString()).isEmpty());
}

} // namespace
