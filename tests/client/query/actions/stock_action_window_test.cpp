// The stock actions in the query window offscreen, on the shipped query
// definitions: scans on 库存盘点, a discount on 商品价格查询 and the
// per-store limits of 全部仓库上下限设置 in the detail window, each
// button pressed and each dialog answered as a user would.

#include "client/query/detail/open_detail.h"
#include "client/query/detail/tfqdetail.h"
#include "client/query/query_operations.h"
#include "client/query/window/query_windows.h"
#include "client/query/window/tfquery.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QToolButton>

namespace kalvo::test {
namespace stock_action_window_test {

using namespace Qt::StringLiterals;

class StockActionWindowTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        auto set = accountSet();
        set->execute(u"INSERT INTO goods (id, number, name, unit, class, lsprice, price2, jhprice, uplimit, downlimit) "
                     "VALUES (1, 'AB-001', '可乐', '瓶', '/饮料', 12, 11, 7, 40, 4), "
                     "(2, 'G2', '橙汁', '瓶', '/饮料', NULL, 6, 5, NULL, NULL)"_s);
        set->execute(u"INSERT INTO store (id, number, name) VALUES (1, 'S1', '甲店'), (2, 'S2', '乙店')"_s);
        // The stores' limits, 30/3 and 10/1, differ from the 40/4 of the goods, so a window
        // showing the wrong table's figures is noticed. The counts start as NULL, which the scans
        // have to treat as 0.
        set->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, reallynumber, ifcheck, uplimit, "
                     "downlimit) VALUES (11, 1, 1, 5, NULL, ' ', 30, 3), (12, 1, 2, 3, NULL, ' ', NULL, NULL), "
                     "(13, 2, 1, 7, NULL, ' ', 10, 1)"_s);
        client::RegisterQueryWindows(windows_, operations_);
        client::RegisterDetailWindows(windows_);
        main_ = loggedIn();
    }

    // The query window of `kind` after its query button.
    std::unique_ptr<client::TFquery> run(const QString &kind)
    {
        auto query = std::make_unique<client::TFquery>(*main_, windows_, operations_, client::QueryOpening{kind});
        // press() looks for visible buttons, and a child widget is visible only when its window is
        // shown.
        query->show();
        query->RunCommonTab();
        return query;
    }

    // Skips hidden buttons that carry the same caption. A fatal failure in here ends press() but
    // not the calling test, which goes on to its own checks.
    static void press(client::TFquery &query, const QString &caption)
    {
        for (QToolButton *button : query.findChild<QWidget *>(u"Panel2"_s)->findChildren<QToolButton *>())
            if (button->text() == caption && button->isVisible()) {
                ASSERT_TRUE(button->isEnabled()) << caption.toStdString();
                // The dialogs open and close within this click, so a test queues its steps on
                // driver_ before calling press() and can read the results right after it.
                button->click();
                return;
            }
        FAIL() << "no button " << caption.toStdString();
    }

    static QString cell(client::TFquery &query, const QString &caption, int row)
    {
        return query.grid().cell(query.grid().lastColumnOf(caption), row);
    }

    QString stored(const QString &sql)
    {
        const db::RowSet rows = accountSet()->query(sql);
        // No row, NULL and an empty text all come back as an empty string, so the caller has to
        // know that the row exists when it tests for NULL.
        return rows.isEmpty() || rows.first().value(0).isNull() ? QString() : rows.first().text(0);
    }

    client::QueryOperations operations_;
    // Declared after the operations, so it is destroyed before them. The query windows are locals
    // of the tests and are gone before either.
    std::unique_ptr<client::TFmain> main_;
};

TEST_F(StockActionWindowTest, ScansCountOnTheStocktakeList)
{
    // Set before run(), which opens the window and queries at once. The condition narrows the list
    // to 甲店, so row 1 is stock row 11 and not the same goods in 乙店.
    main_->settingsDatabase().execute(u"UPDATE readset SET content = '甲店' WHERE rname = '库存盘点' "
                                      "AND setname = '查询条件' AND cfname = '分店仓库'"_s);
    auto query = run(u"库存盘点"_s);
    ASSERT_EQ(cell(*query, u"商品编号"_s, 1), u"AB-001"_s) << prompter_.texts().join(u"/").toStdString();
    // The scan dialog opens again after each code, so three scans need three steps and a cancel to
    // end the loop. The count goes from NULL over 1 and 2 to 3, and the lower-case code still
    // finds AB-001.
    for (int scan = 0; scan < 3; ++scan)
        driver_.then(FillDialog(u"条码盘点"_s, {u"ab-001"_s}));
    driver_.then(CancelDialog());
    press(*query, u"使用条码盘点(&M)"_s);
    EXPECT_TRUE(driver_.done());
    EXPECT_EQ(cell(*query, u"盘点数量"_s, 1), u"3"_s);
    EXPECT_EQ(cell(*query, u"已盘点"_s, 1), u"√"_s);
    EXPECT_EQ(stored(u"SELECT reallynumber FROM storegoods WHERE id = 11"_s).toDouble(), 3);
    EXPECT_EQ(query->currentRow(), 1);
    SaveScreenshot(*query, u"action_stocktake.png"_s);
}

