// The document entry window on a real server: every entry name opens, finds
// its role columns and saves a draft; returns, money fields, vouchers,
// templates and orders; the refusals that keep what the user entered; loads
// for editing and viewing; delivered order quantities per grid row.

#include "client/core/tdata.h"
#include "platform/db/connection.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/client/window_look.h"
#include "tests/support/patience.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace tfwcheck_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::DetailGrid;
using client::TFwcheck;
using test::Choose;
using test::ChoosePartner;
using test::ColumnOf;
using test::EnterLine;
using test::Type;

// The engine is the test parameter; SetUp checks it before it adds the records that the windows
// choose from. A test logs in, opens an entry window by name, action and document id, and works in
// the callback that gets the window. What comes back carries Changed and DocumentId as strings,
// which the test compares with the rows stored in the account set. The prompter gathers the
// message texts, so a test that opens several windows clears it before the next one.
class EntryWindowTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    EntryWindowTest() : EntryWindowFixture(GetParam()) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
    }
};

TEST_P(EntryWindowTest, EveryEntryNameOpensFindsItsRolesAndSavesADraft)
{
    auto main = loggedIn();
    QStringList names;
    // The names come from the settings database instead of a list in the test, so a name added
    // there is tried without a change to the loop. DISTINCT keeps a name with several matching
    // rows from being opened twice.
    for (
        const db::Row &row : main->settingsDatabase().query(
            u"SELECT DISTINCT wname FROM writeset WHERE setname = '细表名' AND etname = 'detailcheck' ORDER BY wname"_s))
        names << row.text(u"wname");
    // The count guards the loop: a query that found nothing would otherwise let the test pass
    // without opening a window. It must change together with the entry names in the settings.
    ASSERT_EQ(names.size(), 42);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        prompter_.clear();
        const auto result = open(*main, name, u"添加"_s, 0, [&](TFwcheck &entry) {
            DetailGrid &grid = *entry.grid(0);
            const bool voucher = name == u"会计凭证录入";
            // ColumnOf gives 0 for a caption the grid does not have. The voucher is told by its
            // name, a goods entry by its goods column, and what remains is filled as a subject
            // with an amount.
            const bool goods = ColumnOf(grid, u"商品全名"_s) != 0;
            ChoosePartner(entry);
            // The header field is addressed by its full list of stored columns; the two values are
            // the id and the name shown for it.
            Choose(entry, u"name,agentid,id"_s, u"1"_s, u"张三"_s);
            if (voucher) {
                // Debit and credit both come to 100, because a voucher whose two totals differ is
                // refused and no draft would be stored.
                EnterLine(grid, 1, u"9001"_s, {{u"科目全名"_s, u"测试科目"_s}, {u"借方"_s, u"100"_s}});
                EnterLine(grid, 2, u"9002"_s, {{u"科目全名"_s, u"对方科目"_s}, {u"贷方"_s, u"100"_s}});
                grid.setCurrentCell(0, 1);
                EXPECT_NE(grid.columns().columnOf(client::LineRole::Debit), 0);
            } else if (goods) {
                EXPECT_NE(grid.columns().columnOf(client::LineRole::Quantity), 0);
                EnterLine(grid, 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"2"_s}, {u"价格"_s, u"10"_s}});
                // An entry with one grid gives null here. Where a second grid exists it gets goods
                // of its own, so that both grids hold a line when the draft is saved.
                if (DetailGrid *finished = entry.grid(1))
                    EnterLine(*finished, 1, u"2"_s, {{u"商品全名"_s, u"商品B"_s}, {u"数量"_s, u"1"_s}});
            } else {
                EXPECT_NE(grid.columns().columnOf(client::LineRole::Money), 0);
                EnterLine(grid, 1, u"9001"_s, {{u"科目全名"_s, u"测试科目"_s}, {u"金额"_s, u"100"_s}});
            }
            entry.saveDraft();
            // Checked while the window is still open, so a refusal shows its own text under the
            // traced entry name, before the less telling check of Changed below.
            EXPECT_EQ(prompter_.texts(), QStringList());
        });
        // This stops the test because DocumentId is needed for the lookups that follow, and
        // without a stored draft it would lead to no document.
        ASSERT_EQ(result.value(u"Changed"_s), u"true"_s);
        const qint64 id = result.value(u"DocumentId"_s).toLongLong();
        const db::RowSet stored = header(id);
        ASSERT_EQ(stored.size(), 1);
        // The stored type is the entry name without its last two characters: "进货单录入" gives "进货单".
        EXPECT_EQ(stored.first().text(u"djtype"), name.chopped(2));
        EXPECT_EQ(stored.first().text(u"ifcheck"), u"false"_s);
        EXPECT_FALSE(lines(id).isEmpty());
        if (name == u"进货单录入") {
            // No step types a description. The saved text is put together from the partner, the
            // goods of the line and the chosen employee, so it also shows that those three choices
            // reached the header.
            EXPECT_EQ(stored.first().text(u"description"), u"从【甲供货商】购进【商品A】等：张三"_s);
        }
    }
}

