// The main window's menus and buttons: captions, shortcuts and hidden items;
// commands disabled until their windows are there; right names formed from
// captions; and the windows opened with their modes.

#include "client/shell/commands.h"
#include "client/shell/main_commands.h"
#include "client/shell/menu_tree.h"
#include "common/replies.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QAction>
#include <QToolButton>

namespace menu_commands_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

using kalvo::reply::kNoRight;

// Adds two lookups to ShellFixture, which supplies the login, the fake windows and the records
// that the tests read: opened_ for windows, prompter_ for messages.
class MenuCommandsTest : public test::ShellFixture
{
protected:
    // The result of the lookup is used at once, so name must be the object name of a QToolButton
    // that main really has.
    bool buttonEnabled(client::TFmain &main, const QString &name)
    {
        return main.findChild<QToolButton *>(name)->isEnabled();
    }

    // Searches the menu table itself, so right names can be checked without building a main
    // window. A name that the table lacks gives an empty caption.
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
    // The blanks at the end belong to the expected text, as the whole caption is compared: one
    // after 基本信息(&B), six after 帮助.
    EXPECT_EQ(main->item(u"N1"_s)->text(), u"基本信息(&B) "_s);
    EXPECT_EQ(main->item(u"N150"_s)->text(), u"帮助      "_s);
    EXPECT_EQ(main->item(u"N11"_s)->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(main->item(u"N36"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(main->item(u"N150"_s)->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(main->item(u"N151"_s)->shortcut(), QKeySequence(Qt::Key_F2));
    // Hidden items still exist under their names and can be looked up; ARefusedRightOpensNothing
    // clicks N162 from code.
    for (const char *hidden : {"N146", "N147", "N162", "N207", "N6", "N183", "N159"})
        EXPECT_FALSE(main->item(QString::fromLatin1(hidden))->isVisible()) << hidden;
    // The pop-up menu comes first in the order the work chooser searches.
    EXPECT_EQ(main->findItemByCaption(u"类别信息"_s)->objectName(), u"N152"_s);
    // This caption has full-width brackets, whereas the query kind that N78 opens is written with
    // ASCII ones. The two texts must not be swapped.
    EXPECT_EQ(main->findItemByCaption(u"资产负债表（平衡表）"_s)->objectName(), u"N78"_s);
}

TEST_F(MenuCommandsTest, CommandsWaitForTheirWindows)
{
    // Built before the test fakes any window, so the commands that depend on one are still
    // disabled here.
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
    // SpeedButton8 clicks 退出系统, which waits for no window.
    EXPECT_TRUE(buttonEnabled(*main, u"SpeedButton8"_s));
    EXPECT_TRUE(buttonEnabled(*main, u"SpeedButton12"_s));
    test::SaveScreenshot(*main, u"main-window-navigator.png"_s);

    fakeWindow(u"TFbaseinfo"_s);
    fakeWindow(u"TFquery"_s);
    // N37 was disabled above and is expected enabled below, once a command stands under its name,
    // even one that does nothing.
    windows_.addCommand(u"N37"_s, {{}, {}, [](client::CommandContext &) {}});
    // TFquery is there by now, yet N78 stays disabled: for a computed kind the window alone is not
    // enough.
    EXPECT_FALSE(loggedIn()->item(u"N78"_s)->isEnabled()) << "a computed kind waits for its report";
    // The key joins the window's name and the query kind with a colon. The kind is spelt as in
    // QueryKind, with ASCII brackets.
    windows_.addFeature(u"TFquery:资产负债表(平衡表)查询"_s);
    // Windows and commands added meanwhile are checked on a new main window; the first one is not
    // asked again.
    auto later = loggedIn();
    for (const char *item : {"N14", "N78", "N37", "N1", "N7", "N10", "N4"})
        EXPECT_TRUE(later->item(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_FALSE(later->item(u"N28"_s)->isEnabled()) << "the opening balances wait for their window";
    for (const char *button : {"OutlookBtn1", "OutlookBtn5", "OutlookBtn41", "SpeedButton9", "SpeedButton10"})
        EXPECT_TRUE(buttonEnabled(*later, QString::fromLatin1(button))) << button;
}

TEST_F(MenuCommandsTest, MenusAndButtonsFollowItemsDisabledLater)
{
    // As the operator's rights may disable an item after the login.
    auto main = loggedIn();
    // The action is changed directly and nothing is refreshed by hand, so the main window itself
    // has to notice. The change must climb two levels, from N155 to N154 and on to N90.
    QAction *signIn = main->item(u"N155"_s);
    signIn->setEnabled(false);
    EXPECT_FALSE(main->item(u"N154"_s)->isEnabled());
    EXPECT_FALSE(main->item(u"N90"_s)->isEnabled()) << "its only usable submenu is gone";
    // Enabling the item again must bring its menus back, so their state has to follow the items in
    // both directions.
    signIn->setEnabled(true);
    EXPECT_TRUE(main->item(u"N90"_s)->isEnabled());

    main->item(u"N136"_s)->setEnabled(false);
    EXPECT_FALSE(buttonEnabled(*main, u"SpeedButton8"_s)) << "the button that clicks 退出系统";
}

TEST_F(MenuCommandsTest, RightNamesFollowTheCaptions)
{
    // An empty right means that RightName forms no name for the item.
    struct Case {
        QString item;
        QString right;
    };
    // A name is often the caption with a suffix: N78 has the caption 资产负债表（平衡表） and needs
    // 资产负债表（平衡表）查询权限, full-width brackets included. Others differ, such as N144, whose right does
    // not end in 权限.
    const QList<Case> cases = {
        {u"N8"_s, u"零售客户录入权限"_s},
        {u"N13"_s, u"职员录入权限"_s},
        {u"N15"_s, u"会计科目录入权限"_s},
        {u"N12"_s, u"分店仓库录入权限"_s},
        {u"N162"_s, u"商品录入权限"_s},
        {u"N121"_s, u"期初客户消费金额消费积分录入权限"_s},
        {u"N119"_s, QString()},
        {u"N100"_s, u"业务模板管理权限"_s},
        {u"N99"_s, u"物价管理权限"_s},
        {u"N104"_s, u"进货订货权限"_s},
        {u"N109"_s, u"销售订货权限"_s},
        {u"N144"_s, u"导出数据给分店"_s},
        {u"N145"_s, QString()},
        {u"N117"_s, u"进货流水帐查询权限"_s},
        {u"N199"_s, u"商品销售查询权限"_s},
        {u"N78"_s, u"资产负债表（平衡表）查询权限"_s},
        {u"N92"_s, u"往来客商销售统计权限"_s},
        {u"N174"_s, u"客户销售查询权限"_s},
        {u"N170"_s, u"职员销售统计权限"_s},
        {u"N26"_s, QString()},
        {u"N161"_s, QString()},
        {u"N40"_s, u"借进查询权限"_s},
        {u"N34"_s, u"月结存权限"_s},
        {u"N156"_s, u"迟到早退查询权限"_s},
    };
    for (const Case &c : cases) {
        const client::Command &command = client::ShellCommands()[c.item];
        EXPECT_EQ(client::RightName(command.right, caption(c.item)), c.right) << c.item.toStdString();
    }
    // The buttons are given an empty caption, so the name has to come from the command alone.
    // OutlookBtn14 and OutlookBtn62 share one right; what separates them is the operator's sales
    // scope, tested in ARefusedRightOpensNothing.
    for (const auto &[button, right] :
         QList<QPair<QString, QString>>{{u"OutlookBtn7"_s, u"进货单录入权限"_s},
                                        {u"OutlookBtn32"_s, u"提现/存现/转帐单录入权限"_s},
                                        {u"OutlookBtn14"_s, u"销售单录入权限"_s},
                                        {u"OutlookBtn62"_s, u"销售单录入权限"_s},
                                        {u"SpeedButton10"_s, u"物价管理权限"_s},
                                        {u"SpeedButton7"_s, QString()}})
        EXPECT_EQ(client::RightName(client::ShellCommands()[button].right, {}), right) << button.toStdString();
}

TEST_F(MenuCommandsTest, CommandsOpenTheirWindowsInTheirModes)
{
    // The windows are faked before the login, so that the main window finds their commands usable.
    // fromUtf8 is needed because one name contains Chinese text.
    for (const char *window : {"TFbaseinfo", "TFquery", "TFwcheck", "TFcchoose:编辑", "TFworkinfo", "TFcheckinfo"})
        fakeWindow(QString::fromUtf8(window));
    fakeComputedQueries();
    auto main = loggedIn();
    // The fields are compared as a list, so they must match in number, order and value.
    struct Case {
        QString clicked;
        QString window;
        QList<QPair<QString, QString>> fields;
    };
    // The kinds are fixed texts and need not resemble the right names: N13 asks for the right
    // 职员录入权限 but opens the kind 员工录入. N48 also hands over a ready condition, which keeps rows
    // where either the receivable or the payable is not 0.
    const QList<Case> cases = {
        {u"N15"_s, u"TFbaseinfo"_s, {{u"BaseKind"_s, u"科目录入"_s}}},
        {u"N13"_s, u"TFbaseinfo"_s, {{u"BaseKind"_s, u"员工录入"_s}}},
        {u"N152"_s, u"TFcchoose:编辑"_s, {{u"ClassKind"_s, u"商品类别"_s}}},
        {u"N78"_s, u"TFquery"_s, {{u"QueryKind"_s, u"资产负债表(平衡表)查询"_s}}},
        {u"N199"_s, u"TFquery"_s, {{u"QueryKind"_s, u"销售日报查询"_s}}},
        {u"N48"_s,
         u"TFquery"_s,
         {{u"QueryKind"_s, u"应收应付查询"_s}, {u"Memo1"_s, u"应收款 [不等于] 0 [或者] 应付款 [不等于] 0"_s}}},
        {u"N109"_s, u"TFwcheck"_s, {{u"EntryName"_s, u"销售订单录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
        {u"SpeedButton1"_s, u"TFworkinfo"_s, {{u"WorkMode"_s, u"业务录入"_s}}},
        {u"SpeedButton7"_s, u"TFworkinfo"_s, {{u"WorkMode"_s, u"期初建帐"_s}}},
        {u"OutlookBtn24"_s, u"TFwcheck"_s, {{u"EntryName"_s, u"拆装/生产单录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
        {u"OutlookBtn62"_s, u"TFwcheck"_s, {{u"EntryName"_s, u"批发单录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
    };
    for (const Case &c : cases) {
        // Emptied for each case, so that the count below covers one click.
        opened_.clear();
        // The name is tried as a tool button first and otherwise taken as a menu item, so one
        // table serves both.
        if (auto *button = main->findChild<QToolButton *>(c.clicked))
            button->click();
        else
            main->clickItem(c.clicked);
        // Stops the test when nothing opened, since the next lines read element 0. Qt ignores
        // click() on a disabled button, so a command still waiting for its window would also end
        // here.
        ASSERT_EQ(opened_.size(), 1) << c.clicked.toStdString();
        EXPECT_EQ(opened_[0].window, c.window) << c.clicked.toStdString();
        EXPECT_EQ(opened_[0].fields, c.fields) << c.clicked.toStdString();
    }
    EXPECT_TRUE(prompter_.shown().isEmpty());
    // How the main window looks once these windows are there.
    test::SaveScreenshot(*main, u"tfmain_with_windows.png"_s);
}

TEST_F(MenuCommandsTest, ARefusedRightOpensNothing)
{
    for (const char *window : {"TFbaseinfo", "TFcchoose:编辑", "TFuserinfo", "TFwcheck"})
        fakeWindow(QString::fromUtf8(window));
    // The operator's sales scope is 批发. The rights leave out 零售客户录入权限, which N8 needs, but include
    // those for goods, sales bills and user management, so that later refusals must have another
    // cause.
    addOperator(2, u"张三"_s, u"pw2"_s, u"批发"_s,
                {{u"商品录入权限"_s, u"true"_s}, {u"销售单录入权限"_s, u"true"_s}, {u"用户管理权限"_s, u"true"_s}});
    auto main = loggedIn(u"张三"_s, u"pw2"_s);

    main->clickItem(u"N8"_s);
    EXPECT_TRUE(opened_.isEmpty());
    // Comparing the whole list also proves that the refusal is reported once.
    EXPECT_EQ(prompter_.texts(), QStringList{kNoRight});

    // A hidden item runs when clicked from code; the category window needs no right.
    prompter_.clear();
    main->clickItem(u"N162"_s);
    main->clickItem(u"N152"_s);
    // Both clicks are recorded in the order they were made: N162 at 0, N152 at 1.
    ASSERT_EQ(opened_.size(), 2);
    EXPECT_EQ(opened_[0].field(u"BaseKind"), u"镜架录入"_s);
    EXPECT_EQ(opened_[1].window, u"TFcchoose:编辑"_s);

    // The user list is for the super user only, whatever the rights say.
    opened_.clear();
    main->clickItem(u"N130"_s);
    EXPECT_TRUE(opened_.isEmpty());
    // 用户管理权限 was granted above, so this message cannot stem from a missing right.
    EXPECT_EQ(prompter_.texts(), QStringList{u"只有超级用户才有此项操作的权限。"_s});

    // A wholesale-only operator may not enter retail bills.
    prompter_.clear();
    // OutlookBtn14 and OutlookBtn62 both need 销售单录入权限, which the operator has. The scope alone
    // therefore refuses the first and lets the second through.
    main->findChild<QToolButton *>(u"OutlookBtn14"_s)->click();
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(prompter_.texts(), QStringList{u"对不起，您没有零售的权限。"_s});
    main->findChild<QToolButton *>(u"OutlookBtn62"_s)->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"EntryName"), u"批发单录入"_s);
}

// The answer is the text of the refusal, and an empty text means that the bill is allowed.
TEST(SalesScope, RestrictsEachBillByTheOtherScope)
{
    using client::SalesBill;
    EXPECT_FALSE(client::SalesScopeRefusal(SalesBill::Retail, u"批发"_s).isEmpty());
    EXPECT_TRUE(client::SalesScopeRefusal(SalesBill::Retail, u"零售"_s).isEmpty());
    EXPECT_FALSE(client::SalesScopeRefusal(SalesBill::Wholesale, u"零售"_s).isEmpty());
    // An operator without a scope is not held back from wholesale bills.
    EXPECT_TRUE(client::SalesScopeRefusal(SalesBill::Wholesale, QString()).isEmpty());
}

} // namespace menu_commands_test
