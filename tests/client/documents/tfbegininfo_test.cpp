// The opening balances window on a real server: the stock kind shown at
// once, by store, with its changes (the dialog naming the goods) and their
// guards, the partners, the borrowed lines with the record editor and the
// delete, the server's right check, the layout rows' widths and the large font.

#include "client/documents/tfbegininfo.h"
#include "client/masterdata/masterdata_windows.h"
#include "client/core/tdata.h"
#include "client/shell/tfdialog.h"
#include "common/replies.h"
#include "platform/db/connection.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/client/window_look.h"
#include "tests/support/test_databases.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

namespace tfbegininfo_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

using ui::Button;

using kalvo::reply::kNoRight;

// The texts of grid column `caption`, row by row, down to the last line.
QStringList CaptionColumn(const QTableWidget &grid, const QString &caption, int rows)
{
    // A cell without an item reads as an empty text. Asking for one row more than expected
    // therefore shows that the list has ended.
    for (int k = 0; k < grid.columnCount(); ++k) {
        if (grid.horizontalHeaderItem(k)->text() != caption)
            continue;
        QStringList texts;
        for (int r = 0; r < rows; ++r)
            texts << (grid.item(r, k) ? grid.item(r, k)->text() : QString());
        return texts;
    }
    // A missing caption is reported here and gives an empty list, so callers that index the result
    // must name a column that exists.
    ADD_FAILURE() << "no column " << caption.toStdString();
    return {};
}

// Types `texts` into the dialog after noting what it offered.
test::ModalDriver::Step Answer(const QString &mode, const QStringList &texts, QStringList *offered = nullptr)
{
    // Everything is captured by value because the step runs later, when the dialog opens. Only the
    // pointer in offered is copied, so the list it points to must still exist then. The defaults
    // are noted before the texts are typed.
    return [=](QDialog &dialog) {
        if (offered)
            *offered = dynamic_cast<TFdialog &>(dialog).Defaults;
        test::FillDialog(mode, texts)(dialog);
    };
}

test::ModalDriver::Step ConfirmSearch()
{
    // Confirms with the fields left as they are. The cast to a reference throws if a different
    // dialog has opened.
    return [](QDialog &dialog) { dynamic_cast<TFdialog &>(dialog).OkClick(); };
}

// Chooses the store of that name in the record chooser, as the user does.
test::ModalDriver::Step ChooseStore(const QString &name)
{
    return [name](QDialog &chooser) {
        auto *grid = chooser.findChild<QTableWidget *>(u"StringGrid1"_s);
        // The chooser works on its current cell, so the matching row has to be made current before
        // the button is clicked.
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int k = 0; k < grid->columnCount(); ++k)
                if (grid->item(r, k) && grid->item(r, k)->text() == name)
                    grid->setCurrentCell(r, k);
        chooser.findChild<QToolButton *>(u"SpeedButton4"_s)->click();
    };
}

class OpeningWindowTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // Registered in the constructor, before a test makes the main window, because commands are
    // enabled only for windows that are registered.
    OpeningWindowTest() : EntryWindowFixture(GetParam()) { RegisterMasterDataWindows(windows_); }

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
    }

    // The window shown as its command shows it, without blocking the test.
    std::unique_ptr<TFbegininfo> open(TFmain &main, const QString &kind)
    {
        // The kind must be set before show, which lists by it. The window also has the main window
        // as its parent, so it has to be destroyed first; tests get this by declaring main before
        // window.
        auto window = std::make_unique<TFbegininfo>(main, windows_, &main);
        window->OpeningKind = kind;
        window->show();
        return window;
    }

    // The first pair is the opening quantity and money, the second the current stock. Both go into
    // store 1.
    void addStock(qint64 id, qint64 goods, double quantity, double money, double stock, double stockMoney)
    {
        accountSet()->execute(
            u"INSERT INTO storegoods (id, storeid, goodsid, qckcnumber, qckcmoney, kcnumber, kcmoney) "
            u"VALUES (?, 1, ?, ?, ?, ?, ?)"_s,
            {id, goods, quantity, money, stock, stockMoney});
        takeIds(u"storegoods"_s, id);
    }

    // A borrowed line of the supplier; goods other than 1 are made for it.
    void addLending(qint64 id, qint64 goods, double quantity, double money)
    {
        // Goods 1 already exists, so it is not inserted again. The remaining quantities and
        // amounts are stored as 0, which leaves the borrowed pair alone to decide whether the line
        // can be deleted.
        auto db = accountSet();
        if (goods != 1)
            db->execute(u"INSERT INTO goods (id, number, name) VALUES (?, ?, ?)"_s,
                        {goods, u"X%1"_s.arg(goods), u"货%1"_s.arg(goods)});
        db->execute(u"INSERT INTO goodsinout (id, customerid, goodsid, qcjjnumber, qcjjmoney, qcjcnumber, "
                    u"qcjcmoney, jjnumber, jjmoney, jcnumber, jcmoney) VALUES (?, 1, ?, ?, ?, 0, 0, 0, 0, 0, 0)"_s,
                    {id, goods, quantity, money});
    }

    db::Row stockRow(qint64 id)
    {
        // The result is kept in a member so that it lasts beyond this call. The next call replaces
        // it, so read what is needed from one row before asking for another. The id must exist.
        stockRows_ = accountSet()->query(u"SELECT * FROM storegoods WHERE id = ?"_s, {id});
        return stockRows_.first();
    }

    db::RowSet stockRows_;
};