// The sign is turned on the way to the database and turned back on loading. The test saves one
// line, reads the raw rows, then opens the same document for editing and for viewing, since both
// must undo the sign.
TEST_P(EntryWindowTest, AReturnIsStoredNegativeAndShownPositiveAgain)
{
    auto main = loggedIn();
    const auto saved = open(*main, u"进货退货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"5"_s}, {u"价格"_s, u"10"_s}});
        entry.saveDraft();
    });
    const qint64 id = saved.value(u"DocumentId"_s).toLongLong();
    const db::RowSet stored = lines(id);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().number(u"number"), -5);
    EXPECT_EQ(stored.first().number(u"je"), -50);
    EXPECT_EQ(stored.first().number(u"untaxje"), -50);
    // The price keeps its sign while quantity and amounts lose theirs: -5 times 10 is -50. Turning
    // the price as well would make the product positive again.
    EXPECT_EQ(stored.first().number(u"untaxprice"), 10);
    for (const QString &action : {u"修改"_s, u"查看"_s})
        open(*main, u"进货退货单录入"_s, action, id, [&](TFwcheck &entry) {
            const DetailGrid &grid = *entry.grid(0);
            EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"数量"_s)), u"5"_s) << action.toStdString();
            EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"金额"_s)), u"50"_s);
            EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"商品全名"_s)), u"商品A"_s);
            // The total is worked out from what the grid shows, so it must be 5 and not the stored
            // -5.
            EXPECT_EQ(entry.totalText(u"hjnumber"_s), u"5"_s);
            EXPECT_EQ(qobject_cast<QLineEdit *>(entry.fieldControl(u"number"))->text(),
                      header(id).first().text(u"number"));
        });
}

// Two pieces at 40 make 80. With 100 received the proposed change is 100 - 80 = 20, and the stored
// payment is 100 - 20 = 80, the value of the goods and not the money handed over.
TEST_P(EntryWindowTest, MoneyReceivedLessChangeIsPaidAndTheChangeIsProposed)
{
    auto main = loggedIn();
    const auto saved = open(*main, u"零售单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"2"_s}, {u"价格"_s, u"40"_s}});
        // The grid is left by a direct call before the total is read and before the header fields
        // are filled, in the order in which a user would go through the window.
        entry.leaveGrid(*entry.grid(0));
        EXPECT_EQ(entry.totalText(u"hjmoney"_s), u"80"_s);
        Type(entry, u"skmoney"_s, u"100"_s);
        auto *change = qobject_cast<QLineEdit *>(entry.fieldControl(u"zbmoney"));
        // The proposal is asked for directly and needs the received amount typed before it; the
        // box itself is left untouched by the test until then.
        entry.proposeAmount(*change);
        EXPECT_EQ(change->text(), u"20"_s);
        entry.saveDraft();
    });
    const db::RowSet stored = header(saved.value(u"DocumentId"_s).toLongLong());
    EXPECT_EQ(stored.first().number(u"sfmoney"), 80);
    EXPECT_EQ(stored.first().number(u"cjmoney"), 80);
}

