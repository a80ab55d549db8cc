// The commands of the menus "业务录入" and "业务查询" and of the reminder,
// order and card commands: every item with its right and the window it opens
// in its mode, through a recording opener.

#include "client/query/query_kinds.h"
#include "client/shell/commands.h"
#include "client/shell/menu_tree.h"
#include "client/shell/order_and_card_commands.h"
#include "client/shell/pay_entry.h"
#include "client/shell/session_modes.h"
#include "client/shell/tfdialog.h"
#include "client/shell/work_lists.h"
#include "tests/client/shell_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

namespace entry_and_query_commands_test {

using namespace kalvo;

using Fields = QList<QPair<QString, QString>>;

// What one menu item must do. The fields are compared as a list, so their order counts as well as
// their values.
struct CommandCase {
    QString item;
    QString right; // empty: none
    QString window;
    Fields fields;
};

// The real windows are replaced by fakes: a click on a command leaves its request in opened_, with
// the window's name and its fields, and nothing is shown. The tests put the item, its right and
// the expected request into tables and run them through expectCases, then look the rights up in
// the account set. Dialogs that a command asks first are answered by steps queued in driver_.
class EntryAndQueryCommandsTest : public test::ShellFixture
{
protected:
    // Looks the caption up in the menu tree, as the names of many rights are built from it. An
    // unknown item gives an empty text.
    QString caption(const QString &item)
    {
        for (const client::MenuEntry &entry : client::MenuTree())
            if (entry.name == item)
                return entry.caption;
        return {};
    }

    // Clicks the items one after another in the same main window. A missing request ends the
    // helper, since there would be nothing to compare; the calling test goes on.
    void expectCases(client::TFmain &main, const QList<CommandCase> &cases)
    {
        for (const CommandCase &c : cases) {
            const client::Command &command = client::ShellCommands()[c.item];
            // The right is worked out from the command and the caption together, so a changed
            // caption can change the right an item asks for.
            EXPECT_EQ(client::RightName(command.right, caption(c.item)), c.right) << c.item.toStdString();
            opened_.clear();
            main.clickItem(c.item);
            ASSERT_FALSE(opened_.isEmpty()) << c.item.toStdString();
            // The last request counts, because a command may open a chooser first and its own
            // window afterwards.
            EXPECT_EQ(opened_.last().window, c.window) << c.item.toStdString();
            EXPECT_EQ(opened_.last().fields, c.fields) << c.item.toStdString();
        }
    }

