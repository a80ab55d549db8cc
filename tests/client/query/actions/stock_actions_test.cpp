// The stock actions of the query window on a real server: the limits of
// 全部仓库上下限设置, the counts of 库存盘点 and the prices of 商品价格查询.
// Each runs as the window's button does, on a grid laid out by hand, and the
// database is read back after it.

#include "client/query/actions/query_actions.h"
#include "client/query/actions/stock_statements.h"
#include "client/query/query_operations.h"
#include "common/wire_number.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/query/result_layout.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace stock_actions_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The fake window with a dialog answer per opening, in turn; none left: cancelled.
class ScriptedWindow : public test::FakeQueryWindow
{
public:
    using FakeQueryWindow::FakeQueryWindow;

    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override
    {
        // Called for its record alone; the answer comes from answers_. An empty list stands for a
        // cancelled dialog, which also ends actions that open their dialog again and again, such
        // as the barcode scan.
        recordDialog(mode, defaults);
        return answers_.isEmpty() ? QStringList() : answers_.takeFirst();
    }

    // One inner list per opening of a dialog, holding its fields in order. run() replaces the
    // whole queue.
    QList<QStringList> answers_;
};

class StockActions : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    StockActions() : ShellFixture(test::UsableEngine(GetParam())) { InstallQueryActions(operations_); }

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        auto set = accountSet();
        // The prices of goods 1 all differ, so a value written to the wrong column shows. Goods 2
        // has no retail price, for the NULL cases, and goods 3 is left out of the bulk lists to
        // prove that they spare it.
        set->execute(u"INSERT INTO goods (id, number, name, lsprice, price2, price3, price4, dbprice, jhprice) VALUES "
                     "(1, 'AB-001', '可乐', 12, 11, 10, 9, 8, 7), (2, 'G2', '橙汁', NULL, 6, 6, 6, 6, 5), "
                     "(3, 'G3', '饼干', 20, 19, 18, 17, 16, 15)"_s);
        set->execute(u"INSERT INTO store (id, number, name) VALUES (1, 'S1', '甲店'), (2, 'S2', '乙店')"_s);
        // Row 11 is not counted yet, the others are. Row 13 lies in the other store and row 14
        // holds goods 3, so an update that reaches too far shows up in one of them.
        set->execute(
            u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, reallynumber, ifcheck) VALUES "
            "(11, 1, 1, 5, NULL, NULL), (12, 1, 2, 3, 4, '√'), (13, 2, 1, 7, 2, '√'), (14, 1, 3, 2, 1, '√')"_s);
        main_ = loggedIn();
    }

    // A window of `kind` whose grid holds the hidden id, "行号", `captions`
    // and `rows` (cells from the id on), then `spareRows` empty rows.
    ScriptedWindow &show(const QString &kind, const QStringList &captions, const QList<QStringList> &rows,
                         int spareRows = 0)
    {
        // Replaces the former window, so its records start empty and references returned by an
        // earlier call dangle.
        window_ = std::make_unique<ScriptedWindow>(data_, main_->login(), kind);
        test::ShowCells(window_->grid(), captions, rows);
        // Actions that move down stop at the last grid row. A spare row gives the cursor somewhere
        // to go: one listed row and one spare let it move from 1 to 2.
        window_->grid().setGridRows(window_->grid().gridRows() + spareRows);
        return *window_;
    }

    // Without answers the first dialog counts as cancelled. The messages in prompter_ are not
    // cleared here; a test that runs twice clears them or allows for the earlier ones.
    void run(const QString &operation, const QList<QStringList> &answers = {})
    {
        window_->answers_ = answers;
        operations_.find(operation)->run(*window_, *window_, {});
    }

    // The `columns` of the row `id` of `table`, numbers as the wire writes them, NULL as "-".
    QString stored(const QString &table, qint64 id, const QStringList &columns)
    {
        const db::RowSet rows =
            accountSet()->query(u"SELECT %1 FROM %2 WHERE id = ?"_s.arg(columns.join(u','), table), {id});
        QStringList values;
        for (const QString &column : columns) {
            const db::Row row = rows.first();
            // NULL must stay distinct from 0, because several actions are meant to leave it alone.
            // The numbers go through one formatter so that the engines' own spellings don't
            // matter. Goods 2 at the start reads "-/6/6/6/6/5". The mark in ifcheck is text and is
            // taken as it is.
            values << (row.isNull(column)       ? u"-"_s
                       : column == u"ifcheck"_s ? row.text(column)
                                                : FormatWireNumber(row.number(column)));
        }
        return values.join(u'/');
    }
    QString limits(const QString &table, qint64 id) { return stored(table, id, {u"uplimit"_s, u"downlimit"_s}); }
    QString count(qint64 id) { return stored(u"storegoods"_s, id, {u"reallynumber"_s, u"ifcheck"_s}); }
    // The order is that of the fields in the price dialogs, so a list of answers can be compared
    // with the result directly.
    QString prices(qint64 id)
    {
        return stored(u"goods"_s, id,
                      {u"lsprice"_s, u"price2"_s, u"price3"_s, u"price4"_s, u"dbprice"_s, u"jhprice"_s});
    }

    QueryOperations operations_;
    std::unique_ptr<TFmain> main_;
    std::unique_ptr<ScriptedWindow> window_;
};

