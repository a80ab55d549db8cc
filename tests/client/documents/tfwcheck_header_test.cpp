// Header fields of the entry window on a real server: Enter walks through
// them and opens the chooser of each empty chosen field; the record chooser's
// filter, the partners a kind's chooser offers, a customer found by its
// number, what a choice fills, the stored filter, the partner a document chooser needs first, the date picker, the
// save at the last field, and a viewed document: the references of its
// fields, and its number and date that take no typing.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/tfchoose.h"
#include "client/core/tdata.h"
#include "client/core/window_rows.h"
#include "platform/db/connection.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/client/key_typing.h"
#include "tests/client/modal_driver.h"
#include "tests/client/screenshot.h"
#include "tests/client/window_look.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace tfwcheck_header_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::TFwcheck;
using test::Choose;
using test::Type;

// Null when the field's control is not a line edit.
QLineEdit *EditOf(TFwcheck &entry, const QString &efname)
{
    return qobject_cast<QLineEdit *>(entry.fieldControl(efname));
}

// Gives 0 for a field the layout does not have. The number is what ties a field to its buttons in
// ButtonOf.
int OrdOf(TFwcheck &entry, const QString &efname)
{
    const client::LayoutRow *row = entry.layout().headerField(efname);
    return row ? row->ord : 0;
}

// The choose button (or, with `picker`, the date picker) of the header field `efname`.
QToolButton *ButtonOf(TFwcheck &entry, const QString &efname, bool picker = false)
{
    // A button carries its field's ord in the property "Tag". A date picker is told from a choose
    // button by its menu, so both can belong to one field; without a match the result is null.
    const int ord = OrdOf(entry, efname);
    for (QToolButton *button : entry.findChildren<QToolButton *>())
        if (button->property("Tag").toInt() == ord && (button->menu() != nullptr) == picker)
            return button;
    return nullptr;
}

// Hands the key to the window's own handler, so the window need not be active. The focus is set
// first because the tests then check where Enter has moved it or that it stayed.
void PressEnterIn(TFwcheck &entry, const QString &efname)
{
    QWidget *input = entry.fieldControl(efname);
    input->setFocus();
    entry.fieldKeyPressed(*input, Qt::Key_Return);
}

// What a chooser answers when it is closed without a choice.
client::WindowResult NotChosen()
{
    return {{u"Selected"_s, u"false"_s}};
}

// What a chooser answers after a choice: the chosen rows as JSON, and the filter in use, which the
// entry window may store for the next time.
client::WindowResult Chosen(const db::RowSet &rows, const QString &filter = {})
{
    return {{u"Selected"_s, u"true"_s}, {u"ChosenRows"_s, client::RowsAsJson(rows)}, {u"Filter"_s, filter}};
}

class HeaderChoosingTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    HeaderChoosingTest() : EntryWindowFixture(GetParam()) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
        auto db = accountSet();
        // Customer 2 has a value in the fields a choice copies, each different, so a mix-up shows.
        // Customers 3 and 4 share the number R02, which makes that number ambiguous.
        db->execute(
            u"INSERT INTO customer (id, number, name, class, hyjb, jf, xfmoney, gmcs, lxphone, bp, Birthday, ABC72) "
            u"VALUES (2, 'R01', '乙会员', '/零售客户', '二级会员', 500, 1000, 3, '555', '139', '01-02', '甲')"_s);
        db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (3, 'R02', '丙客户', '/零售客户')"_s);
        db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (4, 'R02', '丁客户', '/零售客户')"_s);
        db->execute(u"INSERT INTO store (id, number, name) VALUES (2, '02', '分店')"_s);
        // Member discount by level is switched on with two threshold rows, 0.9 and 0.8. The level
        // 二级会员 of customer 2 leads to the second.
        setAccountSetting(u"打折配置"_s, u"自动打折"_s, u"true"_s);
        setAccountSetting(u"打折配置"_s, u"打折依据"_s, u"按会员级别打折"_s);
        db->execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (901, '打折配置', '100', '0.9')"_s);
        db->execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (902, '打折配置', '200', '0.8')"_s);
    }

    // The full row, as a chooser hands it over, for use with Chosen().
    db::RowSet customer(qint64 id) { return accountSet()->query(u"SELECT * FROM customer WHERE id = ?"_s, {id}); }

    // Changes one column of a field's layout row in the settings database. The column name is put
    // into the statement because a name cannot be bound; the values are bound. Call it before
    // opening the window that is to show the change.
    void setLayout(client::TFmain &main, const QString &entryName, const QString &efname, const QString &column,
                   const QString &value)
    {
        main.settingsDatabase().execute(u"UPDATE writeset SET %1 = ? WHERE wname = ? AND efname = ?"_s.arg(column),
                                        {value, entryName, efname});
    }
};