    // A right spelled alike in the command and in the test would still be useless if the account
    // set did not know it. Each name must occur there exactly once; empty names stand for commands
    // without a right and are skipped.
    void expectRightsKnown(const QStringList &rights)
    {
        auto db = accountSet();
        for (const QString &right : rights) {
            if (!right.isEmpty()) {
                EXPECT_EQ(db->query("SELECT id FROM rightinfo WHERE name = ?", {right}).size(), 1)
                    << right.toStdString();
            }
        }
    }
};

// The usual query command, whose single field is the kind.
CommandCase QueryCase(const QString &item, const QString &right, const QString &kind)
{
    return {item, right, "TFquery", {{"QueryKind", kind}}};
}

// A reminder opens the partner query with a preset name and a ready condition in Memo1, so these
// three fields are expected in this order.
Fields Reminder(const QString &preset, const QString &line)
{
    return {{"QueryKind", "往来客商查询"}, {"QueryPreset", preset}, {"Memo1", line}};
}

TEST_F(EntryAndQueryCommandsTest, EveryQueryItemOpensItsKindWithItsRight)
{
    fakeWindow("TFquery");
    // Both fakes are in place before the main window is made. The query window alone is not enough
    // for the computed kinds, which need their report as well.
    fakeComputedQueries();
    auto main = loggedIn();
    QList<CommandCase> cases;
    // Kind = caption, right = caption + "权限".
    for (const char *item :
         {"N73", "N20", "N54", "N55", "N56", "N57", "N58", "N72",  "N98",  "N96", "N97", "N124", "N122", "N123", "N24",
          "N25", "N22", "N23", "N59", "N60", "N91", "N61", "N185", "N196", "N49", "N50", "N40",  "N41",  "N42",  "N94"})
        cases << QueryCase(item, caption(item) + "权限", caption(item));
    // These items depart from the rule above: several kinds share the right of a more general
    // query, as "镜片进货查询" does with "进货查询权限", and some have no right. N48 brings a condition that
    // leaves out partners with both balances at 0. The birthday reminder needs two conditions
    // because a birthday may lack its year: '-12-14' is found inside 1980-12-14, while a plain
    // 12-14 has to be equal.
    cases << QueryCase("N117", "进货流水帐查询权限", "进货流水帐查询")
          << QueryCase("N175", "进货查询权限", "镜片进货查询") << QueryCase("N176", "进货查询权限", "隐形眼镜进货查询")
          << QueryCase("N199", "商品销售查询权限", "销售日报查询")
          << QueryCase("N201", "商品销售查询权限", "销售月报查询")
          << QueryCase("N178", "商品销售查询权限", "品牌销售查询")
          << QueryCase("N172", "商品销售查询权限", "镜片销售查询")
          << QueryCase("N173", "商品销售查询权限", "隐形眼镜销售查询")
          << QueryCase("N116", "销售流水帐查询权限", "销售流水帐查询")
          << QueryCase("N127", "商品平均可销天数查询权限", "平均可销天数查询")
          << QueryCase("N190", "库存查询权限", "镜架库存查询") << QueryCase("N160", "库存查询权限", "镜片库存查询")
          << QueryCase("N169", "库存查询权限", "隐形眼镜库存查询")
          << QueryCase("N95", "库存上下限设置权限", "全部仓库上下限设置")
          << CommandCase{"N48",
                         "应收应付查询权限",
                         "TFquery",
                         {{"QueryKind", "应收应付查询"}, {"Memo1", "应收款 [不等于] 0 [或者] 应付款 [不等于] 0"}}}
          << QueryCase("N202", "应收应付查询权限", "应收单据查询")
          << QueryCase("N174", "客户销售查询权限", "配镜记录查询")
          << QueryCase("N198", "客户销售查询权限", "积分变化查询") << QueryCase("N161", "", "回访客户查询")
          << QueryCase("N120", "往来客商查询权限", "往来客商查询")
          << QueryCase("N92", "往来客商销售统计权限", "客户销售统计")
          << QueryCase("N93", "往来客商回款统计权限", "客户回款统计") << QueryCase("N26", "", "赠送查询")
          << QueryCase("N27", "", "获赠查询") << QueryCase("N46", "", "商品调价查询")
          << QueryCase("N170", "职员销售统计权限", "职员提成查询") << QueryCase("N43", "", "借出查询")
          << QueryCase("N44", "", "借出还回查询") << QueryCase("N45", "", "借转销售查询")
          << QueryCase("N47", "现金银行查询权限", "现金银行查询")
          << QueryCase("N51", "费用支出查询权限", "费用支出查询")
          << QueryCase("N52", "其它收入查询权限", "其它收入查询")
          << QueryCase("N53", "固定资产查询权限", "固定资产查询")
          << QueryCase("N75", "商品库存分布表查询权限", "商品库存分布查询")
          << QueryCase("N74", "商品进销存变动表查询权限", "进销存变动表")
          << QueryCase("N77", "经营情况表（损益表）查询权限", "经营情况查询")
          << QueryCase("N78", "资产负债表（平衡表）查询权限", "资产负债表(平衡表)查询")
          << QueryCase("N79", "资产负债表（树形表）查询权限", "资产负债表(树形表)查询")
          // The reminders of "往来分析", on the business date 2026-12-14.
          << CommandCase{"N184", "往来客商查询权限", "TFquery",
                         Reminder("查询今天生日的客户", "生日 [包含] '-12-14' [或者] 生日 [等于] '12-14'")}
          << CommandCase{"N183", "往来客商查询权限", "TFquery",
                         Reminder("查询今天需复查的客户", "是否复查 [等于] '是' [并且] 复查日期 [等于] '2026-12-14'")}
          << CommandCase{"N204", "往来客商查询权限", "TFquery",
                         Reminder("查询需提醒的批发客户",
                                  "提醒日期 [等于] '2026-12-14' [并且] 类别 [包含] '/批发客户'")}
          << CommandCase{"N157", "往来客商查询权限", "TFquery",
                         Reminder("查询需提醒的供货商", "提醒日期 [等于] '2026-12-14' [并且] 类别 [包含] '/供货商'")};
    expectCases(*main, cases);
    QStringList rights;
    for (const CommandCase &c : cases)
        rights << c.right;
    expectRightsKnown(rights);
    // The reminders are also marked to stay silent: an operator without the right is not shown a
    // refusal.
    for (const char *silent : {"N184", "N183", "N204", "N157"})
        EXPECT_FALSE(client::ShellCommands()[silent].right.showRefusal) << silent;
}

// Every way into the query window opens a kind of the kinds table, which a
// kind it lacks would open with the defaults of no kind: the menu items and
// the tool and navigator buttons, and the work lists, whose queries click the
// item of their name.
TEST_F(EntryAndQueryCommandsTest, EveryQueryCommandOpensAKindOfTheTable)
{
    fakeWindow("TFquery");
    fakeComputedQueries();
    auto main = loggedIn();
    for (const auto &[item, command] : client::ShellCommands().asKeyValueRange()) {
        // Commands for other windows are passed over, as they carry no query kind.
        if (!command.needs.contains("TFquery")) // the computed kinds need their report too
            continue;
        opened_.clear();
        // A command belongs either to a menu item or to a button of the same object name, and the
        // button is clicked where no item is found.
        if (main->item(item))
            main->clickItem(item);
        else
            main->findChild<QAbstractButton *>(item)->click();
        ASSERT_FALSE(opened_.isEmpty()) << item.toStdString();
        const QString kind = opened_.last().field(u"QueryKind");
        EXPECT_TRUE(client::QueryKinds().contains(kind)) << item.toStdString() << " " << kind.toStdString();
    }
    // The work lists hold names and not commands. Each name must lead somewhere, through QueryItem
    // or through a menu item with that caption; a name with neither would do nothing when chosen.
    for (const client::WorkList &list : client::WorkPages()[client::kQueriesPage].lists)
        for (const QString &name : list.names)
            EXPECT_TRUE(!client::QueryItem(name).isEmpty() || main->findItemByCaption(name)) << name.toStdString();
}

TEST_F(EntryAndQueryCommandsTest, EveryBusinessEntryItemOpensItsWindowWithItsRight)
{
    for (const char *window :
         {"TFquery", "TFwcheck", "TFcheckinfo", "TFdcalldata", "TFgetfddata", "TFfdtozb", "TFdralldata"})
        fakeWindow(window);
    // The fake chooser answers with a document type. N131 and N38 pass it on as DocKind, while N11
    // opens the chooser for its own sake.
    fakeWindow("TFworkinfo", {{"ChosenName", "提现/存现/转帐单"}});
    auto main = loggedIn();
    const Fields history = {{"DateFrom", "2006-01-01"}, {"DateTo", "2006-03-15"}};
    // The date range comes first, DateFrom being the first answer.
    for (int i = 0; i < 4; ++i)
        driver_.then(test::FillDialog(client::kDateRangeMode, {"2006-01-01", "2006-03-15"}));
    const QList<CommandCase> cases = {
        {"N11", "", "TFworkinfo", {{"WorkMode", "业务录入"}}},
        {"N36", "", "TFcheckinfo", {{"ListMode", "业务草稿"}}},
        {"N131", "", "TFcheckinfo", {{"ListMode", "业务草稿"}, {"DocKind", "提现/存现/转帐单"}}},
        {"N133", "", "TFquery", {{"QueryKind", "业务草稿查询"}}},
        {"N104", "进货订货权限", "TFwcheck", {{"EntryName", "进货订单录入"}, {"EntryAction", "添加"}}},
        {"N105", "进货订货收货权限", "TFcheckinfo", {{"ListMode", "未处理进货订单"}}},
        {"N107", "进货订单查询统计权限", "TFquery", {{"QueryKind", "进货订单统计"}}},
        {"N108", "进货订单查询统计权限", "TFcheckinfo", history + Fields{{"ListMode", "已处理进货订单"}}},
        {"N191", "销售订货权限", "TFwcheck", {{"EntryName", "零售订单录入"}, {"EntryAction", "添加"}}},
        {"N192", "销售订货发货权限", "TFcheckinfo", {{"ListMode", "未处理零售订单"}}},
        {"N109", "销售订货权限", "TFwcheck", {{"EntryName", "销售订单录入"}, {"EntryAction", "添加"}}},
        {"N110", "销售订货发货权限", "TFcheckinfo", {{"ListMode", "未处理销售订单"}}},
        {"N112", "销售订单查询统计权限", "TFquery", {{"QueryKind", "销售订单统计"}}},
        {"N113", "销售订单查询统计权限", "TFcheckinfo", history + Fields{{"ListMode", "已处理销售订单"}}},
        {"N37", "经营历程查询权限", "TFcheckinfo", history + Fields{{"ListMode", "经营历程"}}},
        {"N38", "经营历程查询权限", "TFcheckinfo",
         history + Fields{{"ListMode", "经营历程"}, {"DocKind", "提现/存现/转帐单"}}},
        {"N115", "经营历程查询权限", "TFquery", {{"QueryKind", "经营历程查询"}}},
        {"N144", "导出数据给分店", "TFdcalldata", {}},
        {"N145", "", "TFgetfddata", {}},
        {"N149", "导出数据给总部", "TFfdtozb", {}},
        {"N148", "", "TFdralldata", {}},
    };
    expectCases(*main, cases);
    // No answer may be left over, or one of the four commands has opened its list without asking
    // for the dates.
    EXPECT_TRUE(driver_.done());
    // These names are looked up in addition to the rights of the table above.
    QStringList rights{"进货订货权限", "零售客户录入权限", "工资管理权限", "数据备份权限", "短信管理权限"};
    for (const CommandCase &c : cases)
        rights << c.right;
    expectRightsKnown(rights);
}

// Neither cancelled step may lead to a list. The requests are not cleared between the two clicks,
// so the single one counted is the chooser of N38, and the cancelled dates of N108 have added
// none.
TEST_F(EntryAndQueryCommandsTest, CancellingTheKindOrTheDatesOpensNoList)
{
    fakeWindow("TFcheckinfo");
    fakeWindow("TFworkinfo");
    auto main = loggedIn();
    main->clickItem("N38"); // no kind chosen: no date dialog either
    driver_.then(test::CancelDialog());
    main->clickItem("N108");
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].window, "TFworkinfo");
    EXPECT_TRUE(driver_.done());
    // Cancelling is the user's own choice and is not answered with a message.
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