// Right after the discount the cells hold what a new run of the list shows:
// the stored 2.675 × 0.9 = 2.4075 as money "2.41", not the shown "2.68" × 0.9.
TEST_F(StockActionWindowTest, ADiscountOnRetailPricesShowsTheStoredFiguresAsANewRunDoes)
{
    accountSet()->execute(u"UPDATE goods SET lsprice = 2.675 WHERE id = 1"_s);
    auto query = run(u"商品价格查询"_s);
    ASSERT_EQ(cell(*query, u"零售价"_s, 1), u"2.68"_s);
    // One factor is typed, for the retail price. The others keep what the dialog offers, so the
    // wholesale price stays at 11.
    driver_.then(FillDialog(u"修改商品折扣"_s, {u"0.9"_s}));
    press(*query, u"统一打折(&D)"_s);
    EXPECT_TRUE(driver_.done());
    EXPECT_NEAR(stored(u"SELECT lsprice FROM goods WHERE id = 1"_s).toDouble(), 2.4075, 1e-9);
    EXPECT_EQ(stored(u"SELECT price2 FROM goods WHERE id = 1"_s).toDouble(), 11);
    EXPECT_EQ(stored(u"SELECT lsprice FROM goods WHERE id = 2"_s), QString());
    const QStringList captions{u"零售价"_s, u"批发价"_s, u"最近进价"_s, u"进销差价"_s};
    const auto rowText = [&](int row) {
        QStringList cells;
        for (const QString &caption : captions)
            cells << cell(*query, caption, row);
        return cells.join(u'|');
    };
    // The last figure is retail price less last purchase price: 2.41 - 7 = -4.59.
    EXPECT_EQ(rowText(1), u"2.41|11|7|-4.59"_s);
    // A goods without a retail price has a margin of 0, not 0 - 5 = -5.
    EXPECT_EQ(rowText(2), u"0|6|5|0"_s) << "an empty price, shown as 0 by the run, stays";
    SaveScreenshot(*query, u"action_price_discount.png"_s);
    query->RunCommonTab();
    EXPECT_EQ(rowText(1), u"2.41|11|7|-4.59"_s) << "a new run";
    EXPECT_EQ(rowText(2), u"0|6|5|0"_s) << "a new run";
}

// The detail window lists the goods' stores with the goods in its strip;
// afterwards the list runs again and keeps its row.
TEST_F(StockActionWindowTest, StoreLimitsOpenTheDetailWindowOnTheRowsGoods)
{
    auto query = run(u"全部仓库上下限设置"_s);
    ASSERT_EQ(cell(*query, u"商品编号"_s, 2), u"G2"_s);
    query->setCurrentRow(1);
    QStringList shown;
    // Queued before the press because the dialog is gone by the time press() returns; the rows are
    // copied out while it is open. The cast to a reference throws if another dialog appears.
    // mid(2) drops the two leading columns, so a row starts with the store name.
    driver_.then([&shown](QDialog &dialog) {
        auto &detail = dynamic_cast<client::TFqdetail &>(dialog);
        for (int row = 1; row < detail.grid().gridRows() && !detail.grid().cell(0, row).isEmpty(); ++row)
            shown << detail.grid().rowCells(row).mid(2).join(u'|');
        SaveScreenshot(dialog, u"action_store_limits.png"_s);
        // Closing the dialog lets the click return, after which the action runs the list again.
        dialog.reject();
    });
    press(*query, u"每个仓库上下限(&M)"_s);
    EXPECT_TRUE(driver_.done());
    // Store, stock, upper and lower limit. The limits are those of the stock rows, not the 40 and
    // 4 of the goods.
    EXPECT_EQ(shown, (QStringList{u"甲店|5|30|3"_s, u"乙店|7|10|1"_s}));
    EXPECT_EQ(query->currentRow(), 1);
    EXPECT_EQ(cell(*query, u"商品编号"_s, 1), u"AB-001"_s) << "run again";
}

} // namespace stock_action_window_test
} // namespace kalvo::test