TEST_P(HeaderChoosingTest, EnterPassesAFilledChosenFieldWhoseButtonStillOpensTheChooser)
{
    // The fake chooser records its call in opened_ and answers that nothing was chosen, so the
    // tests can look at what it was asked for.
    fakeWindow(u"TFchoose"_s, NotChosen());
    auto main = loggedIn();
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // Fills both the id and the shown name, which makes the field a filled one that Enter
        // passes.
        Choose(entry, u"name,customerid,id"_s, u"1"_s, u"甲供货商"_s);
        PressEnterIn(entry, u"name,customerid,id"_s);
        EXPECT_TRUE(opened_.isEmpty());
        EXPECT_EQ(entry.focusWidget(), entry.fieldControl(u"name,jhstoreid,id"));
        // The button opens the chooser even for a filled field, with the shown name as its filter,
        // so the present partner is listed.
        ButtonOf(entry, u"name,customerid,id"_s)->click();
        ASSERT_EQ(opened_.size(), 1);
        EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"供货商选择"_s);
        EXPECT_EQ(opened_[0].field(u"Filter"), u"name like '%甲供货商%'"_s);
        EXPECT_EQ(entry.header().text(u"customerid"), u"1"_s) << "nothing chosen, nothing changed";
        // A read-only chosen field only moves on.
        setLayout(*main, u"进货单录入"_s, u"name,agentid,id"_s, u"readonly"_s, u"true"_s);
    });
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // The click in the first window left a call in opened_; without clearing it the next check
        // would fail.
        opened_.clear();
        PressEnterIn(entry, u"name,agentid,id"_s);
        EXPECT_TRUE(opened_.isEmpty());
        EXPECT_EQ(entry.focusWidget(), entry.fieldControl(u"zy"));
    });
}

TEST_P(HeaderChoosingTest, ATypedPartOfANameFiltersThePartnerChooserWhateverTheStoredFilter)
{
    fakeWindow(u"TFchoose"_s, NotChosen());
    auto main = loggedIn();
    open(*main, u"批发单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // Three openings are compared below: the partner field empty, the same field with typed
        // text, and the employee field.
        ButtonOf(entry, u"name,customerid,id"_s)->click();
        // The quote in the text has to be doubled in the filter: 甲'供 becomes '%甲''供%'. Undoubled,
        // it would end the SQL string early.
        Type(entry, u"name,customerid,id"_s, u"甲'供"_s);
        PressEnterIn(entry, u"name,customerid,id"_s);
        ButtonOf(entry, u"name,agentid,id"_s)->click();
        ASSERT_EQ(opened_.size(), 3);
        EXPECT_EQ(opened_[0].field(u"Filter"), u"class like '%批发客户%'"_s) << "empty: the stored filter";
        EXPECT_EQ(opened_[1].field(u"Filter"), u"name like '%甲''供%'"_s);
        EXPECT_EQ(opened_[1].field(u"ChooseMode"), u"批发客户选择"_s);
        EXPECT_EQ(opened_[2].field(u"ChooseMode"), u"员工选择"_s);
        EXPECT_EQ(entry.focusWidget(), entry.fieldControl(u"name,customerid,id")) << "nothing chosen: the focus stays";
    });
}

// What the real chooser lists and shows of the partner tree when opened from a document's partner field.
struct ChooserSeen {
    QStringList partners; // in list order, the first one current
    QStringList branches; // the shown tops of the partner tree
};

