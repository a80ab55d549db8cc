// Printing from the entry window on a real server: what the print writes
// into the document's print layout, and the print at once with the audit
// after it, its PDFs written into a temporary output folder.

#include "client/print/print_layout.h"
#include "client/core/tdata.h"
#include "common/replies.h"
#include "platform/db/connection.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/platform/report/output_tools.h"
#include "tests/support/test_databases.h"

namespace tfwcheck_print_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::PrintRow;
using client::TFwcheck;
using test::FillPurchase;
using test::OnNestedDialog;

using kalvo::reply::kNoRight;

// Moves from the first line to the second, as the user does: the line's money and the totals follow.
void LeaveFirstLine(TFwcheck &entry)
{
    client::DetailGrid &grid = *entry.grid(0);
    const int price = test::ColumnOf(grid, u"价格"_s);
    entry.cellEntered(grid, price, 1);
    entry.cellEntered(grid, price, 2);
}

// Fixture for printing from the entry window. The account settings choose the path: print at once
// or through the dialog, save first or not, audit afterwards or not. Tests set them before logging
// in, then compare the window's state, the prompter's texts, the stored bills and the PDFs,
// because a print can succeed while the audit after it does not.
class EntryPrintTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    EntryPrintTest() : EntryWindowFixture(GetParam()) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
        auto db = accountSet();
        // Stock for goods 1 in store 1, so that the retail bills have something to sell when they
        // are audited.
        db->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES (1, 1, 1, 100, 1000)"_s);
        // Deleting first leaves exactly one row for this key, whatever the account set held. The
        // value must be false here: when it is true the audit asks a question first, and most
        // tests queue no answer.
        db->execute(u"DELETE FROM systemset WHERE mkey = '期初建帐'"_s);
        db->execute(
            u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (99001, '期初建帐', '是否为期初建帐阶段', 'false')"_s);
    }

    // Retail bills print at once and are audited after the print.
    void printAtOnceThenAudit()
    {
        // The two settings are independent. Tests that need only one of them set it directly
        // instead of calling this.
        setAccountSetting(u"单据打印配置"_s, u"零售单打印时直接打印"_s, u"true"_s);
        setAccountSetting(u"单据打印配置"_s, u"零售单打印后审核入帐"_s, u"true"_s);
    }

    // Queried anew on each call, so it shows what was really stored, not what the window holds. An
    // empty result means the bill was never saved.
    db::RowSet bills() { return accountSet()->query(u"SELECT id, ifcheck FROM maincheck WHERE djtype = '零售单'"_s); }

    static QList<PrintRow> layoutRows(client::TFmain &main, const QString &name)
    {
        return client::PrintLayoutStore(main.settingsDatabase(), name).rows();
    }

    test::OutputDir output_; // prints write PDFs here
};

// The print dialog is closed unused: only the layout rows change.
TEST_P(EntryPrintTest, TheFirstPrintWritesTheLayoutAndALaterOneFollowsTheEntryLayout)
{
    auto main = loggedIn();
    db::Connection &health = main->settingsDatabase();
    // Without any rows for this layout, the first print has to build them all from the entry
    // window.
    health.execute(u"DELETE FROM printset WHERE pname = '进货单打印'"_s);
    // Each call opens a new bill, prints it through the dialog and returns the layout as stored
    // once the window is closed.
    const auto print = [&] {
        open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
            FillPurchase(entry);
            bool shown = false;
            // The title is compared, so a different dialog, such as an error, leaves the flag
            // false.
            OnNestedDialog(entry, [&](QDialog &dialog) { shown = dialog.windowTitle() == u"打印设置"_s; });
            entry.printFromEntryPage();
            EXPECT_TRUE(shown);
        });
        return layoutRows(*main, u"进货单打印"_s);
    };
    QList<PrintRow> rows = print();
    const PrintRow *supplier = client::FindItem(rows, client::kGroupTop, u"供货商"_s);
    const PrintRow *summary = client::FindItem(rows, client::kGroupTop, u"摘要"_s);
    const PrintRow *quantity = client::FindItem(rows, client::kGroupBottom, u"合计数量"_s);
    const PrintRow *price = client::FindItem(rows, client::kGroupTable, u"价格"_s);
    const PrintRow *clerk = client::FindItem(rows, client::kGroupFooter, u"操作员"_s);
    ASSERT_TRUE(supplier && summary && quantity && price && clerk);
    // The header row takes its content from the bill just filled in, so the layout holds a real
    // value as its sample.
    EXPECT_EQ(std::tuple(supplier->content, supplier->ptype, supplier->ifp),
              std::tuple(u"甲供货商"_s, u"名+值"_s, u"true"_s));
    EXPECT_EQ(std::tuple(quantity->idstring, quantity->ptype), std::tuple(u"合计数量"_s, u"名+值"_s));
    // The field name is built from the column's own order number: a price column with ord 5 would
    // be AB5.
    EXPECT_EQ(std::tuple(price->efname, price->ifp), std::tuple(u"AB%1"_s.arg(price->ord), u"true"_s));
    EXPECT_EQ(clerk->content, u"超级用户"_s);
    EXPECT_TRUE(client::FindItem(rows, client::kGroupTable, u"行号"_s));
    // The dialog was closed unused, so the layout was written without any output.
    EXPECT_TRUE(output_.files().isEmpty());
    EXPECT_TRUE(accountSet()->query(u"SELECT id FROM maincheck"_s).isEmpty()) << "a print saves only when set to";

    // Takes both fields out of the entry layout. One is a header field and one a table column, and
    // the next print treats them differently.
    health.execute(u"UPDATE writeset SET ifw = 'false' WHERE wname = '进货单录入' AND cfname IN ('摘要', '价格')"_s);
    // The pointers found above belong to the old rows, so they must not be used after this
    // assignment; the price is looked up again.
    rows = print();
    EXPECT_FALSE(client::FindItem(rows, client::kGroupTop, u"摘要"_s)) << "a removed header field is deleted";
    price = client::FindItem(rows, client::kGroupTable, u"价格"_s);
    ASSERT_TRUE(price);
    EXPECT_EQ(std::tuple(price->ifp, price->idstring), std::tuple(u"false"_s, u"价格"_s))
        << "a removed column stays unprinted";
    // Rows whose fields were not removed survive the second print.
    EXPECT_TRUE(client::FindItem(rows, client::kGroupBottom, u"合计数量"_s));
}

