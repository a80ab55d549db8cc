// Auditing from the entry window, the view page (reversal, paging), the
// receipt for an order's partner, deleting a line and the layout menu, on a
// real server.

#include "client/documents/audit_exchange.h"
#include "client/core/tdata.h"
#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "platform/db/connection.h"
#include "platform/widgets/widget_prompter.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>

namespace tfwcheck_audit_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::DetailGrid;
using client::TFwcheck;
using test::Choose;
using test::ColumnOf;
using test::EnterLine;
using test::FillPurchase;
using test::OnNestedDialog;
using test::Type;
using ui::Button;

using kalvo::reply::kNoRight;
// The first box auditDocument shows, so each audit that passes the right check uses up one queued
// answer for it. Tests compare it with the recorded texts character by character.
const QString kConfirmAudit = u"请再次确认是否让此单据过帐？"_s;

// Each test runs once per database engine, the parameter being handed on to the fixture that
// builds the account set. Answers are queued in prompter_ before the window asks, and the boxes
// shown are read back from it afterwards.
class EntryAuditTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    EntryAuditTest() : EntryWindowFixture(GetParam()) {}

    // Leaves every test with two customers to choose from, stock in store 1 and the opening phase
    // off. A test that wants the opening phase switches it on again itself, before it logs in.
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
        auto db = accountSet();
        // The limit of 10 is low on purpose for these tests: the wholesale bill for customer 2 has
        // to go over it, or the receivable question would not come up.
        db->execute(u"INSERT INTO customer (id, number, name, class, ysuplimit) "
                    u"VALUES (2, 'K02', '乙客户', '/批发客户', 10)"_s);
        // 100 pieces worth 1000, so 10 apiece, for whichever goods is bound. The two parameters
        // are the row id and the goods id.
        const QString stock =
            u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES (?, 1, ?, 100, 1000)"_s;
        db->execute(stock, {1, 1});
        db->execute(stock, {2, 2});
        // Customer 2 was written with a hand-picked id. A later test lets the window create a
        // customer of its own, which must not be given the same id.
        takeIds(u"customer"_s, 2);
        setOpeningPhase(false);
    }

    // Deletes before it inserts, because the row has the fixed id 99001 and SetUp has already
    // written it once by the time a test calls this again. The delete takes every row of that
    // mkey, not just the one written here.
    void setOpeningPhase(bool on)
    {
        auto db = accountSet();
        db->execute(u"DELETE FROM systemset WHERE mkey = '期初建帐'"_s);
        db->execute(
            u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (99001, '期初建帐', '是否为期初建帐阶段', ?)"_s,
            {on ? u"true"_s : u"false"_s});
    }

    // Only inserts, with the fixed id 1, so call it once per test; a second call would try to add
    // another row with the same id.
    void setOpenMonth(const QString &start)
    {
        accountSet()->execute(u"INSERT INTO monthtable (id, yf, qsdate) VALUES (1, '本月', ?)"_s, {start});
        takeIds(u"monthtable"_s, 1);
    }

    // A document of `entryName` filled by FillPurchase and audited; its id.
    qint64 audited(client::TFmain &main, const QString &entryName)
    {
        // Queued before open, since the confirmation is asked while open is still running its
        // step.
        prompter_.queueAnswer(Button::Yes);
        const auto result = open(main, entryName, u"添加"_s, 0, [](TFwcheck &entry) {
            FillPurchase(entry);
            entry.auditDocument();
        });
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. On a failure the boxes shown are printed, which usually name the refusal. A
        // missing id then becomes 0, and the callers' lookups find nothing.
        EXPECT_EQ(result.value(u"Changed"_s), u"true"_s) << prompter_.texts().join(u'|').toStdString();
        return result.value(u"DocumentId"_s).toLongLong();
    }

    // Counts drafts and audited documents alike, as ifcheck is not part of the condition.
    qsizetype documents(const QString &kind)
    {
        return accountSet()->query(u"SELECT id FROM maincheck WHERE djtype = ?"_s, {kind}).size();
    }
};