// A click into the box showing 0 leaves the caret after the 0 (or before
// it); the typed digits replace the 0, a decimal point follows it.
TEST_P(EntryWindowTest, DigitsTypedIntoTheMoneyReceivedBoxReplaceItsZero)
{
    // One way of typing into a box that shows 0: where the caret stands, which keys are pressed
    // and what the box must show afterwards.
    struct Case {
        const char *what;
        bool caretFirst;
        QString typed;
        QString shown;
    };
    // Plain insertion would turn 30 into "030" after the 0 and "300" before it; both must come out
    // as "30". The decimal point is the exception, where the 0 stays and ".5" gives "0.5".
    const QList<Case> cases = {{"after the 0", false, u"30"_s, u"30"_s},
                               {"before the 0", true, u"30"_s, u"30"_s},
                               {"a decimal point", false, u".5"_s, u"0.5"_s}};
    auto main = loggedIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(*main, u"零售单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
            entry.activateWindow();
            // The simulated click and keys are meant for an active window, so the test waits for
            // it. A failed ASSERT inside this callback leaves the callback and not the whole test,
            // and the next case still runs.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&entry, test::kPatienceMs));
            auto *received = qobject_cast<QLineEdit *>(entry.fieldControl(u"skmoney"));
            ASSERT_NE(received, nullptr);
            Type(entry, u"skmoney"_s, u"0"_s); // as a sale stored with nothing received shows it
            ASSERT_EQ(received->text(), u"0"_s);
            // A real click is sent, 4 pixels from the right edge at half height, so that the box
            // goes through its own mouse and focus handling before the keys arrive. Setting the
            // focus by code would skip that.
            QTest::mouseClick(received, Qt::LeftButton, {}, QPoint(received->width() - 4, received->height() / 2));
            // The caret is moved after the click, as the click places it anew.
            if (c.caretFirst)
                received->setCursorPosition(0);
            QTest::keyClicks(received, c.typed);
            EXPECT_EQ(received->text(), c.shown);
            // The header must hold the new text while the caret is still in the box: nothing here
            // leaves the field or saves.
            EXPECT_EQ(entry.header().text(u"skmoney"), c.shown);
            // One of the three cases is enough for the picture; the condition picks the first, so
            // the file is written once per engine.
            if (!c.caretFirst && c.typed == u"30")
                test::SaveScreenshot(entry, u"entry-retail-money-received.png"_s);
        });
    }
}

// The debit stays at 100 while the credit is 90 in the first round and 100 in the second. The
// first must be refused with one message, the second saved with none.
TEST_P(EntryWindowTest, AVoucherSavesOnlyWhenDebitAndCreditAgree)
{
    auto main = loggedIn();
    for (const QString &credit : {u"90"_s, u"100"_s}) {
        prompter_.clear();
        const auto result = open(*main, u"会计凭证录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
            DetailGrid &grid = *entry.grid(0);
            EnterLine(grid, 1, u"9001"_s, {{u"科目全名"_s, u"测试科目"_s}, {u"借方"_s, u"100"_s}});
            EnterLine(grid, 2, u"9002"_s, {{u"科目全名"_s, u"对方科目"_s}, {u"贷方"_s, credit}});
            entry.saveDraft();
            if (credit == u"90") {
                // These checks belong to the refused round: the window is still there and its
                // credit total still shows the 90 that was entered, ready to be corrected.
                EXPECT_TRUE(entry.isVisible());
                EXPECT_EQ(entry.totalText(u"dfhj"_s), u"90"_s);
            }
        });
        EXPECT_EQ(result.value(u"Changed"_s), credit == u"90" ? u"false"_s : u"true"_s);
        EXPECT_EQ(prompter_.texts(),
                  credit == u"90" ? QStringList{u"借方合计与贷方合计不等，请检查。"_s} : QStringList());
    }
}