TEST_P(OpeningWindowTest, WithSeveralStoresTheStockOpensSummedAndRefusesAChangeThere)
{
    // The second store is what makes the window open with sums over all stores instead of one
    // store's rows.
    accountSet()->execute(u"INSERT INTO store (id, number, name) VALUES (2, '02', '分店')"_s);
    takeIds(u"store"_s, 2);
    auto main = loggedIn();
    EXPECT_TRUE(main->item(u"N29"_s)->isEnabled()) << "the registered window enables its commands";
    addStock(1, 1, 4, 8, 7, 15);
    auto window = open(*main, kOpeningStock);
    EXPECT_EQ(window->windowTitle(), u"期初库存商品［全部仓库］"_s);
    // The grid is padded with blank rows: one line of stock still gives 16.
    EXPECT_EQ(window->grid()->rowCount(), 16);
    EXPECT_EQ(CaptionColumn(*window->grid(), u"商品全名"_s, 2), (QStringList{u"商品A"_s, QString()}));
    EXPECT_EQ(window->grid()->item(0, 0)->text(), QString()) << "a sum of all stores has no row to change";
    // The totals use the opening pair 4 and 8, not the current stock of 7 and 15.
    EXPECT_EQ(window->statusTexts(), (QStringList{u"     合计期初库存数量：4"_s, u"     合计期初库存金额：8"_s}));
    EXPECT_TRUE(window->button(u"打印(&P)"_s)->isEnabled());

    window->grid()->setCurrentCell(0, 2);
    window->EditOpening();
    EXPECT_EQ(prompter_.texts(), QStringList{u"现为全部仓库合计值，请先选中某一仓库，再进行修改。"_s});

    // A query keeps the goods summed; the store chosen then lists its rows.
    driver_.then(Answer(u"商品查询"_s, {u"B"_s}));
    // The dialog is modal and blocks this call, so its answer has to be queued beforehand. No
    // stock row belongs to goods B, so the list comes back empty.
    window->QueryOpening();
    EXPECT_EQ(CaptionColumn(*window->grid(), u"商品全名"_s, 1), QStringList{QString()});
    // A search with nothing typed sets no condition and brings the goods back.
    driver_.then(ConfirmSearch());
    window->QueryOpening();
    EXPECT_EQ(CaptionColumn(*window->grid(), u"商品全名"_s, 1), QStringList{u"商品A"_s});
    driver_.then(ChooseStore(u"总店"_s));
    window->ChooseStore();
    EXPECT_EQ(window->windowTitle(), u"期初库存商品［总店］"_s);
    // With a store chosen, column 0 holds the id of the storegoods row, so the line can now be
    // changed.
    EXPECT_EQ(window->grid()->item(0, 0)->text(), u"1"_s);
    // Fails if a queued step was never used, that is, if an expected dialog did not open.
    EXPECT_TRUE(driver_.done());
}