// Each round answers two boxes: Yes to the audit itself, then No or Yes to the opening question.
// Both rounds store the document; only ifcheck tells whether it was posted.
TEST_P(EntryAuditTest, TheOpeningQuestionPostsOnYesAndReloadsTheDraftOnNo)
{
    setOpeningPhase(true);
    auto main = loggedIn();
    for (const Button answer : {Button::No, Button::Yes}) {
        // Drops the texts of the round before, so that the exact comparison below sees this
        // round's two boxes and no others.
        prompter_.clear();
        prompter_.queueAnswer(Button::Yes);
        prompter_.queueAnswer(answer);
        QString action;
        const auto result = open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
            FillPurchase(entry);
            entry.auditDocument();
            // Read inside the step, while the window still exists; only the result map outlives
            // open.
            action = entry.entryAction();
        });
        EXPECT_EQ(prompter_.texts(), (QStringList{kConfirmAudit, client::kOpeningQuestion}));
        const db::RowSet stored = header(result.value(u"DocumentId"_s).toLongLong());
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.first().text(u"ifcheck"), answer == Button::Yes ? u"true"_s : u"false"_s);
        if (answer == Button::No) {
            EXPECT_EQ(action, u"修改"_s) << "the draft is reloaded for editing";
        }
    }
    // One document per round: the draft left by No and the one posted by Yes.
    EXPECT_EQ(documents(u"进货单"_s), 2);
}

// The bill is stored before the receivable question is answered, so No cannot undo the save. The
// window stays open on the stored draft, its action changed from 添加 to 修改.
TEST_P(EntryAuditTest, DecliningTheReceivableQuestionLeavesAStoredDraftSilently)
{
    auto main = loggedIn();
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::No);
    const auto result = open(*main, u"批发单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        Choose(entry, u"name,customerid,id"_s, u"2"_s, u"乙客户"_s);
        entry.auditDocument();
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.entryAction(), u"修改"_s);
        EXPECT_EQ(entry.header().text(u"ifcheck"), u"false"_s);
    });
    // The customer's name is put in front of the question. Comparing the whole list also proves
    // that no further box follows the No.
    EXPECT_EQ(prompter_.texts(), (QStringList{kConfirmAudit, u"乙客户"_s + client::kReceivableQuestion}));
    EXPECT_EQ(header(result.value(u"DocumentId"_s).toLongLong()).first().text(u"ifcheck"), u"false"_s);
}

// Operator 7 may enter purchases but not audit them. Operator 8 holds the rights named after 销售单
// and audits a 零售单 with them, which shows that the retail bill is checked against the sales bill's
// right.
TEST_P(EntryAuditTest, TheAuditRightOfTheKindIsNeededAndSalesBillsShareOne)
{
    addOperator(7, u"录入员"_s, u"pw7"_s, u"全部"_s, {{u"进货单录入权限"_s, u"true"_s}});
    addOperator(8, u"收银员"_s, u"pw8"_s, u"全部"_s,
                {{u"销售单录入权限"_s, u"true"_s}, {u"销售单审核权限"_s, u"true"_s}});
    {
        auto main = loggedIn(u"录入员"_s, u"pw7"_s);
        open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
            FillPurchase(entry);
            entry.auditDocument();
        });
        // The refusal is the only box: the right is checked before the confirmation is asked and
        // before anything is stored, hence no document below.
        EXPECT_EQ(prompter_.texts(), QStringList{kNoRight});
        EXPECT_EQ(documents(u"进货单"_s), 0);
    }
    auto main = loggedIn(u"收银员"_s, u"pw8"_s);
    const qint64 id = audited(*main, u"零售单录入"_s);
    EXPECT_EQ(header(id).first().text(u"ifcheck"), u"true"_s);
}

TEST_P(EntryAuditTest, CashierModeStartsTheNextBillAfterAnAudit)
{
    setAccountSetting(u"其它配置"_s, u"模仿超市收银"_s, u"true"_s);
    auto main = loggedIn();
    prompter_.queueAnswer(Button::Yes);
    const auto result = open(*main, u"零售单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        entry.auditDocument();
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.entryAction(), u"添加"_s);
        EXPECT_EQ(entry.grid(0)->key(1), QString());
    });
    // Changed still reports the audited bill, although the window was closed on a fresh, unsaved
    // one. The count of one shows that the fresh bill was not stored.
    EXPECT_EQ(result.value(u"Changed"_s), u"true"_s);
    EXPECT_EQ(documents(u"零售单"_s), 1);
}