TEST_P(EntryWindowTest, TemplatesAndOrdersNeedOnlyTheirOwnRights)
{
    // Both operators hold a single right and neither has the right for ordinary entries, so a save
    // that asked for another right would fail here.
    addOperator(7, u"模板员"_s, u"pw7"_s, u"全部"_s, {{u"业务模板管理权限"_s, u"true"_s}});
    addOperator(8, u"订货员"_s, u"pw8"_s, u"全部"_s, {{u"进货订货收货权限"_s, u"true"_s}});
    // The template is written straight into the table without lines. The one line counted after
    // the save is therefore the one entered in the window.
    accountSet()->execute(u"INSERT INTO maincheck (id, number, djtype, rq, ifcheck, ifrollback) "
                          u"VALUES (50, 'M1', '进货单模板', '2026-12-01', 'false', 'false')"_s);
    {
        // The block ends this operator's session before the second operator logs in below.
        auto main = loggedIn(u"模板员"_s, u"pw7"_s);
        const auto result = open(*main, u"进货单录入"_s, u"修改"_s, 50, [](TFwcheck &entry) {
            EXPECT_FALSE(entry.button(u"SpeedButton2"_s)->isEnabled());
            EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"1"_s}});
            entry.saveDraft();
        });
        EXPECT_EQ(result.value(u"Changed"_s), u"true"_s);
        // The entry name alone would give the type "进货单". Saving an existing template must keep
        // its stored type, or it would turn into an ordinary document.
        EXPECT_EQ(header(50).first().text(u"djtype"), u"进货单模板"_s);
        EXPECT_EQ(lines(50).size(), 1);
        // The entry name is wrong on purpose: the document's own type has to choose the layout, so
        // the title says "进货单" although the retail entry was asked for.
        open(*main, u"零售单录入"_s, u"查看"_s, 50, [](TFwcheck &entry) {
            EXPECT_TRUE(entry.windowTitle().startsWith(u"进货单 【操作员：模板员】"_s))
                << "viewed under its document's layout";
            EXPECT_EQ(entry.grid(0)->cell(1, ColumnOf(*entry.grid(0), u"商品全名"_s)), u"商品A"_s);
            EXPECT_FALSE(entry.button(u"SpeedButton2"_s)->isEnabled());
        });
    }
    auto main = loggedIn(u"订货员"_s, u"pw8"_s);
    const auto result = open(*main, u"进货订单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        Choose(entry, u"name,customerid,id"_s, u"1"_s, u"甲供货商"_s);
        EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"3"_s}});
        entry.saveDraft();
    });
    ASSERT_EQ(result.value(u"Changed"_s), u"true"_s);
    const db::RowSet stored = lines(result.value(u"DocumentId"_s).toLongLong());
    // No cell for sfnumber is filled in. On an order line it takes the quantity entered, 3, with
    // its sign unchanged.
    EXPECT_EQ(stored.first().number(u"sfnumber"), 3);
}

// One attempt to save: who is logged in, which entry is opened, how it is filled and the message
// expected. An empty message means that the draft must be saved without one.
struct Refusal {
    const char16_t *user;
    const char16_t *entryName;
    std::function<void(TFwcheck &)> fill;
    QString message;
};