// Opens the chooser of the partner field, by its button or by `open`, and chooses its current row.
ChooserSeen OpenPartnerChooser(TFwcheck &entry, const std::function<void()> &open = {})
{
    ChooserSeen seen;
    // Set up before the chooser opens, because the call that opens it comes back only after the
    // dialog is done; `seen` is filled in between.
    test::OnNestedDialog(entry, [&seen](QDialog &dialog) {
        // A cast to a reference throws if another dialog came up, so a wrong window cannot pass
        // for an empty list.
        auto &chooser = dynamic_cast<client::TFchoose &>(dialog);
        // The name column is found by its heading, not by its position, so a changed column order
        // does not matter.
        const QTableWidget &grid = *chooser.grid();
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int column = 0; column < grid.columnCount(); ++column)
                if (const QTableWidgetItem *cell = grid.item(row, column);
                    cell && !cell->text().isEmpty() && grid.horizontalHeaderItem(column)->text() == u"全名")
                    seen.partners << cell->text();
        // Branches the chooser hides stay in the tree as hidden items, so they have to be left out
        // by hand.
        const auto *tree = chooser.findChild<QTreeWidget *>(u"TreeView1"_s);
        for (int top = 0; top < tree->topLevelItemCount(); ++top)
            if (!tree->topLevelItem(top)->isHidden())
                seen.branches << tree->topLevelItem(top)->text(0);
        // With an empty list there is no current row and nothing gets chosen, as the last case of
        // the next test expects.
        chooser.SpeedButton4Click(); // the current row, as Enter chooses it
    });
    // `open` stands in for the button when the test wants another way in, such as Enter in the
    // number field.
    if (open)
        open();
    else
        ButtonOf(entry, u"name,customerid,id"_s)->click();
    return seen;
}

TEST_P(HeaderChoosingTest, APartnerChooserOffersOnlyThePartnersItsKindPostsTo)
{
    // Registers the real record windows in place of a fake, since the test is about what the
    // chooser itself lists.
    client::RegisterMasterDataWindows(windows_);
    // Adds a wholesale customer, so that both customer branches have someone to list.
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (5, 'W01', '戊商行', '/批发客户')"_s);
    auto main = loggedIn();
    // In the order the chooser lists them. The two customers numbered R02 come with id 4 before id
    // 3.
    const QStringList customers = {u"乙顾客"_s, u"乙会员"_s, u"丁客户"_s, u"丙客户"_s, u"戊商行"_s};
    // One row for a kind of document: the partners and tree branches its chooser offers, and the
    // id that ends up in the header when the first partner is taken.
    const struct Case {
        QString entryName;
        QStringList partners;
        QStringList branches;
        qint64 chosen; // the first listed, which Enter takes
    } cases[] = {
        // 甲供货商 (G01) would come first by number.
        {u"销售退货单录入"_s, customers, {u"零售客户"_s, u"批发客户"_s}, 9001},
        {u"收款单录入"_s, customers, {u"零售客户"_s, u"批发客户"_s}, 9001},
        {u"付款单录入"_s, {u"甲供货商"_s}, {u"供货商"_s}, 1},
    };
    // Sales returns and receipts offer customers, payments offer suppliers; a partner of the wrong
    // side is neither listed nor shown as a branch.
    for (const Case &c : cases)
        open(*main, c.entryName, u"添加"_s, 0, [&](TFwcheck &entry) {
            SCOPED_TRACE(c.entryName.toStdString());
            const ChooserSeen seen = OpenPartnerChooser(entry);
            EXPECT_EQ(seen.partners, c.partners);
            EXPECT_EQ(seen.branches, c.branches);
            EXPECT_EQ(entry.header().integer(u"customerid"), c.chosen);
        });
    // A kind whose posting moves no partner's balance offers every partner.
    open(*main, u"借出单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // The supplier comes first here, as G01 sorts before the customers' numbers.
        EXPECT_EQ(OpenPartnerChooser(entry).partners, QStringList{u"甲供货商"_s} + customers);
    });
    // A supplier's number typed into a retail order fills nothing: the chooser finds no customer of it.
    open(*main, u"零售订单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // G01 exists, but as a supplier. The lookup by number has to keep to the kind's partners
        // just as the chooser's list does, or the order would get a supplier as its customer.
        Type(entry, u"number,customerid,id"_s, u"G01"_s);
        const ChooserSeen seen = OpenPartnerChooser(entry, [&] { PressEnterIn(entry, u"number,customerid,id"_s); });
        EXPECT_EQ(seen.partners, QStringList());
        EXPECT_EQ(entry.header().text(u"customerid"), QString());
    });
}