// After a failed audit the window edits the stored bill: saving it again
// neither stores a second bill nor makes the new customer twice, and keeps
// the numbers the server gave.
TEST_P(EntryAuditTest, AFailedAuditThenASaveStoresOneDocumentAndOneNewCustomer)
{
    // The opening phase is just the means to make the audit fail: the No queued below answers the
    // opening question after the bill has been stored.
    setOpeningPhase(true);
    auto main = loggedIn();
    // Makes the number field of the retail layout default to automatic numbering, so the window
    // proposes a number as soon as it opens. It is changed before open, which builds the window
    // from the layout.
    main->settingsDatabase().execute(u"UPDATE writeset SET def = '自动编号' WHERE wname = '零售单录入' "
                                     u"AND setname = '主表字段' AND efname = 'number,customerid,id'"_s);
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::No);
    open(*main, u"零售单录入"_s, u"添加"_s, 0, [this](TFwcheck &entry) {
        FillPurchase(entry);
        // First clears the customer that was filled in, then types a name no record has, so that
        // the save has to create the customer.
        Choose(entry, u"name,customerid,id"_s, QString(), QString());
        Type(entry, u"name,customerid,id"_s, u"新客户"_s);
        EXPECT_EQ(qobject_cast<QLineEdit *>(entry.fieldControl(u"number,customerid,id"))->text(), u"000001"_s);
        // Another bill took the next numbers meanwhile.
        auto db = accountSet();
        // The counter is replaced by 5 while the window still shows 000001. The next number given
        // out is therefore 000006, and the proposed one is out of date by the time the audit
        // saves.
        db->execute(u"DELETE FROM systemset WHERE mkey = '自动编号配置' AND name = '单据自动编号当前号码'"_s);
        db->execute(
            u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (99002, '自动编号配置', '单据自动编号当前号码', '5')"_s);
        entry.auditDocument();
        // If this fails, ASSERT leaves only the step, not the test; the checks after open still
        // run.
        ASSERT_EQ(entry.entryAction(), u"修改"_s) << prompter_.texts().join(u'|').toStdString();
        // The reloaded header must carry the id of the customer just created. With 0 there, the
        // second save would take the typed name for a new customer again.
        EXPECT_NE(entry.header().integer(u"customerid"), 0);
        entry.saveDraft();
        EXPECT_FALSE(entry.isVisible());
    });
    const db::RowSet bills = accountSet()->query(u"SELECT number, customerid FROM maincheck WHERE djtype = '零售单'"_s);
    ASSERT_EQ(bills.size(), 1);
    // 5 + 1, given by the server at the first save. Keeping it through the second save shows that
    // the reloaded bill is updated under its own number and does not draw another.
    EXPECT_EQ(bills.first().text(u"number"), u"000006"_s);
    const db::RowSet customers = accountSet()->query(u"SELECT id, number FROM customer WHERE name = '新客户'"_s);
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers.first().integer(u"id"), bills.first().integer(u"customerid"));
}

// Closed on 2026-02-15, the month's successor starts on 2026-02-16.
TEST_P(EntryAuditTest, AfterTheMonthEndANewDocumentIsDatedInTheNewMonthAndAudits)
{
    setOpenMonth(u"2026-02-01"_s);
    auto main = loggedIn(kalvo::kSuperUser, test::kTestPassword, u"2026-02-15"_s);
    // The step is queued before the menu click, since the click opens the month-end window and
    // does not return until that window is finished. The Yes answers the question its button
    // raises.
    driver_.then([this](QDialog &window) {
        prompter_.queueAnswer(Button::Yes);
        window.findChild<QAbstractButton *>(u"SpeedButton1"_s)->click();
    });
    main->clickItem(u"N34"_s);
    ASSERT_TRUE(driver_.done());
    // The running session moves on to the new month by itself, without a new login.
    EXPECT_EQ(main->login().WorkDate, u"2026-02-16"_s);
    test::SaveScreenshot(*main, u"main-after-month-end.png"_s);
    // Uses the same main window, so the document takes the moved work date. Had it kept
    // 2026-02-15, the audit would be refused as lying before the start of the month.
    const qint64 id = audited(*main, u"进货单录入"_s);
    ASSERT_EQ(header(id).size(), 1);
    EXPECT_EQ(header(id).first().text(u"rq"), u"2026-02-16"_s);
    EXPECT_EQ(header(id).first().text(u"ifcheck"), u"true"_s);
}