const QString kLimitsKind = u"全部仓库上下限设置"_s;
const QString kStocktakeKind = u"库存盘点"_s;
const QString kPricesKind = u"商品价格查询"_s;

TEST_P(StockActions, GoodsLimitsFillTheRowAndMoveDownToTheLastRow)
{
    // The first row ends after the goods number, which leaves both limits empty. No spare rows are
    // asked for, so row 2 is the last one.
    auto &window = show(kLimitsKind, {u"商品编号"_s, u"库存上限"_s, u"库存下限"_s},
                        {{u"1"_s, u"1"_s, u"AB-001"_s}, {u"2"_s, u"2"_s, u"G2"_s, u"3"_s, u"1"_s}});
    run(u"SetGoodsLimits"_s, {{u"50"_s, u"5"_s}});
    EXPECT_EQ(window.calls_, QStringList{u"ShowDialog 设置库存上下限"_s});
    EXPECT_EQ(window.dialogDefaults_.value(0), (QStringList{u"0"_s, u"0"_s})) << "empty limits offer 0";
    EXPECT_EQ(limits(u"goods"_s, 1), u"50/5"_s);
    EXPECT_EQ(limits(u"goods"_s, 2), u"-/-"_s);
    // Columns 0 to 2 are the id, the row number and the goods number, so reading from column 3
    // gives the two limits.
    EXPECT_EQ(test::RowText(window.grid(), 1, 3), u"50|5"_s);
    EXPECT_EQ(window.currentRow(), 2);

    // "8.50" is parsed and written back in its shortest form, so the database and the cell agree
    // on 8.5. The cursor stands on row 2 from the run before, which is why goods 2 changes now.
    run(u"SetGoodsLimits"_s, {{u"8.50"_s, u"0.5"_s}});
    EXPECT_EQ(window.dialogDefaults_.value(1), (QStringList{u"3"_s, u"1"_s}));
    EXPECT_EQ(limits(u"goods"_s, 2), u"8.5/0.5"_s);
    EXPECT_EQ(test::RowText(window.grid(), 2, 3), u"8.5|0.5"_s) << "the number as a number";
    EXPECT_EQ(window.currentRow(), 2) << "the last row keeps the cursor";

    run(u"SetGoodsLimits"_s); // cancelled
    EXPECT_EQ(limits(u"goods"_s, 2), u"8.5/0.5"_s);
}