TEST_P(HeaderChoosingTest, ACustomerNumberOneCustomerHasFillsTheCustomerWithoutAChooserOrDiscount)
{
    fakeWindow(u"TFchoose"_s, NotChosen());
    auto main = loggedIn();
    // Both windows go through the same lookup but reach it differently, which is why the key is
    // replaced by a direct call for one of them.
    for (const QString &entryName : {u"零售订单录入"_s, u"零售单录入"_s})
        open(*main, entryName, u"添加"_s, 0, [&](TFwcheck &entry) {
            SCOPED_TRACE(entryName.toStdString());
            opened_.clear();
            Type(entry, u"number,customerid,id"_s, u"R01"_s);
            QLineEdit *number = EditOf(entry, u"number,customerid,id"_s);
            number->setFocus();
            // On a retail bill Enter passes a typed number (a new customer's); the field's own step looks it up.
            if (entryName == u"零售单录入")
                entry.chooseFieldValue(OrdOf(entry, u"number,customerid,id"_s), number);
            else
                entry.fieldKeyPressed(*number, Qt::Key_Return);
            // R01 belongs to one customer, so the record is taken at once; the fake chooser would
            // have left a call here.
            EXPECT_TRUE(opened_.isEmpty());
            EXPECT_EQ(entry.header().integer(u"customerid"), 2);
            EXPECT_EQ(EditOf(entry, u"name,customerid,id"_s)->text(), u"乙会员"_s);
            // The profile fields come from the customer's row under other names: khdh from
            // lxphone, khsr from Birthday. ABC72 keeps its name.
            EXPECT_EQ(entry.header().text(u"khdh"), u"555"_s);
            EXPECT_EQ(entry.header().text(u"khsr"), u"01-02"_s);
            EXPECT_EQ(entry.header().text(u"ABC72"), u"甲"_s);
            EXPECT_EQ(entry.discountRate(), 0) << "only a choice applies the member discount";
            // The focus goes on to the next field, the customer's name, although that is filled by
            // now.
            EXPECT_EQ(entry.focusWidget(), entry.fieldControl(u"name,customerid,id"));
            // The retail bill has input fields for these values, so their texts are checked
            // besides the header.
            if (entryName == u"零售单录入") {
                EXPECT_EQ(EditOf(entry, u"khdh"_s)->text(), u"555"_s);
                EXPECT_EQ(EditOf(entry, u"jf,customerid,id"_s)->text(), u"500"_s);
                EXPECT_EQ(EditOf(entry, u"gmcs,customerid,id"_s)->text(), u"3"_s);
            }
        });
    open(*main, u"零售订单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        opened_.clear();
        Type(entry, u"number,customerid,id"_s, u"R02"_s);
        PressEnterIn(entry, u"number,customerid,id"_s);
        // R02 fits customers 3 and 4, so the window does not pick one itself; it opens the chooser
        // filtered by the number, and as nothing is chosen there the header stays without a
        // customer.
        ASSERT_EQ(opened_.size(), 1) << "two customers have the number";
        EXPECT_EQ(opened_[0].field(u"Filter"), u"number like '%R02%'"_s);
        EXPECT_EQ(entry.header().text(u"customerid"), QString());
    });
}