// A date before the open month (another workstation closed the month): the
// audit's save refuses it as the audit would, before anything is stored; a
// draft (whose audit the server refuses later) and an order are stored.
TEST_P(EntryAuditTest, ADocumentDatedBeforeTheOpenMonthIsStoredOnlyAsADraft)
{
    setOpenMonth(u"2026-02-16"_s);
    auto main = loggedIn(kalvo::kSuperUser, test::kTestPassword, u"2026-02-15"_s);
    const QString refusal = reply::kDocumentBeforeMonthStart + u"2026-02-16"_s;
    struct Case {
        const char *what;
        QString entryName;
        bool audit;
        QStringList boxes;
        qsizetype stored;
    };
    // The audit case has to stand before the draft: both count documents of the same kind, and a
    // draft stored first would turn the audit's expected 0 into 1. The order is counted under its
    // own kind.
    const QList<Case> cases = {
        {"an audit", u"进货单录入"_s, true, {kConfirmAudit, refusal}, 0},
        {"a saved draft", u"进货单录入"_s, false, {}, 1},
        {"an order", u"进货订单录入"_s, false, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompter_.clear();
        // Only the audit uses this answer; the two saves show no box at all, as their empty lists
        // require.
        prompter_.queueAnswer(Button::Yes);
        open(*main, c.entryName, u"添加"_s, 0, [&](TFwcheck &entry) {
            FillPurchase(entry);
            c.audit ? entry.auditDocument() : entry.saveDraft();
            // The window closes exactly when the document was stored. After the refusal it stays
            // open with what was entered.
            EXPECT_EQ(entry.isVisible(), c.stored == 0);
            if (c.audit)
                test::SaveScreenshot(entry, u"entry-before-open-month.png"_s);
        });
        EXPECT_EQ(prompter_.texts(), c.boxes);
        EXPECT_EQ(documents(KindOfEntryName(c.entryName).name), c.stored);
    }
}

TEST_P(EntryAuditTest, AReversedDocumentIsRedAndCannotBeReversedAgain)
{
    auto main = loggedIn();
    const qint64 id = audited(*main, u"进货单录入"_s);
    // Forgets the box of the first audit, so that the indexes into the texts below count from the
    // reversal.
    prompter_.clear();
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::Yes);
    const auto result = open(*main, u"进货单录入"_s, u"查看"_s, id, [](TFwcheck &entry) { entry.reverseDocument(); });
    EXPECT_EQ(result.value(u"Changed"_s), u"true"_s);
    EXPECT_EQ(header(id).first().text(u"ifrollback"), u"true"_s);
    // The window says so and names the red copy it made.
    const db::RowSet copy =
        accountSet()->query(u"SELECT number, description FROM maincheck WHERE id > ? AND ifrollback = 'true'"_s, {id});
    // The original is marked ifrollback as well, so the condition on a higher id is what leaves
    // just the red copy in this result.
    ASSERT_EQ(copy.size(), 1);
    EXPECT_TRUE(copy.first().text(u"description").endsWith(u"的【进货单】"_s));
    // Two questions come first, answered by the two Yes above, so the success message is the third
    // text, index 2. value() gives an empty string if fewer boxes came up, which fails the
    // comparison instead of crashing.
    EXPECT_EQ(prompter_.texts().value(2), u"红字反冲成功，已生成红字单据：%1（%2）。"_s.arg(
                                              copy.first().text(u"number"), copy.first().text(u"description")));
    prompter_.clear();
    open(*main, u"进货单录入"_s, u"查看"_s, id, [](TFwcheck &entry) {
        const auto *canvas = entry.findChild<QWidget *>(u"ScrollBoxContents"_s);
        EXPECT_EQ(canvas->palette().color(QPalette::WindowText), QColor(Qt::red));
        test::SaveScreenshot(entry, u"entry-reversed.png"_s);
        // No answer is queued: the second attempt must end in the plain refusal, before either
        // question is asked, and leave the window open.
        entry.reverseDocument();
        EXPECT_TRUE(entry.isVisible());
    });
    EXPECT_EQ(prompter_.texts(), QStringList{u"此单据已经被冲帐，不能再进行反冲。"_s});
}