TEST_P(StockActions, AHiddenLimitColumnIsWrittenToTheDatabaseOnly)
{
    auto &window = show(kLimitsKind, {u"商品编号"_s, u"库存上限"_s}, {{u"1"_s, u"1"_s, u"AB-001"_s, u"9"_s}}, 1);
    // The list has no column for the lower limit: the dialog offers 0 for it, the database takes
    // the answer 5, and the row keeps its two cells. The cursor moves on to the spare row, blank
    // or not.
    run(u"SetGoodsLimits"_s, {{u"50"_s, u"5"_s}});
    EXPECT_EQ(window.dialogDefaults_.value(0), (QStringList{u"9"_s, u"0"_s}));
    EXPECT_EQ(limits(u"goods"_s, 1), u"50/5"_s);
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"AB-001|50"_s);
    EXPECT_EQ(window.currentRow(), 2);
}

TEST_P(StockActions, BulkGoodsLimitsChangeTheListedGoodsOnly)
{
    auto &window =
        show(kLimitsKind, {u"库存上限"_s, u"库存下限"_s}, {{u"1"_s, u"1"_s}, {u"2"_s, u"2"_s, u"4"_s, u"2"_s}}, 1);
    // The goods are taken from the ids in column 0. Row 3 has none, so it adds nothing to the
    // update and its cells stay empty.
    run(u"BulkSetGoodsLimits"_s, {{u"50"_s, u"5"_s}});
    EXPECT_EQ(limits(u"goods"_s, 1), u"50/5"_s);
    EXPECT_EQ(limits(u"goods"_s, 2), u"50/5"_s);
    EXPECT_EQ(limits(u"goods"_s, 3), u"-/-"_s) << "not listed";
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"50|5"_s);
    EXPECT_EQ(test::RowText(window.grid(), 2, 2), u"50|5"_s);
    EXPECT_EQ(test::RowText(window.grid(), 3, 2), u"|"_s);
    // This bulk change moves the cursor down by one, from 1 to 2, whereas the store limits and the
    // uniform prices leave it on row 1.
    EXPECT_EQ(window.currentRow(), 2);
}

TEST_P(StockActions, BulkStoreLimitsChangeTheListedGoodsInTheNamedStoreOnly)
{
    auto &window = show(kLimitsKind, {u"库存上限"_s, u"库存下限"_s}, {{u"1"_s, u"1"_s}, {u"2"_s, u"2"_s}}, 1);
    // The store is named by its text, apostrophe included, and has to be found before anything is
    // written. An unknown one brings a message, and the limits stay NULL.
    run(u"BulkSetStoreLimits"_s, {{u"不存在的'店"_s, u"50"_s, u"5"_s}});
    EXPECT_EQ(window.dialogDefaults_.value(0), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(prompter_.texts(), QStringList{u"请选择仓库"_s});
    EXPECT_EQ(limits(u"storegoods"_s, 11), u"-/-"_s);

    prompter_.clear();
    // Both conditions must hold: a listed goods and the named store. That selects rows 11 and 12,
    // while 13 fails on the store and 14 on the goods.
    run(u"BulkSetStoreLimits"_s, {{u"甲店"_s, u"50"_s, u"5"_s}});
    ASSERT_EQ(prompter_.shown().size(), 1);
    EXPECT_EQ(prompter_.shown()[0].text, u"单个仓库上下限批量设置完毕。"_s);
    EXPECT_EQ(prompter_.shown()[0].caption, u"提示"_s);
    EXPECT_EQ(limits(u"storegoods"_s, 11), u"50/5"_s);
    EXPECT_EQ(limits(u"storegoods"_s, 12), u"50/5"_s);
    EXPECT_EQ(limits(u"storegoods"_s, 13), u"-/-"_s) << "another store";
    EXPECT_EQ(limits(u"storegoods"_s, 14), u"-/-"_s) << "goods not listed";
    EXPECT_EQ(limits(u"goods"_s, 1), u"-/-"_s);
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"|"_s) << "the grid shows the goods' own limits";
    EXPECT_EQ(window.currentRow(), 1);
}

