// The record chooser on a real server: the goods list with a store's stock,
// ticking and choosing, the prices of goods, the open receivable documents,
// the width write-back, and the dialog's chooser button that opens it.

#include "client/core/tdata.h"
#include "client/shell/tfdialog.h"
#include "platform/db/connection.h"
#include "tests/client/key_typing.h"
#include "tests/client/masterdata/chooser_fixture.h"
#include "tests/client/screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace tfchoose_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using test::ChosenColumn;
using test::Column;
using test::GoToRow;

using kalvo::test::PressKey;

// Seeds the account set before the test logs in and opens a chooser. Each test passes choose() the
// chooser's parameters and a callback that works the open chooser, then checks the values choose()
// hands back. The three goods differ in category, price and stock, so one set of rows serves both
// the goods list and the price list.
class ChooserTest : public test::ChooserFixture
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        auto db = accountSet();
        db->execute(u"INSERT INTO store (id, number, name) VALUES (1, '01', '总店')"_s);
        const QString goods = u"INSERT INTO goods (id, number, name, class, price3) VALUES (?, ?, ?, ?, ?)"_s;
        db->execute(goods, {1, u"001"_s, u"绿茶"_s, u"/饮料/茶"_s, 12.5});
        // The null QVariant carries the double type, so goods 2 and 3 have no price3 at all, which
        // is different from a price of zero. The price test relies on this: goods 1 lists 12.5 and
        // goods 2 lists nothing.
        db->execute(goods, {2, u"002"_s, u"红茶"_s, u"/饮料/茶"_s, QVariant(QMetaType::fromType<double>())});
        db->execute(goods, {3, u"003"_s, u"可乐"_s, u"/饮料/汽水"_s, QVariant(QMetaType::fromType<double>())});
        // Goods 2 gets no storegoods row, which is why its stock cell is expected to be blank and
        // not "0".
        db->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES (1, 1, 1, 5, 50)"_s);
        // 2.125 is exact in binary, so it lies precisely between two cents. The list is expected
        // to show 2.12, where rounding half up would give 2.13.
        db->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES (2, 1, 3, 2.125, 4)"_s);
    }
};

TEST_P(ChooserTest, TheGoodsListShowsTheStoresStockAndReturnsTheTickedGoodsInTickOrder)
{
    auto main = loggedIn();
    // The LIKE condition spans both drink categories, so all three goods are listed at first.
    // StoreId picks the store whose storegoods rows fill the stock column.
    const auto result = choose(
        *main,
        {{u"ChooseMode"_s, u"商品选择"_s}, {u"Filter"_s, u"goods.class like '/饮料%'"_s}, {u"StoreId"_s, u"1"_s}},
        [](client::TFchoose &chooser) {
            QTableWidget &grid = *chooser.grid();
            EXPECT_EQ(Column(grid, u"全名"_s), (QStringList{u"绿茶"_s, u"红茶"_s, u"可乐"_s}));
            EXPECT_EQ(Column(grid, u"库存余量"_s), (QStringList{u"5"_s, QString(), u"2.12"_s}));
            test::SaveScreenshot(chooser, u"chooser-商品选择.png"_s);

            chooser.SpeedButton4Click();
            EXPECT_TRUE(chooser.isVisible()) << "nothing ticked, nothing chosen";
            // The double-click handler is called directly and takes no row, so the current row has
            // to be set first.
            GoToRow(grid, u"全名"_s, u"可乐"_s);
            chooser.StringGrid1DblClick();
            // The first call ticks 红茶 and the second unticks it, so a double-click toggles. Goods
            // 2 must then be missing from the result, although it was ticked for a moment.
            GoToRow(grid, u"全名"_s, u"红茶"_s);
            chooser.StringGrid1DblClick();
            chooser.StringGrid1DblClick();
            EXPECT_EQ(Column(grid, u"选否"_s), (QStringList{QString(), QString(), client::kTick}));
            // Another category keeps the ticks; Enter ticks its row and chooses all.
            chooser.showCategory(u"/饮料/茶"_s);
            EXPECT_EQ(Column(grid, u"全名"_s), (QStringList{u"绿茶"_s, u"红茶"_s}));
            // 可乐 is not in this category, yet its tick from the earlier list still counts. Enter
            // adds goods 1 after goods 3 and closes the chooser with both.
            GoToRow(grid, u"全名"_s, u"绿茶"_s);
            PressKey(grid, Qt::Key_Return);
        });
    EXPECT_EQ(result.value(u"Selected"_s), u"true"_s);
    // The ids keep the order of ticking: goods 3 first, then goods 1 through Enter.
    EXPECT_EQ(result.value(u"CheckedIds"_s), u"3,1"_s);
    // The chosen rows come back as goods 1, then goods 3, while CheckedIds reads 3,1. The two must
    // not be paired by position.
    EXPECT_EQ(ChosenColumn(result, u"name"_s), (QStringList{u"绿茶"_s, u"可乐"_s}));
    // The SQL condition passed in is not handed back. A tree position such as "itemindex=0" is, as
    // the subject test at the end shows.
    EXPECT_EQ(result.value(u"Filter"_s), QString());
}