// The account set's one store opens with its rows, each changed at once in a dialog that names its goods.
TEST_P(OpeningWindowTest, AStoresOpeningStockChangesRowByRow)
{
    auto main = loggedIn();
    // Added before the window is opened, since the list is read at that moment.
    addStock(1, 1, 4, 8, 7, 15);
    addStock(2, 2, 3, 8, 3, 8);
    auto window = open(*main, kOpeningStock);
    EXPECT_EQ(window->windowTitle(), u"期初库存商品［总店］"_s);
    QTableWidget &grid = *window->grid();
    EXPECT_EQ(CaptionColumn(grid, u"期初成本价"_s, 2), (QStringList{u"2"_s, u"2.66666666666667"_s}));

    // 4/8 with stock 7/15 answered 10 and 2.5.
    grid.setCurrentCell(0, 2);
    QStringList offered;
    QString goodsShown;
    // Capturing by reference works here because EditOpening returns only after the dialog has
    // closed, while these locals still exist.
    driver_.then([&](QDialog &dialog) {
        goodsShown = dialog.findChild<QLabel *>(u"goods"_s)->text();
        EXPECT_EQ(test::LookFaults(dialog), QStringList());
        test::SaveScreenshot(dialog, u"opening-stock-dialog.png"_s);
        Answer(u"期初库存商品"_s, {u"10"_s, u"2.5"_s}, &offered)(dialog);
    });
    window->EditOpening();
    EXPECT_EQ(goodsShown, u"A01 商品A"_s);
    // Besides the two numbers, the defaults carry the goods label as a third text.
    EXPECT_EQ(offered, (QStringList{u"4"_s, u"2"_s, u"A01 商品A"_s}));
    EXPECT_EQ(CaptionColumn(grid, u"期初数量"_s, 1), QStringList{u"10"_s});
    EXPECT_EQ(CaptionColumn(grid, u"期初成本价"_s, 1), QStringList{u"2.5"_s});
    EXPECT_EQ(CaptionColumn(grid, u"期初金额"_s, 1), QStringList{u"25"_s});
    // The totals follow the change without a reload: 10 + 3 = 13 and 25 + 8 = 33.
    EXPECT_EQ(window->statusTexts(), (QStringList{u"     合计期初库存数量：13"_s, u"     合计期初库存金额：33"_s}));
    // The current stock moves by the difference and is not overwritten: quantity 7 + (10 - 4) =
    // 13, money 15 + (25 - 8) = 32.
    const db::Row changed = stockRow(1);
    EXPECT_EQ(QList<double>({changed.number(u"qckcnumber"), changed.number(u"qckcmoney"), changed.number(u"kcnumber"),
                             changed.number(u"kcmoney")}),
              QList<double>({10, 25, 13, 32}));
    EXPECT_EQ(grid.currentRow(), 1) << "the selection moves down";
    test::SaveScreenshot(*window, u"opening-a-stores-opening-stock.png"_s);

    // Row 3 valued 8 confirmed as offered: nothing is sent.
    driver_.then(Answer(u"期初库存商品"_s, {}, &offered));
    // Works on the second row, because the first change moved the selection down.
    window->EditOpening();
    EXPECT_EQ(offered, (QStringList{u"3"_s, u"2.66666666666667"_s, u"B01 商品B"_s}));
    // Sending the offered price would have stored 3 * 2.66666666666667, slightly more than 8. The
    // exact 8 shows that the stored money was not touched.
    EXPECT_EQ(stockRow(2).number(u"qckcmoney"), 8);
    EXPECT_EQ(stockRow(2).number(u"kcmoney"), 8);
    EXPECT_TRUE(driver_.done());
}

TEST_P(OpeningWindowTest, ARowOfCostZeroIsOfferedTheLastConfirmedPrice)
{
    auto main = loggedIn();
    addStock(1, 1, 4, 8, 4, 8);
    // Five pieces worth nothing give a cost of 0, the case in which a price is proposed.
    addStock(2, 2, 5, 0, 5, 0);
    auto window = open(*main, kOpeningStock);
    driver_.then(ConfirmSearch()).then(ChooseStore(u"总店"_s));
    window->QueryOpening();
    window->ChooseStore();
    QStringList offered;
    // The first answer makes 3 the last confirmed price, and the second dialog then offers it for
    // other goods. Both are queued at once because each EditOpening takes the next step.
    driver_.then(Answer(u"期初库存商品"_s, {u"4"_s, u"3"_s})).then(Answer(u"期初库存商品"_s, {}, &offered));
    window->grid()->setCurrentCell(0, 2);
    window->EditOpening();
    window->EditOpening();
    EXPECT_EQ(offered, (QStringList{u"5"_s, u"3"_s, u"B01 商品B"_s}));
    // 5 * 3 = 15 replaces the stored 0.
    EXPECT_EQ(stockRow(2).number(u"qckcmoney"), 15) << "the offered price is sent when confirmed";
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'|').toStdString();
}