TEST_P(HeaderChoosingTest, ChoosingACustomerFillsItsFieldsProfileDiscountAndStoresTheChosenNode)
{
    // The answer carries customer 2 and a filter that differs from the stored one, so the test can
    // see where the filter goes.
    fakeWindow(u"TFchoose"_s, Chosen(customer(2), u"itemindex=3"_s));
    auto main = loggedIn();
    open(*main, u"零售单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // The name is empty, so Enter opens the chooser instead of moving on.
        PressEnterIn(entry, u"name,customerid,id"_s);
        ASSERT_EQ(opened_.size(), 1);
        EXPECT_EQ(opened_[0].field(u"ChooseParam"), QString());
        EXPECT_EQ(entry.header().integer(u"customerid"), 2);
        EXPECT_EQ(EditOf(entry, u"name,customerid,id"_s)->text(), u"乙会员"_s);
        // Number, name and the other customer fields refer to one customerid, so a choice made in
        // one of them has to refresh the rest.
        EXPECT_EQ(EditOf(entry, u"number,customerid,id"_s)->text(), u"R01"_s) << "the number is shown too";
        EXPECT_EQ(EditOf(entry, u"xfmoney,customerid,id"_s)->text(), u"1000"_s);
        EXPECT_EQ(EditOf(entry, u"khsj"_s)->text(), u"139"_s);
        // The rows hold 0.9 and 0.8, and the level 二级会员 picks the latter. Found by its number, the
        // same customer gets no discount.
        EXPECT_EQ(entry.discountRate(), 0.8) << "二级会员: the second threshold row";
        // Passes over the customer fields that the choice has just filled.
        EXPECT_EQ(entry.focusWidget(), entry.fieldControl(u"khdh"));
        // The open window's layout takes the new filter at once; the query below checks that it
        // was also written to the settings database.
        EXPECT_EQ(entry.layout().headerField(u"name,customerid,id")->xzparam, u"itemindex=3"_s);
    });
    const db::RowSet stored = main->settingsDatabase().query(
        u"SELECT efname, xzparam FROM writeset WHERE wname = '零售单录入' AND setname = '主表字段' "
        u"AND efname IN ('name,customerid,id', 'number,customerid,id') ORDER BY ord"_s);
    // Both rows belong to the same customer, but the filter is kept by field: one takes the new
    // value and the other keeps its class filter.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].text(u"xzparam"), u"class like '%零售客户%'"_s);
    EXPECT_EQ(stored[1].text(u"xzparam"), u"itemindex=3"_s);
}

TEST_P(HeaderChoosingTest, ChoosingTheOutStoreLeavesTheInStore)
{
    // Both store fields use the same chooser, so the answer alone does not say which field it is
    // for.
    fakeWindow(u"TFchoose"_s, Chosen(accountSet()->query(u"SELECT * FROM store WHERE id = 2"_s)));
    auto main = loggedIn();
    open(*main, u"同价调拨单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // The in store is filled first, with another store than the one chosen next, so that an
        // overwrite would be noticed.
        Choose(entry, u"name,jhstoreid,id"_s, u"1"_s, u"总店"_s);
        ButtonOf(entry, u"name,chstoreid,id"_s)->click();
        EXPECT_EQ(entry.header().integer(u"chstoreid"), 2);
        EXPECT_EQ(EditOf(entry, u"name,chstoreid,id"_s)->text(), u"分店"_s);
        EXPECT_EQ(entry.header().integer(u"jhstoreid"), 1);
        EXPECT_EQ(EditOf(entry, u"name,jhstoreid,id"_s)->text(), u"总店"_s);
    });
}

TEST_P(HeaderChoosingTest, AReceivableDocumentChooserNeedsThePayerFirst)
{
    fakeWindow(u"TFchoose"_s, NotChosen());
    auto main = loggedIn();
    open(*main, u"收款单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // The receivables to choose from depend on the payer, so without one the window asks for
        // it and opens no chooser.
        ButtonOf(entry, u"number,ysdjid,id"_s)->click();
        EXPECT_TRUE(opened_.isEmpty());
        EXPECT_EQ(prompter_.texts(), QStringList{u"请先选择付款单位。"_s});
        Choose(entry, u"name,customerid,id"_s, u"1"_s, u"甲供货商"_s);
        ButtonOf(entry, u"number,ysdjid,id"_s)->click();
        ASSERT_EQ(opened_.size(), 1);
        EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"应收单据选择"_s);
        // The payer's id goes along as the parameter, which limits the chooser to that partner's
        // documents.
        EXPECT_EQ(opened_[0].field(u"ChooseParam"), u"1"_s);
    });
}

