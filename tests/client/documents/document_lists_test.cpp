// The document lists on a real server: the SQL of every mode on a table of
// documents, the grid, the ordering of the history, the stored widths, and
// the actions on listed documents.

#include "client/documents/document_list_query.h"
#include "common/right_names.h"
#include "tests/client/documents/document_lists_fixture.h"
#include "tests/client/screenshot.h"

#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

namespace document_lists_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using test::Cell;
using test::ChooseInDialog;
using test::ColumnTitled;
using test::Doc;
using test::EnterLine;
using test::FillPurchase;
using test::ListedIds;

using DocumentListsTest = test::DocumentListsFixture;

// Drafts 1-3 (2 without agent or partner, 3 of a kind with a quote), history
// 4-7 (6 reversed, 7 its red copy), open orders 8, 9, 12 and 10 (whose partner
// is gone), executed orders 11 and 14 (outside the range), a template 13.
TEST_P(DocumentListsTest, EachModeListsItsDocuments)
{
    // Document 13 is marked as audited like the history's documents, but its kind is a template,
    // so it must stay out of the history. Document 3 has a quote in its kind, which the filter has
    // to carry through the SQL text intact.
    add({{1, u"进货单"_s, u"2006-03-03"_s},
         {2, u"零售单"_s, u"2006-03-01"_s, u"false"_s, u"false"_s, 0, 0},
         {3, u"O'Neil单"_s, u"2006-03-02"_s},
         {4, u"进货单"_s, u"2006-03-04"_s, u"true"_s},
         {5, u"批发单"_s, u"2006-03-05"_s, u"true"_s},
         {6, u"进货单"_s, u"2006-03-06"_s, u"true"_s, u"true"_s},
         {7, u"进货单"_s, u"2006-03-06"_s, u"true"_s, u"true"_s},
         {8, u"进货订单"_s},
         {9, u"销售订单"_s},
         {10, u"进货订单"_s, u"2006-03-10"_s, u"false"_s, u"false"_s, 99},
         {11, u"进货订单"_s, u"2006-03-10"_s, u"true"_s},
         {12, u"零售订单"_s},
         {13, u"进货单模板"_s, u"2006-03-10"_s, u"true"_s},
         {14, u"销售订单"_s, u"2006-04-02"_s, u"true"_s}});
    auto main = loggedIn();
    auto db = accountSet();
    struct Case {
        QString mode, docKind;
        bool showReversed;
        QStringList ids;
    };
    // Drafts come by date: 2 of the 1st, 3 of the 2nd, 1 of the 3rd. Draft 2 is listed although it
    // has no partner, while order 10, whose partner 99 does not exist, is left out. Executed sales
    // orders are empty because order 14 is dated 2 April, after the range.
    const QList<Case> cases{
        {client::kDraftsMode, {}, true, {u"2"_s, u"3"_s, u"1"_s}},
        {client::kDraftsMode, u"进货单"_s, true, {u"1"_s}},
        {client::kDraftsMode, u"O'Neil单"_s, true, {u"3"_s}},
        {client::kHistoryMode, {}, true, {u"4"_s, u"5"_s, u"6"_s, u"7"_s}},
        {client::kHistoryMode, {}, false, {u"4"_s, u"5"_s}},
        {client::kHistoryMode, u"进货单"_s, true, {u"4"_s, u"6"_s, u"7"_s}},
        {client::kHistoryMode, u"O'Neil单"_s, true, {}},
        {client::kTemplatesMode, u"进货单"_s, true, {u"13"_s}},
        {client::kOpenPurchaseOrdersMode, {}, true, {u"8"_s}},
        {client::kOpenSalesOrdersMode, {}, true, {u"9"_s}},
        {client::kOpenRetailOrdersMode, {}, true, {u"12"_s}},
        {client::kDonePurchaseOrdersMode, {}, true, {u"11"_s}},
        {client::kDoneSalesOrdersMode, {}, true, {}},
    };
    for (const Case &c : cases) {
        const client::ListDefinition *mode = client::FindListMode(c.mode);
        // Stops the test here, since the mode is dereferenced in the next statement.
        ASSERT_TRUE(mode);
        // The SQL is built and run without a list window. It depends on the mode, the layout read
        // from the settings database and the four filter values, and its first column is the
        // document id.
        const QString sql = client::ListSql(*mode, client::ReadListLayout(main->settingsDatabase(), mode->layoutName),
                                            {u"2006-03-01"_s, u"2006-03-31"_s, c.docKind, c.showReversed});
        QStringList ids;
        for (const db::Row &row : db->query(sql))
            ids << row.text(0);
        EXPECT_EQ(ids, c.ids) << c.mode.toStdString() << " " << c.docKind.toStdString() << ": " << sql.toStdString();
    }
}