TEST_P(EntryWindowTest, RefusalsNameTheFaultAndKeepTheEntries)
{
    addOperator(9, u"售货员"_s, u"pw9"_s, u"全部"_s,
                {{u"销售单录入权限"_s, u"true"_s}, {u"销售打折权限"_s, u"true"_s}});
    // The statement sets the parameter on the rights of operator 9 after they have been added. It
    // is the lowest discount this operator may give, so 0.7 is refused below.
    accountSet()->execute(u"UPDATE userright SET f_param = '0.8' WHERE userid = 9"_s);
    // This operator may enter sales but is limited to wholesale by the fourth argument, so the
    // retail entry is refused although the entry right is there.
    addOperator(10, u"批发员"_s, u"pw10"_s, u"批发"_s, {{u"销售单录入权限"_s, u"true"_s}});
    addOperator(11, u"无权员"_s, u"pw11"_s, u"全部"_s, {});
    // Gives a fill step that runs later, when the window is open. The price is captured by value
    // because the argument is gone by then.
    const auto goodsLine = [](const QString &price) {
        return [price](TFwcheck &entry) {
            EnterLine(*entry.grid(0), 1, u"1"_s,
                      {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"2"_s}, {u"价格"_s, price}});
        };
    };
    // Adds one typed header field to a valid goods line, so that the field is the one thing that
    // can be refused. The copies in both captures keep the step usable after this function has
    // returned.
    const auto typed = [goodsLine](const QString &efname, const QString &text) {
        return [=](TFwcheck &entry) {
            goodsLine(u"10"_s)(entry);
            Type(entry, efname, text);
        };
    };
    const QString dateFormat = u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s;
    // Dates must exist as well as have the right form: 2024-02-30 fails in a leap year and
    // 2023-02-29 fails because 2023 is none. A birthday without a year may be 02-29. In the entry
    // with two grids a negative quantity is accepted in the first grid and refused in the second,
    // which is why -2 saves and -1 does not.
    const QList<Refusal> refusals = {
        {u"超级用户", u"收款单录入", [](TFwcheck &) {}, u"请输入付款单位"_s},
        {u"超级用户", u"进货单录入", typed(u"rq"_s, u"2024/01/01"_s), dateFormat},
        {u"超级用户", u"进货单录入", typed(u"rq"_s, u"2024-02-30"_s), dateFormat},
        {u"超级用户", u"零售单录入", typed(u"khsr"_s, u"2023-02-29"_s),
         u"生日的格式应为'xxxx-xx-xx'或'xx-xx',例如：'2000-01-01'或'01-01'。"_s},
        {u"超级用户", u"零售单录入", typed(u"khsr"_s, u"02-29"_s), QString()},
        {u"超级用户", u"进货单录入", goodsLine(u"-1"_s), u"价格不允许为负数。"_s},
        {u"超级用户", u"拆装/生产单录入",
         [](TFwcheck &entry) {
             EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"-2"_s}});
             EnterLine(*entry.grid(1), 1, u"2"_s, {{u"商品全名"_s, u"商品B"_s}, {u"数量"_s, u"1"_s}});
         },
         QString()},
        {u"超级用户", u"拆装/生产单录入",
         [](TFwcheck &entry) {
             EnterLine(*entry.grid(1), 1, u"2"_s, {{u"商品全名"_s, u"商品B"_s}, {u"数量"_s, u"-1"_s}});
         },
         u"数量不允许为负数。"_s},
        {u"售货员", u"批发单录入",
         [](TFwcheck &entry) {
             EnterLine(*entry.grid(0), 1, u"1"_s,
                       {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"1"_s}, {u"价格"_s, u"10"_s}, {u"折扣"_s, u"0.7"_s}});
         },
         u"对不起，您所能打的最低折扣是：0.8。"_s},
        {u"批发员", u"零售单录入", goodsLine(u"10"_s), u"对不起，您没有零售的权限。"_s},
        {u"无权员", u"进货单录入", goodsLine(u"10"_s), u"操作失败。"_s},
    };
    const QMap<QString, QString> passwords = {{u"超级用户"_s, test::kTestPassword},
                                              {u"售货员"_s, u"pw9"_s},
                                              {u"批发员"_s, u"pw10"_s},
                                              {u"无权员"_s, u"pw11"_s}};
    for (const Refusal &refusal : refusals) {
        const QString user = QString::fromUtf16(refusal.user);
        SCOPED_TRACE((QString::fromUtf16(refusal.entryName) + u' ' + refusal.message).toStdString());
        auto main = loggedIn(user, passwords.value(user));
        // Cleared after the login, so that the comparison below sees messages of the entry window
        // and not of the session's start.
        prompter_.clear();
        const auto result = open(*main, QString::fromUtf16(refusal.entryName), u"添加"_s, 0, [&](TFwcheck &entry) {
            refusal.fill(entry);
            // Leaving the grid may fill in further cells. It is done before the row is copied, so
            // a difference found later comes from the refused save.
            entry.leaveGrid(*entry.grid(0));
            const QStringList before = entry.grid(0)->rowCells(1);
            entry.saveDraft();
            // An accepted draft has no kept entries to compare. Its stored result is judged after
            // the window, by Changed and the absence of messages.
            if (refusal.message.isEmpty())
                return;
            EXPECT_TRUE(entry.isVisible());
            EXPECT_EQ(entry.grid(0)->rowCells(1), before);
            if (refusal.message == u"价格不允许为负数。") {
                // The refusal also leads to its cause: the cursor must stand in the price column.
                EXPECT_EQ(entry.grid(0)->currentColumn(), ColumnOf(*entry.grid(0), u"价格"_s));
            }
        });
        EXPECT_EQ(prompter_.texts(), refusal.message.isEmpty() ? QStringList() : QStringList{refusal.message});
        EXPECT_EQ(result.value(u"Changed"_s), refusal.message.isEmpty() ? u"true"_s : u"false"_s);
    }
}