TEST_P(OpeningWindowTest, PartnersShowTheirSideAndTotalsTheLoadedValues)
{
    auto main = loggedIn();
    auto db = accountSet();
    // The third decimal of 12.349 is there to tell the shown text from the loaded value: the cell
    // is cut to 12.34, the total is not.
    db->execute(u"INSERT INTO customer (id, number, name, class, qcysmoney, qcyfmoney) "
                u"VALUES (2, 'K01', 'O''Neil', '/批发客户', 12.349, 0)"_s);
    takeIds(u"customer"_s, 2);
    auto window = open(*main, kOpeningDebts);
    QTableWidget &grid = *window->grid();
    EXPECT_EQ(CaptionColumn(grid, u"客商全名"_s, 2), (QStringList{u"甲供货商"_s, u"O'Neil"_s}));
    EXPECT_EQ(CaptionColumn(grid, u"期初应收款"_s, 2)[1], u"12.34"_s);
    EXPECT_EQ(window->statusTexts()[0], u"     合计期初应收款：12.349"_s);

    grid.setCurrentCell(0, 2);
    driver_.then(Answer(u"期初应收应付款"_s, {u"0"_s, u"300"_s}));
    window->EditOpening();
    // The supplier's answer of 300 goes to the payable column. The other partner keeps its 0.
    EXPECT_EQ(CaptionColumn(grid, u"期初应付款"_s, 2), (QStringList{u"300"_s, u"0"_s}));
    EXPECT_EQ(db->query(u"SELECT qcyfmoney FROM customer WHERE id = 1"_s).first().number(0), 300);

    // Confirmed unchanged, the opening stays exactly as stored.
    QStringList offered;
    driver_.then(Answer(u"期初应收应付款"_s, {}, &offered));
    window->EditOpening();
    // The offer is the loaded value. Had it been the shown 12.34, merely confirming it would have
    // taken 0.009 off the balance.
    EXPECT_EQ(offered, (QStringList{u"12.349"_s, u"0"_s}));
    EXPECT_EQ(db->query(u"SELECT qcysmoney FROM customer WHERE id = 2"_s).first().number(0), 12.349);

    // The first field stays empty and sets no condition. The quote in the name has to reach the
    // database as part of the text and not end the literal.
    driver_.then(Answer(u"客商查询"_s, {QString(), u"O'"_s}));
    window->QueryOpening();
    EXPECT_EQ(CaptionColumn(grid, u"客商全名"_s, 2), (QStringList{u"O'Neil"_s, QString()}));
    EXPECT_EQ(CaptionColumn(grid, u"期初应收款"_s, 1), QStringList{u"12.349"_s}) << "a query shows the whole value";
    EXPECT_TRUE(driver_.done());
}

TEST_P(OpeningWindowTest, WithoutTheKindsRightTheServersRefusalShows)
{
    // This operator may enter debts only, while the window below is opened for another kind.
    addOperator(7, u"店员"_s, test::kTestPassword, {}, {{u"期初应收应付录入权限"_s, u"true"_s}});
    auto main = loggedIn(u"店员"_s);
    auto window = open(*main, kOpeningCash);
    // The window and its dialog open even without the right. The refusal comes after the answer is
    // sent.
    driver_.then(Answer(u"其它科目期初"_s, {u"100"_s}));
    window->grid()->setCurrentCell(0, 2);
    window->EditOpening();
    EXPECT_EQ(prompter_.texts(), QStringList{kNoRight});
    // A refused change leaves both the cell and the stored value at 0.
    EXPECT_EQ(CaptionColumn(*window->grid(), u"期初金额"_s, 1), QStringList{u"0"_s});
    EXPECT_EQ(accountSet()->query(u"SELECT qcmoney FROM subject WHERE name = '现金'"_s).first().number(0), 0);
}