// The detail strip takes this kind's condition of the same caption (case
// ignored) or, when the list shows that caption, the row's cell.
TEST_P(StockActions, StoreLimitsFillTheDetailStripAndRunTheListAgain)
{
    db::Connection &health = data_.Dbsetdata();
    // Stale contents are planted in the detail strip, so a condition that the action doesn't fill
    // would still read "old".
    health.execute(u"UPDATE readset SET content = 'old' WHERE rname = '单仓库上下限设置' AND setname = '查询条件'"_s);
    const QString insert = u"INSERT INTO readset (rname, setname, cfname, content, ord, ifr) "
                           "VALUES (?, '查询条件', ?, ?, 9, 'true')"_s;
    health.execute(insert, {u"单仓库上下限设置"_s, u"Brand"_s, u"old"_s});
    // Differs from the strip's "Brand" in case alone. The list has no such column, so the value
    // must come from this condition.
    health.execute(insert, {kLimitsKind, u"BRAND"_s, u"可口"_s});
    // The list shows 商品全名 as a column, so the cell 饼干 has to win over this condition.
    health.execute(u"UPDATE readset SET content = '别的' WHERE rname = ? AND cfname = '商品全名'"_s, {kLimitsKind});

    auto &window = show(kLimitsKind, {u"商品编号"_s, u"商品全名"_s},
                        {{u"1"_s, u"1"_s, u"AB-001"_s, u"可乐"_s}, {u"3"_s, u"2"_s, u"G3"_s, u"饼干"_s}});
    // Row 2 holds goods 3. As the id and the row number differ, goodsid=3 further down proves that
    // the id is used.
    window.setCurrentRow(2);
    run(u"SetStoreLimits"_s);
    const db::RowSet strip = health.query(u"SELECT cfname, content FROM readset WHERE rname = '单仓库上下限设置' "
                                          "AND setname = '查询条件' ORDER BY ord"_s);
    QStringList contents;
    for (const db::Row &row : strip)
        contents << row.text(0) + u'=' + row.text(1);
    EXPECT_EQ(contents, (QStringList{u"商品编号=G3"_s, u"商品全名=饼干"_s, u"Brand=可口"_s}));
    // The detail window comes first and the new run second, so the list picks up limits that were
    // changed in between.
    EXPECT_EQ(window.calls_, (QStringList{u"OpenWindow TFqdetail"_s, u"RunCommonQuery 一般查询"_s}));
    EXPECT_EQ(window.openedFields_.value(0),
              (QList<QPair<QString, QString>>{{u"DetailKind"_s, u"单仓库上下限设置"_s},
                                              {u"DetailWhere"_s, u"where storegoods.storeid=store.id and goodsid=3"_s},
                                              {u"GoodsId"_s, u"3"_s}}));
    EXPECT_EQ(window.state().QueryMode, u"常用一般查询"_s);
    // The new run must not lose the row the user was on.
    EXPECT_EQ(window.currentRow(), 2);
}

TEST_P(StockActions, ACountedQuantityReplacesTheCountAndMovesDown)
{
    auto &window = show(kStocktakeKind, {u"商品编号"_s, u"盘点数量"_s, u"已盘点"_s},
                        {{u"11"_s, u"1"_s, u"AB-001"_s}, {u"12"_s, u"2"_s, u"G2"_s, u"4"_s, u"√"_s}}, 1);
    run(u"EnterCountedQuantity"_s, {{u"7"_s}});
    // A row without a count offers an empty field, unlike the limits, which offer 0.
    EXPECT_EQ(window.dialogDefaults_.value(0), QStringList{QString()});
    EXPECT_EQ(count(11), u"7/√"_s);
    EXPECT_EQ(test::RowText(window.grid(), 1, 3), u"7|√"_s);
    EXPECT_EQ(window.currentRow(), 2);

    // The first entry moved the cursor to row 2, so it is put back to enter the same goods again.
    // The earlier 7 is offered, and the answer 9 replaces it; adding would give 16.
    window.setCurrentRow(1);
    run(u"EnterCountedQuantity"_s, {{u"9"_s}});
    EXPECT_EQ(window.dialogDefaults_.value(1), QStringList{u"7"_s});
    EXPECT_EQ(count(11), u"9/√"_s) << "replaced, not added";
    EXPECT_EQ(test::RowText(window.grid(), 1, 3), u"9|√"_s);
    EXPECT_EQ(count(12), u"4/√"_s);
}