// The same command is clicked twice: without negative stock it gives a message and opens nothing;
// with goods at -3 it stores a purchase order and opens it for editing.
TEST_F(EntryAndQueryCommandsTest, ANegativeStockOrderOpensForReview)
{
    fakeWindow("TFwcheck");
    auto main = loggedIn();
    main->clickItem("N197");
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(prompter_.texts(), QStringList{"对不起，没有负库存的商品。"});

    auto db = accountSet();
    db->execute("INSERT INTO storegoods (id, goodsid, storeid, kcnumber) VALUES (57, 1, 1, -3)");
    main->clickItem("N197");
    ASSERT_EQ(opened_.size(), 1);
    // The id is made by the command, so it is taken from the request. The database check below
    // then shows that an order with this id exists and has the right type.
    const QString order = opened_[0].field(u"DocumentId");
    EXPECT_EQ(opened_[0].fields,
              (Fields{{"EntryName", "进货订单录入"}, {"EntryAction", "修改"}, {"DocumentId", order}}));
    EXPECT_EQ(db->query("SELECT djtype FROM maincheck WHERE id = ?", {order.toLongLong()}).first().text(0), "进货订单");
}

TEST_F(EntryAndQueryCommandsTest, ACardOpensThePartnerOfItsNumberWithTheRightOfItsKind)
{
    fakeWindow("TFwbaseinfo");
    auto db = accountSet();
    // The apostrophe in the number C'31, doubled here for SQL, must survive the lookup as an
    // ordinary character. X33 belongs to a class that is neither retail customer nor supplier.
    db->execute("INSERT INTO customer (id, number, name, class) VALUES (31, 'C''31', '老王', '/零售客户/会员'), "
                "(32, 'S32', '明光', '/供货商'), (33, 'X33', '无类', '/其它')");
    // The operator may enter retail customers and nothing else, which separates the three cards
    // that are found.
    addOperator(2, "收银", "pw2", "", {{"零售客户录入权限", "true"}});
    auto main = loggedIn("收银", "pw2");
    // Each swipe starts with empty records. The number is queued before the button is clicked,
    // since the click opens the card dialog and waits for it.
    const auto swipe = [&](const QString &number) {
        opened_.clear();
        prompter_.clear();
        driver_.then(test::FillDialog(client::kCardMode, {number}));
        main->findChild<QToolButton *>("SpeedButton14")->click();
    };
    swipe("C'31");
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].fields, (Fields{{"EntryName", "零售客户录入"}, {"EntryAction", "修改"}, {"RecordId", "31"}}));
    swipe("X33");
    ASSERT_EQ(opened_.size(), 1);
    // A class outside the known ones is treated as a retail customer, so the retail right is
    // enough.
    EXPECT_EQ(opened_[0].field(u"EntryName"), "零售客户录入");
    swipe("S32"); // a supplier needs the supplier's right too
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(prompter_.texts(), QStringList{"对不起，您没有此项操作的权限。"});
    // An unknown number gets a message of its own, different from the refusal of the right.
    swipe("nobody");
    EXPECT_EQ(prompter_.texts(), QStringList{"对不起，此客户不存在。"});
    EXPECT_TRUE(driver_.done());
}