// Order 60 has two lines with delivered quantities of their own. Saving must give each line its
// own quantity back, and the next document entered in the same window must not take over what
// belonged to the old first row.
TEST_P(EntryWindowTest, DeliveredQuantitiesStayWithTheirGridRows)
{
    auto db = accountSet();
    db->execute(u"INSERT INTO maincheck (id, number, djtype, rq, customerid, ifcheck, ifrollback) "
                u"VALUES (60, 'D1', '进货订单', '2026-12-01', 1, 'false', 'false')"_s);
    // The three parameters are the line's id, its quantity and the quantity delivered so far;
    // sfnumber is 0 in both lines.
    const QString line =
        u"INSERT INTO detailcheck (id, checkid, goodsid, number, sfnumber, sfnumberhj) VALUES (?, 60, 1, ?, 0, ?)"_s;
    // Different values, 3 of 5 here and 4 of 4 below, make it visible if the two rows are swapped
    // or one value is written to both.
    db->execute(line, {601, 5, 3});
    db->execute(line, {602, 4, 4});
    auto main = loggedIn();
    qint64 next = 0;
    open(*main, u"进货订单录入"_s, u"修改"_s, 60, [&](TFwcheck &entry) {
        EXPECT_EQ(entry.grid(0)->cell(2, ColumnOf(*entry.grid(0), u"累计数量"_s)), u"4"_s);
        entry.saveAndContinue();
        ASSERT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.grid(0)->key(1), QString());
        Choose(entry, u"name,customerid,id"_s, u"1"_s, u"甲供货商"_s);
        EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"2"_s}});
        entry.saveDraft();
        // Read while the window exists; the id is needed after it has closed.
        next = entry.documentId();
    });
    const db::RowSet edited = lines(60);
    ASSERT_EQ(edited.size(), 2);
    EXPECT_EQ(edited[0].number(u"sfnumberhj"), 3);
    EXPECT_EQ(edited[1].number(u"sfnumberhj"), 4);
    // Without a new id the last check would read order 60 again.
    ASSERT_NE(next, 60);
    // The new line sits in row 1, where 3 had been delivered before; a value left from the old
    // document would show up as 3.
    EXPECT_EQ(lines(next).first().number(u"sfnumberhj"), 0);
}