TEST_P(ChooserTest, AnEmptyListShowsOneBlankRowAndChoosesNothing)
{
    auto main = loggedIn();
    const auto result = choose(*main, {{u"ChooseMode"_s, u"员工选择"_s}}, [](client::TFchoose &chooser) {
        // The blank row counts in rowCount(), so a count of 1 does not prove that there is a
        // record. Enter on that row must neither choose it nor close the window, which is why the
        // callback has to reject.
        EXPECT_EQ(chooser.grid()->rowCount(), 1);
        PressKey(*chooser.grid(), Qt::Key_Return);
        EXPECT_TRUE(chooser.isVisible());
        chooser.reject();
    });
    EXPECT_EQ(result.value(u"Selected"_s), u"false"_s);
}

TEST_P(ChooserTest, APriceListShowsTheSetPricesOnly)
{
    auto main = loggedIn();
    const auto result =
        choose(*main, {{u"ChooseMode"_s, u"价格选择"_s}, {u"GoodsId"_s, u"1"_s}}, [](client::TFchoose &chooser) {
            // Goods 1 was given price3 and no other price, so a single row is expected; prices
            // that are not set get no row.
            EXPECT_EQ(Column(*chooser.grid(), u"价格"_s), QStringList{u"12.5"_s});
            PressKey(*chooser.grid(), Qt::Key_Return);
        });
    EXPECT_EQ(result.value(u"Selected"_s), u"true"_s);
    EXPECT_EQ(result.value(u"ChosenPrice"_s), u"12.5"_s);
    // Without any price the list has zero rows, unlike the empty employee list with its one blank
    // row. Code that reads the current row must cope with both forms of empty.
    choose(*main, {{u"ChooseMode"_s, u"价格选择"_s}, {u"GoodsId"_s, u"2"_s}}, [](client::TFchoose &chooser) {
        EXPECT_EQ(chooser.grid()->rowCount(), 0);
        chooser.SpeedButton4Click();
        EXPECT_TRUE(chooser.isVisible());
        chooser.reject();
    });
}