TEST_P(HeaderChoosingTest, EnterPastTheLastTypedFieldSavesADraftAndPastTheLastChosenOneKeepsTheFocus)
{
    auto main = loggedIn();
    const auto saved = open(*main, u"零售单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // The line is needed for the save at the end, since a document without lines is refused.
        test::EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"1"_s}});
        PressEnterIn(entry, u"zy"_s);
        EXPECT_TRUE(entry.isVisible()) << "the fields below the grid follow";
        // This is the last field of the layout: Enter has nowhere to go, so it saves the draft and
        // closes the window.
        PressEnterIn(entry, u"description"_s);
        EXPECT_FALSE(entry.isVisible());
    });
    ASSERT_EQ(saved.value(u"Changed"_s), u"true"_s);
    EXPECT_EQ(header(saved.value(u"DocumentId"_s).toLongLong()).size(), 1);

    // Takes the remark out of the window, which leaves the subject, a chosen field, as the last
    // one.
    setLayout(*main, u"零售单录入"_s, u"description"_s, u"ifw"_s, u"false"_s);
    fakeWindow(u"TFchoose"_s, Chosen(accountSet()->query(u"SELECT * FROM subject WHERE id = 9001"_s)));
    const auto kept = open(*main, u"零售单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        PressEnterIn(entry, u"name,subjectid,id"_s);
        ASSERT_EQ(opened_.size(), 1);
        EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"科目选择"_s);
        EXPECT_EQ(entry.header().integer(u"subjectid"), 9001);
        EXPECT_TRUE(entry.isVisible());
        // A choice in the last field does not save: the clerk can still look at what was chosen,
        // and the result says that nothing changed.
        EXPECT_EQ(entry.focusWidget(), entry.fieldControl(u"name,subjectid,id"));
    });
    EXPECT_EQ(kept.value(u"Changed"_s), u"false"_s);
}

TEST_P(HeaderChoosingTest, TheDatePickerWritesItsDateEvenIntoAReadOnlyField)
{
    auto main = loggedIn();
    // Read-only concerns the layout's say over typing; the picker has to work regardless.
    setLayout(*main, u"进货单录入"_s, u"rq"_s, u"readonly"_s, u"true"_s);
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        QToolButton *picker = ButtonOf(entry, u"rq"_s, true);
        ASSERT_NE(picker, nullptr);
        // Emits the calendar's own signal, so the menu need not be popped up. The single-digit
        // month and day have to come out with two digits.
        Q_EMIT picker->menu()->findChild<QCalendarWidget *>()->clicked(QDate(2026, 3, 5));
        EXPECT_EQ(EditOf(entry, u"rq"_s)->text(), u"2026-03-05"_s);
        EXPECT_EQ(entry.header().text(u"rq"), u"2026-03-05"_s);
        // Enter moves on to the partner field and does not stop at the picker's button.
        PressEnterIn(entry, u"rq"_s);
        EXPECT_EQ(entry.focusWidget(), entry.fieldControl(u"name,customerid,id")) << "past the picker";
    });
}