TEST_P(EntryWindowTest, TheRawMaterialGridHasNoPriceOrMoneyAndLeavingItsLineWritesNone)
{
    auto main = loggedIn();
    open(*main, u"拆装/生产单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        DetailGrid &raw = *entry.grid(0), &finished = *entry.grid(1);
        // A result of 0 means that the caption is missing from this grid, while the finished goods
        // grid must have its money column.
        EXPECT_EQ(ColumnOf(raw, u"成本单价"_s), 0);
        EXPECT_EQ(ColumnOf(raw, u"成本金额"_s), 0);
        EXPECT_NE(finished.columns().columnOf(client::LineRole::Money), 0);
        const QStringList finishedBefore = finished.rowCells(1);
        EnterLine(raw, 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"3"_s}});
        // The cursor goes to the row-number column, off the cells just entered, so that the line
        // is completed as it is when a user moves on.
        raw.setCurrentCell(1, client::kRowNumberColumn);
        // The copy starts at the first field column. Its four cells are compared as a whole, so a
        // price or amount written into a neighbouring cell is noticed even though no caption leads
        // to it.
        EXPECT_EQ(raw.rowCells(1).mid(client::kFirstFieldColumn),
                  (QStringList{QString(), u"商品A"_s, QString(), u"3"_s}));
        // The other grid does have a money column, so an amount worked out for the raw material
        // could land there by mistake.
        EXPECT_EQ(finished.rowCells(1), finishedBefore);
        EXPECT_EQ(entry.totalText(u"hjnumber"_s), u"3"_s);
    });
}

// The pictures show a line entered, whole: its goods or subject, its
// quantity or amount, nothing drawn over another.
TEST_P(EntryWindowTest, Screenshots)
{
    auto main = loggedIn();
    for (const QString &name : {u"进货单录入"_s, u"零售单录入"_s, u"拆装/生产单录入"_s, u"会计凭证录入"_s})
        open(*main, name, u"添加"_s, 0, [&](TFwcheck &entry) {
            SCOPED_TRACE(name.toStdString());
            const bool voucher = name == u"会计凭证录入";
            DetailGrid &grid = *entry.grid(0);
            // One list of cells serves goods entries and the voucher, which relies on EnterLine
            // passing over captions the grid has no column for. The key before it differs: a
            // subject for the voucher, goods otherwise.
            EnterLine(grid, 1, voucher ? u"9001"_s : u"1"_s,
                      {{u"商品全名"_s, u"商品A"_s},
                       {u"科目全名"_s, u"测试科目"_s},
                       {u"借方"_s, u"100"_s},
                       {u"数量"_s, u"3"_s},
                       {u"价格"_s, u"10"_s}});
            grid.setCurrentCell(1, client::kRowNumberColumn);
            const QList<QPair<QString, QString>> shown =
                voucher ? QList<QPair<QString, QString>>{{u"科目全名"_s, u"测试科目"_s}, {u"借方"_s, u"100"_s}}
                        : QList<QPair<QString, QString>>{{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"3"_s}};
            for (const auto &[caption, text] : shown)
                EXPECT_EQ(grid.cell(1, ColumnOf(grid, caption)), text) << caption.toStdString();
            EXPECT_TRUE(grid.isVisible());
            // LookFaults returns the faults it finds as texts, so comparing with an empty list
            // prints them when the test fails.
            EXPECT_EQ(test::LookFaults(entry), QStringList());
            // The slash is removed because it would name a folder, and the last two characters are
            // cut: "拆装/生产单录入" is saved as "entry-拆装生产单.png".
            test::SaveScreenshot(entry, u"entry-"_s + QString(name).remove(u'/').chopped(2) + u".png"_s);
        });
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryWindowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfwcheck_test