TEST_P(OpeningWindowTest, BorrowedLinesReloadAfterTheRecordEditorAndGoOnlyWhenEmpty)
{
    auto main = loggedIn();
    addLending(1, 1, 3, 10);
    auto window = open(*main, kOpeningBorrowed);
    QTableWidget &grid = *window->grid();
    // On first opening the computed price is shown in full; after the reload below it is cut to
    // 3.33.
    EXPECT_EQ(CaptionColumn(grid, u"成本单价"_s, 1), QStringList{u"3.33333333333333"_s});
    EXPECT_TRUE(window->button(u"添加(&I)"_s)->isEnabled()) << "the record editor is registered";

    // Stands in for the record editor and notes in opened_ what it was opened with. The lines an
    // editor would add are inserted by the loop instead.
    fakeWindow(u"TFwbaseinfo"_s);
    for (qint64 id = 2; id <= 41; ++id)
        addLending(id, 100 + id, 0, id == 2 ? 0.004 : id == 41 ? 5 : 0);
    window->AddOpening();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"EntryName"), kOpeningBorrowed);
    EXPECT_EQ(opened_[0].field(u"EntryAction"), u"添加"_s);
    EXPECT_EQ(grid.rowCount() + 1, 42) << "41 lines and the caption row";
    // After the reload the last line is selected, row 40 counted from 0.
    EXPECT_EQ(grid.currentRow(), 40);
    EXPECT_EQ(CaptionColumn(grid, u"成本单价"_s, 1), QStringList{u"3.33"_s});
    // 10 + 0.004 + 5 = 15.004, so even the small amount that permits a delete is in the total.
    EXPECT_EQ(window->statusTexts()[1], u"     合计期初借进金额：15.004"_s);

    struct Case {
        qint64 id;
        QString shown;
    };
    accountSet()->execute(u"DELETE FROM goodsinout WHERE id = 3"_s); // by another user
    const QList<Case> cases{{1, u"此商品的借进数量或借出数量不为零，不能被删除。"_s},
                            {41, u"此商品的借进金额或借出金额不为零，不能被删除。"_s},
                            {3, u"此数据已被删除。"_s},
                            {2, QString()}};
    for (const Case &c : cases) {
        // The column with the empty caption holds the ids. The row is looked up anew each time,
        // since its position depends on what was deleted before.
        const int row = int(CaptionColumn(grid, QString(), grid.rowCount()).indexOf(QString::number(c.id)));
        grid.setCurrentCell(row, 2);
        prompter_.clear();
        // Each delete first asks for confirmation, so a Yes has to be ready before the call. That
        // question is the first text recorded, and the check below skips it.
        prompter_.queueAnswer(Button::Yes);
        window->DeleteOpening();
        EXPECT_EQ(prompter_.texts().mid(1), c.shown.isEmpty() ? QStringList() : QStringList{c.shown}) << c.id;
    }
    EXPECT_EQ(accountSet()->query(u"SELECT id FROM goodsinout WHERE id IN (1, 2, 41)"_s).size(), 2);
    EXPECT_FALSE(CaptionColumn(grid, QString(), grid.rowCount()).contains(u"2"_s));
    QStringList numbers;
    for (int n = 1; n <= 40; ++n)
        numbers << QString::number(n);
    EXPECT_EQ(CaptionColumn(grid, u"行号"_s, 40), numbers) << "the gap closes";
    EXPECT_EQ(grid.rowCount(), 40);
}

TEST_P(OpeningWindowTest, WidthsGoBackToTheLayoutAndTheLargeFontIsUsed)
{
    // Set before logging in, so that the main window and the opening window start with it.
    setAccountSetting(u"其它配置"_s, u"操作界面使用大字体"_s, u"true"_s);
    auto main = loggedIn();
    auto window = open(*main, kOpeningPrepaid);
    QTableWidget &grid = *window->grid();
    EXPECT_EQ(grid.font().pointSize(), 12);
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 22);
    EXPECT_EQ(CaptionColumn(grid, u"科目全名"_s, 1), QStringList{u"待摊费用"_s});
    // Moving a section changes only where a column is shown. setColumnWidth counts columns by
    // their logical index, so 4 still means the opening amount.
    grid.horizontalHeader()->moveSection(4, 2);
    grid.setColumnWidth(4, 133);
    window->CloseWindow();
    // Closing the window is what stores the width. The row is found by kind and caption, so moving
    // the column does not matter.
    const db::RowSet width = data_.Dbsetdata().query(
        u"SELECT width FROM writeset WHERE wname = ? AND cfname = '期初金额'"_s, {kOpeningPrepaid});
    EXPECT_EQ(width.first().integer(0), 133);
    // A new window has to take the width from the stored layout, as nothing is carried over from
    // the old one.
    window = open(*main, kOpeningPrepaid);
    EXPECT_EQ(window->grid()->columnWidth(4), 133);
}

// Runs every test of the class once for each engine in kAllEngines and puts the engine into the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, OpeningWindowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfbegininfo_test