TEST_P(EntryAuditTest, AnOrderIsNeverReversed)
{
    auto main = loggedIn();
    qint64 id = 0;
    open(*main, u"进货订单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        FillPurchase(entry);
        entry.saveDraft();
        id = entry.documentId();
    });
    prompter_.clear();
    open(*main, u"进货订单录入"_s, u"查看"_s, id, [](TFwcheck &entry) {
        EXPECT_FALSE(entry.button(u"SpeedButton4"_s)->isEnabled());
        // Called directly, past the disabled button, to show that the method itself refuses an
        // order. It does so without a box.
        entry.reverseDocument();
    });
    EXPECT_EQ(prompter_.texts(), QStringList());
}

// Builds four ids in a row: an audited purchase, a draft, a document that is then deleted, and an
// audited retail bill. Paging has to go straight from the first to the last and back.
TEST_P(EntryAuditTest, PagingStepsOverDraftsAndGapsAndTakesEachDocumentsLayout)
{
    auto main = loggedIn();
    const qint64 first = audited(*main, u"进货单录入"_s);
    qint64 draft = 0;
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        FillPurchase(entry);
        entry.saveDraft();
        draft = entry.documentId();
    });
    const qint64 deleted = audited(*main, u"进货单录入"_s);
    // Deleted straight in the table to leave a gap in the ids.
    accountSet()->execute(u"DELETE FROM maincheck WHERE id = ?"_s, {deleted});
    const qint64 last = audited(*main, u"零售单录入"_s);
    // Paging goes by id, so the expectations below mean something only if the ids rise in the
    // order of creation.
    ASSERT_TRUE(first < draft && draft < deleted && deleted < last);
    open(*main, u"进货单录入"_s, u"查看"_s, first, [&](TFwcheck &entry) {
        entry.showPreviousDocument();
        EXPECT_EQ(entry.documentId(), first) << "nothing before the lowest";
        entry.showNextDocument();
        EXPECT_EQ(entry.documentId(), last);
        // The window was opened for purchases, yet takes its title and line columns from the
        // document it has paged to. The 折扣 column is looked up to prove that the grid was changed
        // too.
        EXPECT_TRUE(entry.windowTitle().startsWith(u"零售单"_s));
        EXPECT_NE(ColumnOf(*entry.grid(0), u"折扣"_s), 0) << "the retail layout";
        entry.showPreviousDocument();
        EXPECT_EQ(entry.documentId(), first);
        EXPECT_TRUE(entry.windowTitle().startsWith(u"进货单"_s));
    });
}

TEST_P(EntryAuditTest, TheReceiptOfAnOrderStartsWithItsPartnerAndAgent)
{
    auto main = loggedIn();
    open(*main, u"销售订单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        Choose(entry, u"name,customerid,id"_s, u"2"_s, u"乙客户"_s);
        EXPECT_TRUE(entry.button(u"SpeedButton13"_s)->isVisible());
        bool opened = false;
        // Armed before enterReceipt, which runs the receipt window inside the call. The cast to a
        // reference throws if another kind of dialog comes up.
        OnNestedDialog(entry, [&](QDialog &dialog) {
            auto &receipt = dynamic_cast<TFwcheck &>(dialog);
            opened = true;
            EXPECT_EQ(receipt.entryName(), u"收款单录入"_s);
            EXPECT_EQ(qobject_cast<QLineEdit *>(receipt.fieldControl(u"name,customerid,id"))->text(), u"乙客户"_s);
            EXPECT_EQ(qobject_cast<QLineEdit *>(receipt.fieldControl(u"name,agentid,id"))->text(), u"张三"_s);
        });
        entry.enterReceipt();
        // Without this check the test would pass even if no receipt window appeared, since the
        // expectations on it stand inside the step.
        EXPECT_TRUE(opened);
    });
}