// The date field takes typed digits even where the layout makes it read-only;
// leaving it writes the date into the header as yyyy-mm-dd, or names the day
// that does not exist and takes the focus back.
TEST_P(HeaderChoosingTest, TheDateFieldTakesTypedDigitsAndChecksThemWhenLeft)
{
    auto main = loggedIn();
    setLayout(*main, u"进货单录入"_s, u"rq"_s, u"readonly"_s, u"true"_s);
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        entry.activateWindow();
        // Focus events reach a field only while its window is active, and the check of the date
        // hangs on the field losing the focus.
        ASSERT_TRUE(test::WaitFor([&entry] { return entry.isActiveWindow(); }));
        QLineEdit *date = EditOf(entry, u"rq"_s);
        // Selects the present date first, so the keys replace it, and leaves the field as the Tab
        // key would.
        const auto typeAndLeave = [&](const QString &text) {
            date->setFocus();
            date->selectAll();
            test::TypeKeys(*date, text);
            entry.fieldControl(u"name,customerid,id")->setFocus(Qt::TabFocusReason);
        };
        // Dots and missing zeros are accepted: 2026.3.5 becomes 2026-03-05 both in the field and
        // in the header.
        typeAndLeave(u"2026.3.5"_s);
        EXPECT_EQ(date->text(), u"2026-03-05"_s);
        EXPECT_EQ(entry.header().text(u"rq"), u"2026-03-05"_s);
        EXPECT_TRUE(prompter_.texts().isEmpty());

        // Eight digits are read as year, month and day, giving 2026-02-30. The message shows the
        // date in that form, not as typed.
        typeAndLeave(u"20260230"_s);
        EXPECT_EQ(prompter_.texts(), QStringList{u"没有'2026-02-30'这一天，请输入一个存在的日期。"_s});
        // Waits because the focus may come back later through the event loop, not within the call
        // that left the field.
        EXPECT_TRUE(test::WaitFor([date] { return date->hasFocus(); }));
    });
}

TEST_P(HeaderChoosingTest, ACategoryFieldTakesThePathChosenAndKeepsTheFocus)
{
    auto main = loggedIn();
    // Turns the plain text field zy into one chosen from the goods categories, so the test does
    // not depend on a layout that has such a field.
    setLayout(*main, u"进货单录入"_s, u"zy"_s, u"wkind"_s, u"选择"_s);
    setLayout(*main, u"进货单录入"_s, u"zy"_s, u"xzname"_s, u"商品类别"_s);
    for (const bool selected : {false, true}) {
        opened_.clear();
        // The path is in the answer both times, so the case without a choice shows that Selected
        // decides and not the presence of a path.
        fakeWindow(u"TFcchoose"_s, {{u"Selected"_s, selected ? u"true"_s : u"false"_s}, {u"ChosenPath"_s, u"/饮料"_s}});
        open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
            PressEnterIn(entry, u"zy"_s);
            ASSERT_EQ(opened_.size(), 1);
            EXPECT_EQ(opened_[0].field(u"ClassKind"), u"商品类别"_s);
            EXPECT_EQ(entry.header().text(u"zy"), selected ? u"/饮料"_s : QString());
            EXPECT_EQ(entry.focusWidget(), entry.fieldControl(u"zy"));
            // Ends the callback, not the loop: with the field still empty, another Enter would
            // open the chooser again.
            if (!selected)
                return;
            PressEnterIn(entry, u"zy"_s);
            EXPECT_EQ(opened_.size(), 1) << "a filled category field moves on";
            EXPECT_NE(entry.focusWidget(), entry.fieldControl(u"zy"));
        });
    }
}