TEST_P(StockActions, AHiddenCountColumnIsWrittenToTheDatabaseOnly)
{
    auto &window = show(kStocktakeKind, {u"商品编号"_s, u"已盘点"_s}, {{u"11"_s, u"1"_s, u"AB-001"_s}}, 1);
    run(u"EnterCountedQuantity"_s, {{u"7"_s}});
    // Without the count column there is nothing to offer. The count is stored all the same, and
    // the 已盘点 mark, whose column is shown, still gets its √.
    EXPECT_EQ(window.dialogDefaults_.value(0), QStringList{QString()});
    EXPECT_EQ(count(11), u"7/√"_s);
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"AB-001|√"_s);
}

// Each scan adds one in the database, so an empty count starts at 0; a code
// that no row shows changes nothing.
TEST_P(StockActions, ScansCountOnePieceEachInOtherLetterCaseToo)
{
    // The scanned goods stands in row 2 on purpose: the cursor starts in row 1 and has to follow
    // the code to its row.
    auto &window = show(kStocktakeKind, {u"商品编号"_s, u"盘点数量"_s, u"已盘点"_s},
                        {{u"12"_s, u"1"_s, u"G2"_s, u"4"_s, u"√"_s}, {u"11"_s, u"2"_s, u"AB-001"_s}}, 1);
    // Four codes, of which zz-9 matches no row, so the count ends at 3. With the queue used up,
    // the fifth opening is cancelled.
    run(u"BarcodeStocktake"_s, {{u"ab-001"_s}, {u"zz-9"_s}, {u"ab-001"_s}, {u"AB-001"_s}});
    EXPECT_EQ(window.calls_.size(), 5) << "opened again after each scan until cancelled";
    EXPECT_EQ(window.dialogDefaults_.value(0), QStringList());
    EXPECT_EQ(count(11), u"3/√"_s);
    EXPECT_EQ(count(12), u"4/√"_s);
    EXPECT_EQ(test::RowText(window.grid(), 2, 3), u"3|√"_s);
    EXPECT_EQ(test::RowText(window.grid(), 1, 3), u"4|√"_s);
    EXPECT_EQ(window.currentRow(), 2);

    // This destroys the window that `window` refers to, so the checks from here on go through
    // window_.
    show(kStocktakeKind, {u"盘点数量"_s}, {{u"11"_s, u"1"_s}});
    run(u"BarcodeStocktake"_s, {{u"ab-001"_s}});
    EXPECT_TRUE(window_->calls_.isEmpty()) << "no goods number column, no dialog";
}

TEST_P(StockActions, ClearingTheListedCountsAsksFirst)
{
    auto &window = show(kStocktakeKind, {u"盘点数量"_s, u"已盘点"_s},
                        {{u"12"_s, u"1"_s, u"4"_s, u"√"_s}, {u"13"_s, u"2"_s, u"2"_s, u"√"_s}}, 1);
    // No answer is queued, and the prompter then says No. The counts must be untouched at this
    // point.
    run(u"ClearStocktake"_s); // answered No
    ASSERT_EQ(prompter_.shown().size(), 1);
    EXPECT_EQ(prompter_.shown()[0].text, u"请确认是否清空当前所选的盘点数据？"_s);
    EXPECT_EQ(prompter_.shown()[0].caption, u"提示"_s);
    EXPECT_EQ(count(12), u"4/√"_s);

    prompter_.queueAnswer(ui::Button::Yes);
    run(u"ClearStocktake"_s);
    // Cleared means 0 and a single space in the database, not NULL, while the cells of the same
    // row are emptied.
    EXPECT_EQ(count(12), u"0/ "_s);
    EXPECT_EQ(count(13), u"0/ "_s);
    EXPECT_EQ(count(14), u"1/√"_s) << "not listed";
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"|"_s);
    EXPECT_EQ(test::RowText(window.grid(), 2, 2), u"|"_s);
}