// Months are texts without a leading zero: 2006-03-15 gives "3". Going back from "1" also lowers
// the year, to "12" of 2005, while "10" becomes "9" within the same year.
TEST(PayMonths, TheBusinessMonthIsProposedAndJanuaryCopiesDecember)
{
    using client::PayMonth;
    EXPECT_EQ(client::ProposedPayMonth("2006-03-15"), (PayMonth{"2006", "3"}));
    EXPECT_EQ(client::ProposedPayMonth("2006-12-01"), (PayMonth{"2006", "12"}));
    EXPECT_EQ(client::PreviousPayMonth({"2006", "1"}), (PayMonth{"2005", "12"}));
    EXPECT_EQ(client::PreviousPayMonth({"2006", "10"}), (PayMonth{"2006", "9"}));
}

TEST_F(EntryAndQueryCommandsTest, PayEntryCopiesTheMonthBeforeWhenAsked)
{
    fakeWindow("TFbaseinfo");
    auto db = accountSet();
    // The row to be copied belongs to December 2005, so entering January 2006 has to cross the
    // year.
    db->execute("INSERT INTO pay (id, nf, yf, employeeid) VALUES (1001, '2005', '12', 7)");
    auto main = loggedIn("超级用户", test::kTestPassword, "2006-03-15");
    QStringList proposed;
    // The defaults are kept before the dialog is filled, because filling replaces what was
    // proposed. FillDialog returns a step, which is run at once on the same dialog.
    driver_.then([&](QDialog &dialog) {
        auto &d = static_cast<client::TFdialog &>(dialog);
        proposed = d.Defaults;
        test::FillDialog(client::kPayMode, {"2006", "1"})(dialog);
    });
    // The answer Yes agrees to copying the month before; it must be queued before the click.
    prompter_.queueAnswer(ui::Button::Yes);
    main->clickItem("N141");
    // The proposal is the business month, March, although January is entered. What follows uses
    // the entered month.
    EXPECT_EQ(proposed, (QStringList{"2006", "3"}));
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].fields, (Fields{{"BaseKind", "工资录入"}, {"PayYear", "2006"}, {"PayMonth", "1"}}));
    // Just one row for January shows that the pay of employee 7 was copied once.
    EXPECT_EQ(db->query("SELECT employeeid FROM pay WHERE nf = '2006' AND yf = '1'").size(), 1);

    // A failed copy opens nothing.
    db->execute("INSERT INTO pay (id, nf, yf, employeeid) VALUES (1005, '2006', '2', 7)");
    // The trigger makes the next insert into pay fail. It is created after the February row, which
    // it would have refused too; that row is what the copy for March takes as its source.
    db->executeDirect("CREATE TRIGGER pay_refused BEFORE INSERT ON pay BEGIN SELECT RAISE(ABORT, 'refused'); END");
    opened_.clear();
    prompter_.clear();
    driver_.then(test::FillDialog(client::kPayMode, {"2006", "3"}));
    prompter_.queueAnswer(ui::Button::Yes);
    main->clickItem("N141");
    EXPECT_TRUE(opened_.isEmpty());
    // The question about copying comes first, so the failure is looked for as the last text.
    EXPECT_EQ(prompter_.texts().last(), "操作失败。");
}

} // namespace entry_and_query_commands_test