TEST_P(ChooserTest, OnlyAuditedUnreversedOpenSalesAreReceivable)
{
    auto db = accountSet();
    db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (7, 'K7', '甲商行', '/批发客户')"_s);
    // The placeholders follow the field order of Row below: amount goes to cjmoney and settled to
    // skje. The date and the empty zy are fixed in the text.
    const QString document = u"INSERT INTO maincheck (id, rq, number, djtype, customerid, cjmoney, skje, ifcheck, "
                             u"ifrollback, zy) VALUES (?, '2026-12-01', ?, ?, ?, ?, ?, ?, ?, '')"_s;
    // The two flags are strings because the columns are filled with the words 'true' and 'false'.
    struct Row {
        int id;
        QString number, kind;
        int partner;
        double amount, settled;
        QString audited, reversed;
    };
    // PF-1 is the one receivable document, with 100 - 30 = 70 still open. The others fail on one
    // condition apiece: 2 is not audited, 3 and 4 are reversed, 5 is settled in full (100 - 100 =
    // 0), 6 is a purchase and 8 belongs to partner 8. A condition dropped from the query therefore
    // shows up as an extra number in the list.
    for (const Row &r : QList<Row>{{1, u"PF-1"_s, u"批发单"_s, 7, 100, 30, u"true"_s, u"false"_s},
                                   {2, u"PF-2"_s, u"批发单"_s, 7, 100, 0, u"false"_s, u"false"_s},
                                   {3, u"PF-3"_s, u"批发单"_s, 7, 100, 0, u"true"_s, u"true"_s},
                                   {4, u"PF-3红"_s, u"批发单"_s, 7, 100, 0, u"true"_s, u"true"_s},
                                   {5, u"PF-5"_s, u"批发单"_s, 7, 100, 100, u"true"_s, u"false"_s},
                                   {6, u"JH-6"_s, u"进货单"_s, 7, 100, 0, u"true"_s, u"false"_s},
                                   {8, u"PF-8"_s, u"批发单"_s, 8, 100, 0, u"true"_s, u"false"_s}})
        db->execute(document, {r.id, r.number, r.kind, r.partner, r.amount, r.settled, r.audited, r.reversed});
    auto main = loggedIn();
    const auto result = choose(
        *main, {{u"ChooseMode"_s, u"应收单据选择"_s}, {u"ChooseParam"_s, u"7"_s}}, [](client::TFchoose &chooser) {
            EXPECT_EQ(Column(*chooser.grid(), u"单据编号"_s), QStringList{u"PF-1"_s});
            EXPECT_EQ(Column(*chooser.grid(), u"已收金额"_s), QStringList{u"30"_s});
            EXPECT_FALSE(chooser.findChild<QToolButton *>(u"SpeedButton6"_s)->isEnabled()) << "no document window yet";
            EXPECT_FALSE(chooser.findChild<QToolButton *>(u"SpeedButton8"_s)->isEnabled());
            test::SaveScreenshot(chooser, u"chooser-应收单据选择.png"_s);
            // No row was ticked, yet the button chooses PF-1. In the goods list the same button
            // does nothing without a tick.
            chooser.SpeedButton4Click();
        });
    EXPECT_EQ(ChosenColumn(result, u"number"_s), QStringList{u"PF-1"_s});
}

TEST_P(ChooserTest, WidthsAreWrittenBackByCaptionOnlyAfterAResize)
{
    auto main = loggedIn();
    // Queries the readset table anew on every call, so the comparisons see what was stored and not
    // what the grid holds. The row must exist, since first() is taken without a check.
    const auto width = [&] {
        return data_.Dbsetdata()
            .query(u"SELECT width FROM readset WHERE rname = '分店仓库选择' AND cfname = '名称'"_s)
            .first()
            .integer(0);
    };
    const qint64 before = width();
    // Opening and cancelling without a resize must leave the stored width alone; otherwise a mere
    // look at the list would overwrite it.
    choose(*main, {{u"ChooseMode"_s, u"分店仓库选择"_s}}, [](client::TFchoose &chooser) { chooser.reject(); });
    EXPECT_EQ(width(), before);
    choose(*main, {{u"ChooseMode"_s, u"分店仓库选择"_s}}, [](client::TFchoose &chooser) {
        // Setting the width in code resizes the header section just as dragging does. The chooser
        // is then cancelled, so the write-back must not depend on a record being chosen.
        chooser.grid()->setColumnWidth(3, 321); // the id, "行号", "编号", then "名称"
        chooser.reject();
    });
    EXPECT_EQ(width(), 321);
}

TEST_P(ChooserTest, TheGoodsSearchsSupplierButtonOpensTheChooserOnTheTypedName)
{
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (9, 'G9', '甲供货行', '/供货商')"_s);
    auto main = loggedIn();
    QString supplier;
    // Queued before ShowDialog(), which returns after the dialog has closed. The callback writes
    // to supplier by reference, so the variable has to live until then.
    driver_.then([&supplier](QDialog &dialog) {
        auto &d = dynamic_cast<client::TFdialog &>(dialog);
        d.control<QLineEdit>(u"edit5"_s)->setText(u"甲"_s);
        // OpenChooser() below does not return until the chooser is closed, so the code that works
        // the chooser is scheduled first and runs from the chooser's own event loop.
        QTimer::singleShot(0, [] {
            // While the search dialog is still the active modal window the cast gives null, so the
            // wait goes on until the chooser is in front.
            test::WaitFor([] { return dynamic_cast<client::TFchoose *>(QApplication::activeModalWidget()); });
            auto *chooser = dynamic_cast<client::TFchoose *>(QApplication::activeModalWidget());
            EXPECT_EQ(chooser->windowTitle(), u"往来客商选择"_s);
            EXPECT_EQ(Column(*chooser->grid(), u"全名"_s), QStringList{u"甲供货行"_s});
            chooser->SpeedButton4Click();
        });
        d.OpenChooser(1);
        // Read after OpenChooser() has returned, when the typed "甲" should have been replaced by
        // the full name of the chosen supplier.
        supplier = d.control<QLineEdit>(u"edit5"_s)->text();
        d.reject();
    });
    main->ShowDialog(u"商品查询"_s);
    EXPECT_EQ(supplier, u"甲供货行"_s);
}