TEST_P(HeaderChoosingTest, AViewedDocumentShowsWhatItsChosenFieldsReferTo)
{
    auto db = accountSet();
    // Document 71, a receipt, refers to the wholesale bill 70 through ysdjid. That is the
    // reference its field shows and opens.
    db->execute(u"INSERT INTO maincheck (id, number, djtype, rq, customerid, ifcheck, ifrollback) "
                u"VALUES (70, 'W70', '批发单', '2026-12-01', 1, 'true', 'false')"_s);
    db->execute(u"INSERT INTO maincheck (id, number, djtype, rq, customerid, ysdjid, ifcheck, ifrollback) "
                u"VALUES (71, 'S71', '收款单', '2026-12-02', 1, 70, 'false', 'false')"_s);
    fakeWindow(u"TFchoose"_s, NotChosen());
    // The receivable document opens in a nested entry window, recorded here.
    const client::WindowOpener entryWindow = *windows_.opener(u"TFwcheck"_s);
    // Replaces the entry window's opener by one that records the wholesale bill and hands other
    // calls to the real opener. That one was copied beforehand, as the outer window has to open
    // for real.
    windows_.addWindow(u"TFwcheck"_s,
                       [this, entryWindow](client::ClientContext &context, const client::WindowCall &call) {
                           if (call.field(u"EntryName") != u"批发单录入")
                               return entryWindow(context, call);
                           opened_.append(call);
                           return client::WindowResult();
                       });
    auto main = loggedIn();
    open(*main, u"收款单录入"_s, u"查看"_s, 71, [&](TFwcheck &entry) {
        EXPECT_FALSE(ButtonOf(entry, u"name,customerid,id"_s)->isEnabled()) << "no record window yet";
        // The header holds the id 70; the field shows the number of the document behind it.
        EXPECT_EQ(EditOf(entry, u"number,ysdjid,id"_s)->text(), u"W70"_s);
        PressEnterIn(entry, u"name,agentid,id"_s);
        EXPECT_TRUE(opened_.isEmpty()) << "Enter only walks through a viewed document";
        // In a viewed document the button opens the record referred to and not a chooser. The call
        // asks for viewing too, so the bill cannot be changed by this way in.
        ButtonOf(entry, u"number,ysdjid,id"_s)->click();
        ASSERT_EQ(opened_.size(), 1);
        EXPECT_EQ(opened_[0].fields,
                  (QList<QPair<QString, QString>>{
                      {u"EntryName"_s, u"批发单录入"_s}, {u"EntryAction"_s, u"查看"_s}, {u"DocumentId"_s, u"70"_s}}));
    });
    // With a record window registered the partner's button works, where the first window had it
    // disabled.
    fakeWindow(u"TFwbaseinfo"_s);
    opened_.clear();
    open(*main, u"收款单录入"_s, u"查看"_s, 71, [&](TFwcheck &entry) {
        ButtonOf(entry, u"name,customerid,id"_s)->click();
        ButtonOf(entry, u"name,agentid,id"_s)->click(); // no employee: nothing to show
        // Two clicks, one call: the empty employee reference opens nothing.
        ASSERT_EQ(opened_.size(), 1);
        // The window is picked by the partner's class: partner 1 is a supplier, so the supplier's
        // record window is asked for.
        EXPECT_EQ(opened_[0].fields,
                  (QList<QPair<QString, QString>>{
                      {u"EntryName"_s, u"供货商录入"_s}, {u"EntryAction"_s, u"查看"_s}, {u"RecordId"_s, u"1"_s}}));
    });
}

TEST_P(HeaderChoosingTest, AViewedDocumentsNumberAndDateLookReadOnly)
{
    // The document is written straight into the table, with its check mark set, and opened only
    // for viewing.
    accountSet()->execute(u"INSERT INTO maincheck (id, number, djtype, rq, customerid, ifcheck, ifrollback) "
                          u"VALUES (70, 'J70', '进货单', '2026-12-01', 1, 'true', 'false')"_s);
    auto main = loggedIn();
    open(*main, u"进货单录入"_s, u"查看"_s, 70, [&](TFwcheck &entry) {
        for (const QString &efname : {u"number"_s, u"rq"_s}) {
            const QLineEdit *edit = EditOf(entry, efname);
            EXPECT_TRUE(edit->isReadOnly()) << efname.toStdString();
            // A window gives its first field the focus on opening, and a line edit may select its
            // text then; a viewed document should show neither.
            EXPECT_NE(entry.focusWidget(), edit) << efname.toStdString() << ": no caret in a viewed document";
            EXPECT_FALSE(edit->hasSelectedText()) << efname.toStdString();
        }
        // The picker is still there and ButtonOf finds it; it is hidden, not left out.
        EXPECT_FALSE(ButtonOf(entry, u"rq"_s, true)->isVisible()) << "no calendar to pick a date from";
        EXPECT_EQ(test::LookFaults(entry), QStringList());
        test::SaveScreenshot(entry, u"entry-purchase-viewed.png"_s);
    });
}

// Runs on the shared list of engines and names the runs after them, so a failure tells its engine.
INSTANTIATE_TEST_SUITE_P(Engines, HeaderChoosingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfwcheck_header_test