TEST_P(EntryPrintTest, APrintAtOnceOfANewBillAuditsItAndStartsTheNextOne)
{
    printAtOnceThenAudit();
    auto main = loggedIn();
    const auto result = open(*main, u"零售单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        // Without this move the line's money and the totals would not yet be worked out when the
        // bill prints.
        LeaveFirstLine(entry);
        entry.printFromEntryPage();
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.entryAction(), u"添加"_s);
        EXPECT_EQ(entry.grid(0)->key(1), QString()) << "an empty bill";
    });
    // No answer was queued and no text may appear: print, save and audit run through without
    // asking.
    EXPECT_EQ(prompter_.texts(), QStringList());
    EXPECT_EQ(result.value(u"Changed"_s), u"true"_s);
    const db::RowSet stored = bills();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().text(u"ifcheck"), u"true"_s);
    const QStringList written = output_.files();
    ASSERT_EQ(written.size(), 1);
    // The PDF is named after the print layout, followed by a dash and a part that the test leaves
    // open.
    EXPECT_TRUE(written.first().startsWith(u"零售单打印-"_s));
    const QString pdf = output_.filePath(written.first());
    const QString text = test::PdfText(pdf);
    for (const QString &shown : {u"商品A"_s, u"张三"_s, u"80"_s, u"超级用户"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    test::SavePdfScreenshot(pdf, u"printed-document.png"_s);
}

// 2.5 × 78.55 is 196.375: the printed line amount and total, and the capitals, are the money
// the window shows.
TEST_P(EntryPrintTest, ThePrintedTotalIsTheShownMoney)
{
    printAtOnceThenAudit();
    auto main = loggedIn();
    open(*main, u"零售单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        test::EnterLine(*entry.grid(0), 1, u"1"_s, {{u"数量"_s, u"2.5"_s}, {u"价格"_s, u"78.55"_s}});
        LeaveFirstLine(entry);
        entry.printFromEntryPage();
    });
    const QStringList written = output_.files();
    ASSERT_EQ(written.size(), 1);
    const QString text = test::PdfText(output_.filePath(written.first()));
    // The total is printed as name and value, with the value rounded to 196.38; the words say 196
    // yuan, 3 jiao, 8 fen, so they come from the rounded amount too.
    for (const QString &shown : {u"合计金额： 196.38"_s, u"壹佰玖拾陆元叁角捌分"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    // Exactly two, so neither the line nor the total may fall back to the unrounded product.
    EXPECT_EQ(text.count(u"196.38"_s), 2) << "the line and the total: " << text.toStdString();
    EXPECT_FALSE(text.contains(u"196.375"_s)) << text.toStdString();
}

// A bill of a large amount: its amount in words prints beside the deal
// amount below the table, not over it.
TEST_P(EntryPrintTest, AWholesaleBillPrintsItsAmountInWordsApartFromItsDealAmount)
{
    // Only printing at once is switched on for wholesale bills, so no audit follows here.
    setAccountSetting(u"单据打印配置"_s, u"批发单打印时直接打印"_s, u"true"_s);
    auto main = loggedIn();
    open(*main, u"批发单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        test::EnterLine(*entry.grid(0), 1, u"1"_s, {{u"数量"_s, u"2"_s}, {u"价格"_s, u"12345.67"_s}});
        LeaveFirstLine(entry);
        entry.printFromEntryPage();
    });
    const QStringList written = output_.files();
    ASSERT_EQ(written.size(), 1);
    const QString pdf = output_.filePath(written.first());
    const QString text = test::PdfText(pdf);
    // 2 × 12345.67 is 24691.34, which the words spell out. The text shows only that both items are
    // printed; their places on the page are seen in the screenshot.
    for (const QString &shown : {u"贰万肆仟陆佰玖拾壹元叁角肆分"_s, u"成交金额"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    test::SavePdfScreenshot(pdf, u"printed-wholesale-bill.png"_s, 100);
}

TEST_P(EntryPrintTest, ATableTooWideForThePaperPrintsNothingAndAuditsNothing)
{
    printAtOnceThenAudit();
    auto main = loggedIn();
    // One column of width 300 is enough to push the whole table past the printable width. The
    // change is made after login and before the window opens, so the print finds it.
    main->settingsDatabase().execute(
        u"UPDATE printset SET width = 300 WHERE pname = '零售单打印' AND setname = '表格' AND cfname = '商品全名'"_s);
    open(*main, u"零售单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        entry.printFromEntryPage();
        EXPECT_EQ(entry.entryAction(), u"添加"_s);
        EXPECT_EQ(entry.grid(0)->key(1), u"1"_s) << "the bill stays as it was";
    });
    // Only the start of the message is compared. It must be the sole text, so the refused print
    // leads to no audit question or error.
    ASSERT_EQ(prompter_.texts().size(), 1);
    EXPECT_TRUE(prompter_.texts().first().startsWith(u"表格的宽度已经超过打印纸的可打印宽度"_s));
    EXPECT_TRUE(output_.files().isEmpty());
    // The audit follows only a print that took place, so here the bill is not even saved.
    EXPECT_TRUE(bills().isEmpty());
}

// Saved before the print, the bill stays a draft when the dialog closes unused.
TEST_P(EntryPrintTest, ClosingTheDialogWithoutPrintingLeavesTheBillUnaudited)
{
    // Printing at once stays off, so the dialog opens; the bill is saved before that and would be
    // audited only after a real print.
    setAccountSetting(u"单据打印配置"_s, u"零售单打印后审核入帐"_s, u"true"_s);
    setAccountSetting(u"单据打印配置"_s, u"打印单据时先保存单据"_s, u"true"_s);
    auto main = loggedIn();
    const auto result = open(*main, u"零售单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        // The handler does nothing, so the dialog ends without a print.
        OnNestedDialog(entry, [](QDialog &) {});
        entry.printFromEntryPage();
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.entryAction(), u"修改"_s) << "the saved bill is edited";
    });
    const db::RowSet stored = bills();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().text(u"ifcheck"), u"false"_s);
    EXPECT_TRUE(output_.files().isEmpty());
}