TEST_P(EntryAuditTest, DeletingALineEmptiesItsRowAndTheSaveSkipsIt)
{
    auto main = loggedIn();
    const auto result = open(*main, u"进货单录入"_s, u"添加"_s, 0, [this](TFwcheck &entry) {
        FillPurchase(entry);
        DetailGrid &grid = *entry.grid(0);
        // Each quantity equals its row number, so a stored line can be traced back to the row it
        // came from.
        for (int row = 1; row <= 5; ++row)
            EnterLine(grid, row, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, QString::number(row)}});
        entry.fieldControl(u"zy")->setFocus();
        // With the focus in a header field the question is asked and answered Yes, yet no line is
        // deleted.
        prompter_.queueAnswer(Button::Yes);
        entry.deleteLine();
        EXPECT_EQ(grid.key(3), u"1"_s) << "the focus was in a header field";
        grid.setCurrentCell(2, ColumnOf(grid, u"数量"_s));
        grid.setFocus();
        prompter_.queueAnswer(Button::Yes);
        entry.deleteLine();
        // The row keeps its number 3 and loses its goods; the lines below do not move up.
        EXPECT_EQ(grid.rowCells(3).mid(client::kRowNumberColumn, 2), (QStringList{u"3"_s, QString()}));
        EXPECT_EQ(grid.key(3), QString());
        entry.saveDraft();
    });
    EXPECT_EQ(prompter_.texts().count(u"当前行被删除后将不可恢复，是否真的删除？"_s), 2);
    const db::RowSet stored = lines(result.value(u"DocumentId"_s).toLongLong());
    // Rows 1, 2, 4 and 5 remain, so the third stored line, index 2, comes from row 4.
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[2].number(u"number"), 4);
}

TEST_P(EntryAuditTest, TheLayoutMenuNeedsItsRightAndAChangedLayoutRebuildsTheWindow)
{
    // Stands in for the layout window and reports at once that the layout was changed, which is
    // what makes the entry window rebuild itself.
    fakeWindow(u"TFset"_s, {{u"Changed"_s, u"true"_s}});
    addOperator(7, u"录入员"_s, u"pw7"_s, u"全部"_s, {{u"进货单录入权限"_s, u"true"_s}});
    {
        auto main = loggedIn(u"录入员"_s, u"pw7"_s);
        open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
            entry.showLayoutMenu();
            EXPECT_FALSE(entry.layoutMenu()->isVisible());
        });
        EXPECT_EQ(prompter_.texts(), QStringList{kNoRight});
    }
    auto main = loggedIn();
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        entry.showLayoutMenu();
        EXPECT_TRUE(entry.layoutMenu()->isVisible());
        entry.layoutMenu()->hide();
        // Kept only to compare addresses. It must not be dereferenced after the layout was edited,
        // as the rebuilt window has another grid.
        const DetailGrid *before = entry.grid(0);
        // Moved into the corner first, so that the check on the centre proves the rebuilt window
        // was centred again and had not simply stayed there.
        entry.move(0, 0);
        entry.editLineLayout();
        EXPECT_NE(entry.grid(0), before) << "rebuilt";
        const QPoint centre = QApplication::primaryScreen()->availableGeometry().center();
        // Allows 4 pixels, horizontal and vertical added together, for rounding and placement.
        EXPECT_LE((entry.geometry().center() - centre).manhattanLength(), 4);
    });
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_.first().field(u"SetName"), u"进货单录入"_s);
    EXPECT_EQ(opened_.first().field(u"EntryPart"), u"细表"_s);
    EXPECT_EQ(opened_.first().field(u"SetKind"), u"录入"_s);
}

TEST_P(EntryAuditTest, TheAuditQuestionOnScreen)
{
    auto main = loggedIn();
    widgets::WidgetPrompter boxes;
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        FillPurchase(entry);
        // From here to the end of the step the questions go to real message boxes instead of the
        // scripted prompter, so that there is something on screen to capture.
        ui::ScopedPrompter real(boxes);
        OnNestedDialog(entry, [](QDialog &dialog) {
            test::SaveScreenshot(dialog, u"entry-audit-question.png"_s);
            dialog.reject(); // No
        });
        entry.auditDocument();
        EXPECT_TRUE(entry.isVisible());
    });
    // A No to the first question stores nothing, unlike a No to the later questions, which leaves
    // a draft behind.
    EXPECT_EQ(documents(u"进货单"_s), 0);
}

// EngineTestName makes the name of each run, so a failure shows which engine it happened on.
INSTANTIATE_TEST_SUITE_P(Engines, EntryAuditTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfwcheck_audit_test