TEST_P(StockActions, ClearingAnEmptyListClearsTheWholeTableAfterTheSecondQuestion)
{
    // Sixteen blank rows make a list without an id. The action then asks about all the counts
    // instead of the listed ones, and that is the one question shown.
    show(kStocktakeKind, {u"盘点数量"_s, u"已盘点"_s}, {}, 16);
    run(u"ClearStocktake"_s); // answered No
    EXPECT_EQ(prompter_.texts(), QStringList{u"是否清空所有的盘点数据？"_s});
    EXPECT_EQ(count(14), u"1/√"_s);

    prompter_.queueAnswer(ui::Button::Yes);
    run(u"ClearStocktake"_s);
    // Row 11 had no count and gets 0 and the space as well, since the update has no condition.
    for (const qint64 id : {11, 12, 13, 14})
        EXPECT_EQ(count(id), u"0/ "_s) << id;
}

TEST_P(StockActions, EditedPricesShowTheirMarginAndMoveDown)
{
    const QStringList captions{u"零售价"_s, u"批发价"_s,   u"售价3"_s,   u"售价4"_s,
                               u"调拨价"_s, u"最近进价"_s, u"进销差价"_s};
    auto &window =
        show(kPricesKind, captions, {{u"1"_s, u"1"_s, u"12"_s, u"11"_s, u"10"_s, u"9"_s, u"8"_s, u"7"_s, u"5"_s}}, 1);
    // The margin is retail price less last purchase price. It was 12 - 7 = 5 and becomes 12 - 10 =
    // 2; the new wholesale price of 11.5 has no part in it.
    run(u"EditGoodsPrice"_s, {{u"12"_s, u"11.5"_s, u"10"_s, u"9"_s, u"8"_s, u"10"_s}});
    EXPECT_EQ(window.dialogDefaults_.value(0), (QStringList{u"12"_s, u"11"_s, u"10"_s, u"9"_s, u"8"_s, u"7"_s}));
    EXPECT_EQ(prices(1), u"12/11.5/10/9/8/10"_s);
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"12|11.5|10|9|8|10|2"_s);
    EXPECT_EQ(window.currentRow(), 2);
}

TEST_P(StockActions, APriceWithoutItsColumnOffersZeroAndIsWrittenToTheDatabaseOnly)
{
    auto &window = show(kPricesKind, {u"零售价"_s, u"最近进价"_s}, {{u"1"_s, u"1"_s, u"12"_s, u"7"_s}}, 1);
    // All six answers are stored although the list shows two of the prices: the transfer price
    // goes from 8 to 3.5 with no cell to show it.
    run(u"EditGoodsPrice"_s, {{u"12"_s, u"11"_s, u"10"_s, u"9"_s, u"3.5"_s, u"7"_s}});
    EXPECT_EQ(window.dialogDefaults_.value(0), (QStringList{u"12"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s}));
    EXPECT_EQ(prices(1), u"12/11/10/9/3.5/7"_s);
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"12|7"_s) << "no margin column, no cell written";
}

TEST_P(StockActions, UniformPricesChangeTheListedGoodsOnly)
{
    const QStringList captions{u"零售价"_s, u"最近进价"_s, u"进销差价"_s};
    auto &window = show(kPricesKind, captions,
                        {{u"1"_s, u"1"_s, u"12"_s, u"7"_s, u"5"_s}, {u"2"_s, u"2"_s, QString(), u"5"_s, u"0"_s}}, 1);
    // The margin is worked out again for each listed row: 30 - 25.5 = 4.5. Goods 2 had no retail
    // price and now gets one, since the value is set and not multiplied.
    run(u"SetUniformPrices"_s, {{u"30"_s, u"29"_s, u"28"_s, u"27"_s, u"26"_s, u"25.5"_s}});
    EXPECT_EQ(prices(1), u"30/29/28/27/26/25.5"_s);
    EXPECT_EQ(prices(2), u"30/29/28/27/26/25.5"_s);
    EXPECT_EQ(prices(3), u"20/19/18/17/16/15"_s) << "not listed";
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"30|25.5|4.5"_s);
    EXPECT_EQ(test::RowText(window.grid(), 2, 2), u"30|25.5|4.5"_s);
    EXPECT_EQ(window.currentRow(), 1);
}