TEST_P(ChooserTest, TheCategoryTreePreselectsItsNodeAndFiltersTheList)
{
    // One subject sits directly in the category and one a level deeper, to show whether the list
    // takes in sub-categories. 现金, expected below, is not inserted here and comes with the account
    // set.
    accountSet()->execute(u"INSERT INTO subject (id, number, name, class) VALUES (901, '1009', '备用金', '/资产类'), "
                          "(902, '1010', '工行', '/资产类/银行存款合计')"_s);
    auto main = loggedIn();
    const auto tree = [](client::TFchoose &chooser) { return chooser.findChild<QTreeWidget *>(u"TreeView1"_s); };
    // This Filter is no SQL: "itemindex=0" names a position in the tree, counted from 0, and so
    // selects the first node, 资产类.
    const auto result = choose(*main, {{u"ChooseMode"_s, u"科目选择"_s}, {u"Filter"_s, u"itemindex=0"_s}},
                               [&](client::TFchoose &chooser) {
                                   ASSERT_TRUE(tree(chooser)->isVisible());
                                   ASSERT_TRUE(tree(chooser)->currentItem());
                                   EXPECT_EQ(tree(chooser)->currentItem()->text(0), u"资产类"_s);
                                   const QStringList names = Column(*chooser.grid(), u"科目全名"_s);
                                   EXPECT_TRUE(names.contains(u"备用金"_s) && names.contains(u"现金"_s));
                                   EXPECT_FALSE(names.contains(u"工行"_s)) << "a sub-category is not listed";
                                   GoToRow(*chooser.grid(), u"科目全名"_s, u"备用金"_s);
                                   chooser.SpeedButton4Click();
                               });
    EXPECT_EQ(ChosenColumn(result, u"name"_s), QStringList{u"备用金"_s});
    EXPECT_EQ(result.value(u"Filter"_s), u"itemindex=0"_s);

    // Positions run from 0 to 8 in a tree of nine nodes, so 9 is one past the end. The chooser
    // must open with nothing selected.
    choose(*main, {{u"ChooseMode"_s, u"科目选择"_s}, {u"Filter"_s, u"itemindex=9"_s}}, [&](client::TFchoose &chooser) {
        EXPECT_TRUE(tree(chooser)->isVisible());
        EXPECT_FALSE(tree(chooser)->currentItem()) << "no node 9 in a tree of 9";
        chooser.reject();
    });
    // The same parameter now holds an SQL condition, which is applied to the names directly: '%现%'
    // matches 现金.
    choose(*main, {{u"ChooseMode"_s, u"科目选择"_s}, {u"Filter"_s, u"name like '%现%'"_s}},
           [&](client::TFchoose &chooser) {
               EXPECT_FALSE(tree(chooser)->isVisible()) << "an SQL condition hides the subject tree";
               EXPECT_EQ(Column(*chooser.grid(), u"科目全名"_s), QStringList{u"现金"_s});
               chooser.reject();
           });
    choose(*main, {{u"ChooseMode"_s, u"供货商选择"_s}}, [&](client::TFchoose &chooser) {
        EXPECT_TRUE(tree(chooser)->isVisible());
        test::SaveScreenshot(chooser, u"chooser-供货商选择.png"_s);
        chooser.reject();
    });
}

// Runs every ChooserTest once for each engine in kAllEngines.
INSTANTIATE_TEST_SUITE_P(Engines, ChooserTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfchoose_test