// Unlike the audit button, the audit after a print marks the window changed
// once the bill is stored, and a declined question shows nothing more.
TEST_P(EntryPrintTest, ADeclinedAuditAfterThePrintEditsTheStoredBill)
{
    printAtOnceThenAudit();
    // Turns on the state in which the audit asks before it goes on. It changes the row that SetUp
    // inserted.
    accountSet()->execute(u"UPDATE systemset SET f_value = 'true' WHERE mkey = '期初建帐'"_s);
    auto main = loggedIn();
    prompter_.queueAnswer(ui::Button::No);
    const auto result = open(*main, u"零售单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        entry.printFromEntryPage();
        EXPECT_TRUE(entry.isVisible());
        // The bill was stored before the question came, so declining leaves the window editing
        // that bill instead of a new one.
        EXPECT_EQ(entry.entryAction(), u"修改"_s);
        EXPECT_EQ(entry.grid(0)->key(1), u"1"_s);
    });
    EXPECT_EQ(prompter_.texts().size(), 1) << "the opening question alone";
    // Reported as changed although the audit was declined, because a bill has been stored.
    EXPECT_EQ(result.value(u"Changed"_s), u"true"_s);
    const db::RowSet stored = bills();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().text(u"ifcheck"), u"false"_s);
    // The print comes before the audit, so its PDF remains whatever the answer is.
    EXPECT_EQ(output_.files().size(), 1);
}

TEST_P(EntryPrintTest, WithoutTheAuditRightTheBillPrintsAndTheRefusalShows)
{
    printAtOnceThenAudit();
    // This operator may enter sales bills but is given no audit right.
    addOperator(8, u"收银员"_s, u"pw8"_s, u"全部"_s, {{u"销售单录入权限"_s, u"true"_s}});
    auto main = loggedIn(u"收银员"_s, u"pw8"_s);
    open(*main, u"零售单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        entry.printFromEntryPage();
        EXPECT_EQ(entry.entryAction(), u"添加"_s);
        EXPECT_EQ(entry.grid(0)->key(1), u"1"_s);
    });
    EXPECT_EQ(prompter_.texts(), QStringList{kNoRight});
    // The missing right stops only the audit; the print before it has already been written.
    EXPECT_EQ(output_.files().size(), 1);
    EXPECT_TRUE(bills().isEmpty()) << "neither saved nor audited";
}

// Runs each test above once for every listed engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, EntryPrintTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfwcheck_print_test