TEST_P(DocumentListsTest, TheDraftsShowMoneyRoundedAndAGridOfAtLeastSixteenRows)
{
    // Amounts are shown to two decimals without trailing zeros: 3.14159 becomes 3.14, -0.456
    // becomes -0.46 and 12.349 becomes 12.35, while 12.5 and 7 stay as they are.
    const QList<double> amounts{12.5, 3.14159, -0.456, 7, 12.349};
    QList<Doc> docs;
    // Dates rise with the ids, from 1 to 20 March, so the order by date puts document i + 1 into
    // row i and the amounts can be read back by index.
    for (int i = 0; i < 20; ++i)
        docs.append({i + 1, u"进货单"_s, u"2006-03-%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'))});
    for (int i = 0; i < amounts.size(); ++i)
        docs[i].cjmoney = amounts[i];
    // The second document has neither agent nor partner. It must keep its row, with a blank agent.
    docs[1].agentid = 0;
    docs[1].customerid = 0;
    add(docs);
    auto main = loggedIn();
    auto drafts = list(*main, client::kDraftsMode);
    EXPECT_EQ(drafts->windowTitle(), u"业务草稿"_s);
    EXPECT_EQ(drafts->currentPage(), u"unchecked"_s);
    EXPECT_EQ(drafts->grid()->rowCount(), 20) << "twenty rows under the header";
    QStringList shown;
    for (int r = 0; r < amounts.size(); ++r)
        shown << Cell(*drafts, r, u"成交金额"_s);
    EXPECT_EQ(shown, (QStringList{u"12.5"_s, u"3.14"_s, u"-0.46"_s, u"7"_s, u"12.35"_s}));
    EXPECT_EQ(Cell(*drafts, 0, u"行号"_s), u"1"_s);
    EXPECT_EQ(Cell(*drafts, 0, u"经手人"_s), u"张三"_s);
    EXPECT_EQ(Cell(*drafts, 1, u"经手人"_s), QString());
    EXPECT_EQ(Cell(*drafts, 0, u"单据名称"_s), u"进货单"_s);
    // Column 0 holds the document id, which the actions need and the user does not see.
    EXPECT_TRUE(drafts->grid()->isColumnHidden(0));
    EXPECT_TRUE(drafts->button(u"SpeedButton5"_s)->isEnabled());
    drafts->show();
    test::SaveScreenshot(*drafts, u"drafts.png"_s);
    drafts->hide();

    // Reloading with three documents shrinks the grid from 20 rows to the minimum of 16, and the
    // rows of the deleted documents must not linger.
    accountSet()->execute(u"DELETE FROM maincheck WHERE id > 3"_s);
    drafts->FormShow();
    EXPECT_EQ(drafts->grid()->rowCount(), 16) << "three documents and empty rows to 16";
    EXPECT_EQ(ListedIds(*drafts).size(), 3);
}

// 2.5 × 78.55 is 196.375, stored so: the bill's total and its row in the
// history show it alike, to the set's decimals.
TEST_P(DocumentListsTest, ABillsAmountShowsAlikeInItsEntryWindowAndInTheHistory)
{
    // The same bill is entered once with two decimals and once with none. The setting is made
    // before the login, so each session starts with its own.
    for (const auto &[decimals, shown] : {std::pair{u"2"_s, u"196.38"_s}, {u"0"_s, u"196"_s}}) {
        SCOPED_TRACE(decimals.toStdString());
        setAccountSetting(u"其它配置"_s, u"金额小数位数"_s, decimals);
        auto main = loggedIn(kalvo::kSuperUser, test::kTestPassword, u"2006-03-10"_s);
        QString total;
        prompter_.clear();
        prompter_.queueAnswer(ui::Button::Yes);
        const auto result = open(*main, u"批发单录入"_s, u"添加"_s, 0, [&](client::TFwcheck &entry) {
            FillPurchase(entry);
            client::DetailGrid &grid = *entry.grid(0);
            EnterLine(grid, 1, u"1"_s, {{u"数量"_s, u"2.5"_s}, {u"价格"_s, u"78.55"_s}});
            entry.leaveGrid(grid);
            // The total is read after the grid is left and before the audit, while the entry
            // window is still open.
            total = entry.findChild<QLabel *>(u"hjmoney"_s)->text();
            if (decimals == u"2")
                test::SaveScreenshot(entry, u"wholesale-total.png"_s);
            entry.auditDocument();
        });
        const qint64 id = result.value(u"DocumentId"_s).toLongLong();
        // Ends the test if the bill was not audited, with the prompts as the message, because the
        // lines below read its stored header and its row in the history.
        ASSERT_EQ(stored(id, u"ifcheck"_s), u"true"_s) << prompter_.texts().join(u'|').toStdString();
        // The stored amount keeps all its decimals; the setting affects what is shown and not what
        // is saved.
        EXPECT_EQ(header(id).first().number(u"cjmoney"), 196.375);
        auto history = list(*main, client::kHistoryMode);
        ASSERT_EQ(ListedIds(*history).value(0), QString::number(id));
        EXPECT_EQ(total, shown);
        EXPECT_EQ(Cell(*history, 0, u"成交金额"_s), shown);
        if (decimals == u"2") {
            history->show();
            test::SaveScreenshot(*history, u"history-amount.png"_s);
            history->hide();
        }
        // Clears the bill away, so that in the next round the first history row is that round's
        // own.
        accountSet()->execute(u"DELETE FROM maincheck"_s);
    }
}

TEST_P(DocumentListsTest, TheHistoryShowsReversedRowsRedUntilFilteredAndStoresItsOrder)
{
    // Ascending dates would put 2 and 3 first, and after the next statement document 3 has the
    // number A, which sorts before NO0001. The expected 1, 2, 3 therefore shows that neither order
    // applies at the start.
    add({{1, u"进货单"_s, u"2006-03-02"_s, u"true"_s},
         {2, u"进货单"_s, u"2006-03-01"_s, u"true"_s, u"true"_s},
         {3, u"进货单"_s, u"2006-03-01"_s, u"true"_s, u"true"_s}});
    accountSet()->execute(u"UPDATE maincheck SET number = 'A' WHERE id = 3"_s);
    auto main = loggedIn();
    auto history = list(*main, client::kHistoryMode);
    EXPECT_EQ(history->currentPage(), u"checked"_s);
    EXPECT_EQ(ListedIds(*history), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // The history has a second hidden column, so its line number stands in column 2, one further
    // than in the drafts.
    EXPECT_TRUE(history->grid()->isColumnHidden(1));
    EXPECT_EQ(history->grid()->horizontalHeaderItem(2)->text(), u"行号"_s);
    EXPECT_NE(history->grid()->item(0, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(history->grid()->item(1, 3)->foreground().color(), QColor(Qt::red));
    history->grid()->setCurrentCell(1, 2);
    history->show();
    test::SaveScreenshot(*history, u"history-red-row.png"_s);
    history->hide();

    // The dialog sets the order by r3 and hides reversed documents by the checkbox. Both take
    // effect at once: documents 2 and 3 disappear, and the order is written to the settings
    // database.
    driver_.then(ChooseInDialog(u"r3"_s, u"checkbox1"_s));
    history->SpeedButton29Click();
    EXPECT_EQ(ListedIds(*history), QStringList{u"1"_s});
    EXPECT_FALSE(history->ShowReversed);
    const db::RowSet order = main->settingsDatabase().query(
        u"SELECT qstring FROM readset WHERE rname = '经营历程查询' AND setname = '排序'"_s);
    ASSERT_EQ(order.size(), 1);
    EXPECT_EQ(order.first().text(0), u"order by maincheck.number"_s);
    // The checkbox is left alone this time, and the reversed documents return along with the first
    // order.
    driver_.then(ChooseInDialog(u"r1"_s));
    history->SpeedButton29Click();
    EXPECT_EQ(ListedIds(*history), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST_P(DocumentListsTest, AWidenedMovedColumnKeepsItsWidthExceptInExecutedOrders)
{
    add({{1, u"进货单"_s}, {2, u"进货订单"_s, u"2006-03-10"_s, u"true"_s}});
    // The large font setting is made before the login and shows in the grid as 12 point text and
    // rows 22 high.
    setAccountSetting(u"其它配置"_s, u"操作界面使用大字体"_s, u"true"_s);
    auto main = loggedIn();
    // The same steps run in both modes with different results: the drafts remember the new width,
    // and the executed orders come back with the original one.
    for (const QString &mode : {client::kDraftsMode, client::kDonePurchaseOrdersMode}) {
        const std::string what = mode.toStdString();
        auto first = list(*main, mode);
        EXPECT_EQ(first->grid()->font().pointSize(), 12) << what;
        EXPECT_EQ(first->grid()->verticalHeader()->defaultSectionSize(), 22) << what;
        const int column = ColumnTitled(*first->grid(), u"摘要"_s);
        const int width = first->grid()->columnWidth(column);
        first->grid()->setColumnWidth(column, width + 55);
        // Moving the column as well checks that its width stays with the column and not with the
        // position. The section is moved by its visual index, while the width is read and set by
        // the logical one.
        first->grid()->horizontalHeader()->moveSection(first->grid()->horizontalHeader()->visualIndex(column), 2);
        // The first window is closed before the second is loaded, as when a user reopens the list.
        first->reject();
        auto again = list(*main, mode);
        const int expected = mode == client::kDraftsMode ? width + 55 : width;
        // The column is looked up by title again, since the new window may have it at another
        // index.
        EXPECT_EQ(again->grid()->columnWidth(ColumnTitled(*again->grid(), u"摘要"_s)), expected) << what;
        again->reject();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentListsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace document_lists_test