// The database multiplies: an empty price stays empty there and in its cell;
// the cells show the stored figures cut to two decimals, as a new run does.
TEST_P(StockActions, ADiscountMultipliesEachListedPriceByItsFactor)
{
    const QStringList captions{u"零售价"_s, u"批发价"_s, u"最近进价"_s, u"进销差价"_s};
    auto &window = show(
        kPricesKind, captions,
        {{u"1"_s, u"1"_s, u"12"_s, u"11"_s, u"7"_s, u"5"_s}, {u"2"_s, u"2"_s, QString(), u"6"_s, u"5"_s, u"0"_s}}, 1);
    // 12 × 0.9 = 10.8, and the margin follows as 10.8 - 7 = 3.8. A factor of 1 leaves its price as
    // it was. For goods 2, NULL times 0.9 is still NULL in SQL.
    run(u"DiscountGoodsPrices"_s, {{u"0.9"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}});
    EXPECT_EQ(window.calls_, QStringList{u"ShowDialog 修改商品折扣"_s});
    EXPECT_EQ(window.dialogDefaults_.value(0), QStringList(5, u"1"_s));
    EXPECT_EQ(prices(1), u"10.8/11/10/9/8/7"_s);
    EXPECT_EQ(prices(2), u"-/6/6/6/6/5"_s);
    EXPECT_EQ(prices(3), u"20/19/18/17/16/15"_s) << "not listed";
    EXPECT_EQ(test::RowText(window.grid(), 1, 2), u"10.8|11|7|3.8"_s);
    // An empty price keeps an empty cell and a margin of 0. Counting it as 0 would give 0 - 5 =
    // -5.
    EXPECT_EQ(test::RowText(window.grid(), 2, 2), u"|6|5|0"_s);
    EXPECT_EQ(window.currentRow(), 1);
}

// Runs the whole suite once per engine; the name function labels the runs.
INSTANTIATE_TEST_SUITE_P(Engines, StockActions, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// The list-wide statements name the listed ids; texts enter quoted.
TEST(StockStatements, ListWideChangesNameTheListedIds)
{
    // Compares the text of the statements, with no database involved. The apostrophe in O'Neil is
    // doubled. An empty id list drops the condition altogether, so clearing then reaches the whole
    // table, and callers must ask before they pass one. In the scan, coalesce turns NULL into 0
    // before 1 is added; NULL + 1 would stay NULL.
    const QList<QPair<QString, QString>> cases{
        {StoreLimitsUpdate(50, 0.5, {1, 2}, 3),
         u"update storegoods set uplimit=50,downlimit=0.5 where goodsid in (1,2) and storeid=3"_s},
        {StoreByNameQuery(u"O'Neil店"_s), u"select id from store where name='O''Neil店'"_s},
        {ScanUpdate(11), u"update storegoods set reallynumber=coalesce(reallynumber,0)+1,ifcheck='√' where id=11"_s},
        {ClearCountsUpdate({12, 13}), u"update storegoods set reallynumber=0,ifcheck=' ' where id in (12,13)"_s},
        {ClearCountsUpdate({}), u"update storegoods set reallynumber=0,ifcheck=' '"_s},
        {DiscountUpdate({0.9, 1, 1, 1, 1, 1.25}, {4}),
         u"update goods set lsprice=lsprice*0.9,price2=price2*1,price3=price3*1,price4=price4*1,dbprice=dbprice*1,"
         "jhprice=jhprice*1.25 where id in (4)"_s},
    };
    for (const auto &[sql, expected] : cases)
        EXPECT_EQ(sql, expected);
}

} // namespace stock_actions_test
