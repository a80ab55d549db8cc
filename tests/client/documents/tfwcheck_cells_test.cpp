// Enter in the line cells of the entry window on a real server: moving on,
// goods typed or chosen with the price of each kind, a multiple choice that
// keeps the filled lines, cashier mode, the price chooser, the row buttons.

#include "client/masterdata/masterdata_windows.h"
#include "client/core/tdata.h"
#include "platform/db/connection.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/client/key_typing.h"
#include "tests/client/screenshot.h"
#include "tests/support/test_databases.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace tfwcheck_cells_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::DetailGrid;
using client::TFwcheck;
using test::ColumnOf;
using test::EnterLine;

// The current cell as (line row, column).
QPair<int, int> Current(const DetailGrid &grid)
{
    // The grid's current row counts from 0, whereas cell(), key() and setCell() count lines from
    // 1; the 1 added here lets tests use line numbers throughout.
    return {grid.currentRow() + 1, grid.currentColumn()};
}

// Puts `text` into the cell and presses Enter there.
void EnterIn(TFwcheck &entry, DetailGrid &grid, int row, const QString &caption, const QString &text)
{
    const int column = ColumnOf(grid, caption);
    // The same line is row - 1 here and row in setCell below. The key is then handed to the
    // window's own handler, so no event has to pass through the focus.
    grid.setCurrentCell(row - 1, column);
    grid.setCell(row, column, text);
    entry.cellKeyPressed(grid, Qt::Key_Return);
}

using kalvo::test::PressKey;

// The number in the button's name runs on from one grid to the next and does not restart, so
// callers must know which line a number belongs to. An ASSERT that fails here leaves this function
// only; the caller goes on.
void ClickRowButton(TFwcheck &entry, int number)
{
    auto *button = entry.findChild<QToolButton *>(u"mySpeedButton%1"_s.arg(number));
    ASSERT_NE(button, nullptr);
    button->click();
}

// Runs `step` on the next dialog that comes up over `below`, inside its own
// event loop; the dialog is closed after it.
void OnNextDialog(QWidget &below, std::function<void(QDialog &)> step)
{
    // The call that opens the dialog blocks until it is closed, so the step has to be started from
    // within the dialog's event loop. The timer belongs to `below` and dies with it if no dialog
    // ever comes up.
    auto *timer = new QTimer(&below);
    timer->setInterval(10);
    // The step is captured by value because this function returns long before the timer fires.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &below, step] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // `below` may itself be the active modal window until the next dialog opens, so it is
        // passed over and the timer tries again 10 ms later.
        if (!dialog || dialog == &below || !dialog->isVisible())
            return;
        // Stopped before the step runs: the step can spin the event loop itself, and another tick
        // would run it a second time. deleteLater is used because the timer is still emitting its
        // signal.
        timer->stop();
        timer->deleteLater();
        step(*dialog);
        if (dialog->isVisible())
            dialog->reject(); // a failed step never leaves the test waiting
    });
    timer->start();
}

// Runs every cell test once per engine. The prices and stock set up here are the numbers the
// expectations below are worked out from, so a change to them has to be carried through to the
// tests.
class EntryCellsTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    EntryCellsTest() : EntryWindowFixture(GetParam()) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
        auto db = accountSet();
        // Goods 1 has a different value in every price column, so the number that lands in a cell
        // tells which column it was taken from.
        db->execute(
            u"UPDATE goods SET jhprice = 8, lsprice = 15, price2 = 11, price3 = 13, dbprice = 9 WHERE id = 1"_s);
        // Goods 2 has a purchase price of 0, while goods 3 below is inserted without any price.
        // The pricing test depends on the two being treated differently.
        db->execute(u"UPDATE goods SET jhprice = 0 WHERE id = 2"_s);
        db->execute(u"INSERT INTO goods (id, number, name, unit) VALUES (3, 'C01', '商品C', '箱')"_s);
        db->execute(u"INSERT INTO store (id, number, name) VALUES (2, '02', '分店')"_s);
        // 3 pieces worth 10 give a stock value of 3.33 apiece. Store 2 gets no stock row, which is
        // the case where the purchase price is used instead.
        db->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES (1, 1, 1, 3, 10)"_s);
        // The price and discount customer 1 had last for goods 1: 12 at 0.9, unlike any price of
        // the goods itself.
        db->execute(u"INSERT INTO customergoods (id, customerid, goodsid, price, zk) VALUES (1, 1, 1, 12, 0.9)"_s);
    }

    // Changes one setting of a line column in the layout table; do it before the window is opened.
    // The column name is put into the text because SQL cannot bind a name, while the values are
    // bound. An efname that matches no row changes nothing and raises no error here.
    void setLineRow(const QString &entryName, const QString &efname, const QString &column, const QString &value)
    {
        data_.Dbsetdata().execute(
            u"UPDATE writeset SET %1 = ? WHERE wname = ? AND setname = '细表字段' AND efname = ?"_s.arg(column),
            {value, entryName, efname});
    }

    // Reads the chooser filter remembered for a line column. The layout row must exist, since
    // first() is taken without a check.
    QString lineFilter(const QString &entryName, const QString &efname)
    {
        return data_.Dbsetdata()
            .query(u"SELECT xzparam FROM writeset WHERE wname = ? AND setname = '细表字段' AND efname = ?"_s,
                   {entryName, efname})
            .first()
            .text(u"xzparam");
    }
};

TEST_P(EntryCellsTest, EnterWalksTheTypedCellsSkipsReadOnlyOnesAndAddsANumberedLine)
{
    auto main = loggedIn();
    // Price lies between quantity and amount, so making it read-only gives Enter a cell to skip.
    setLineRow(u"进货单录入"_s, u"price"_s, u"readonly"_s, u"true"_s);
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        DetailGrid &grid = *entry.grid(0);
        EnterIn(entry, grid, 1, u"数量"_s, u"2"_s);
        EXPECT_EQ(Current(grid), qMakePair(1, ColumnOf(grid, u"金额"_s))) << "over the read-only price";
        EnterIn(entry, grid, 1, u"单位"_s, u"个"_s);
        EXPECT_EQ(Current(grid), qMakePair(1, ColumnOf(grid, u"数量"_s))) << "the unit has no chooser";
        const int last = grid.lastRow();
        // The very last cell of the last line: lastRow() counts from 1, setCurrentCell from 0.
        // Enter here has nowhere to go, so a line is added with its number filled in and its first
        // field becomes current.
        grid.setCurrentCell(last - 1, grid.columnCount() - 1);
        entry.cellKeyPressed(grid, Qt::Key_Return);
        EXPECT_EQ(grid.lastRow(), last + 1);
        EXPECT_EQ(grid.cell(last + 1, client::kRowNumberColumn), QString::number(last + 1));
        EXPECT_EQ(Current(grid), qMakePair(last + 1, client::kFirstFieldColumn));
    });
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_P(EntryCellsTest, EachKindPricesTheGoodsTypedIntoALine)
{
    // Needed for the case with customer 1, where the price 12 and discount 0.9 last given to that
    // customer take the place of price 2, which is 11.
    setAccountSetting(u"其它配置"_s, u"启用客户价格跟踪"_s, u"true"_s);
    const struct {
        const char *what;
        QString entryName;
        QString goods;
        QList<QPair<QString, QString>> header;
        QString price; // the price cell before
        QString expectedPrice;
        QString expectedDiscount; // empty: the line's own default
    } cases[] = {
        {"purchase", u"进货单录入"_s, u"商品A"_s, {}, {}, u"8"_s, {}},
        {"purchase price 0 leaves the cell", u"进货单录入"_s, u"商品B"_s, {}, u"5"_s, u"5"_s, {}},
        {"no purchase price clears it", u"进货单录入"_s, u"商品C"_s, {}, u"5"_s, {}, {}},
        {"retail at price 3", u"零售单录入"_s, u"商品A"_s, {}, {}, u"13"_s, {}},
        {"wholesale without customer", u"批发单录入"_s, u"商品A"_s, {}, {}, u"11"_s, {}},
        {"wholesale, customer's last price",
         u"批发单录入"_s,
         u"商品A"_s,
         {{u"customerid"_s, u"1"_s}},
         {},
         u"12"_s,
         u"0.9"_s},
        {"transfer at changed prices", u"变价调拨单录入"_s, u"商品A"_s, {}, {}, u"9"_s, {}},
        {"stock gain at stock value", u"报溢单录入"_s, u"商品A"_s, {{u"jhstoreid"_s, u"1"_s}}, {}, u"3.33"_s, {}},
        {"stock gain without stock row", u"报溢单录入"_s, u"商品A"_s, {{u"jhstoreid"_s, u"2"_s}}, {}, u"8"_s, {}},
        {"stock loss without store", u"报损单录入"_s, u"商品A"_s, {}, {}, u"8"_s, {}},
    };
    auto main = loggedIn();
    // Sets the default of the retail price column to price 3, hence 13 in that case. Without it a
    // retail line takes 15, as the cashier test shows.
    setLineRow(u"零售单录入"_s, u"price"_s, u"def"_s, u"售价3"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open(*main, c.entryName, u"添加"_s, 0, [&](TFwcheck &entry) {
            // The ids go straight into the header, in place of choosing a customer or store on
            // screen; the pricing reads them from there.
            for (const auto &[field, value] : c.header)
                entry.header().setText(field, value);
            DetailGrid &grid = *entry.grid(0);
            // Put in before Enter to tell "left alone" from "cleared": the 5 survives for goods 2,
            // whose price is 0, and is wiped for goods 3, which has none.
            grid.setCell(1, ColumnOf(grid, u"价格"_s), c.price);
            EnterIn(entry, grid, 1, u"商品全名"_s, c.goods);
            // The key is looked up by name rather than written into the table of cases, and must
            // be that of the goods typed.
            EXPECT_EQ(grid.key(1),
                      accountSet()->query(u"SELECT id FROM goods WHERE name = ?"_s, {c.goods}).first().text(u"id"));
            EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"价格"_s)), c.expectedPrice);
            if (!c.expectedDiscount.isEmpty()) {
                EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"折扣"_s)), c.expectedDiscount);
            }
            EXPECT_EQ(Current(grid), qMakePair(1, ColumnOf(grid, u"数量"_s)));
        });
    }
    EXPECT_TRUE(opened_.isEmpty()) << "one goods of the typed name needs no chooser";
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_P(EntryCellsTest, AMultipleChoiceFillsItsRowAndTheEmptyRowsBelowKeepingTheFilledOnes)
{
    // The rows come in list order, 1, 2, 3, while CheckedIds gives the order of ticking, 3, 1, 2.
    // The lines have to follow the second.
    fakeWindow(u"TFchoose"_s,
               {{u"Selected"_s, u"true"_s},
                {u"ChosenRows"_s, uR"([{"id":"1","number":"A01","name":"商品A","unit":"个","price2":"11"},
                                       {"id":"2","number":"B01","name":"商品B","unit":"个","price2":null},
                                       {"id":"3","number":"C01","name":"商品C","unit":"箱","price2":"30"}])"_s},
                {u"CheckedIds"_s, u"3,1,2"_s},
                {u"Filter"_s, u"itemindex=2"_s}});
    auto main = loggedIn();
    open(*main, u"批发单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        entry.header().setText(u"chstoreid", u"1"_s);
        DetailGrid &grid = *entry.grid(0);
        EnterLine(grid, 3, u"2"_s, {{u"商品全名"_s, u"商品B"_s}, {u"数量"_s, u"7"_s}});
        EnterIn(entry, grid, 2, u"商品全名"_s, {});
        const int name = ColumnOf(grid, u"商品全名"_s), quantity = ColumnOf(grid, u"数量"_s);
        const QList<QPair<int, QString>> expected = {
            {2, u"商品C"_s}, {3, u"商品B"_s}, {4, u"商品A"_s}, {5, u"商品B"_s}};
        for (const auto &[row, goods] : expected)
            EXPECT_EQ(grid.cell(row, name), goods) << row;
        EXPECT_EQ(grid.key(2), u"3"_s);
        EXPECT_EQ(grid.cell(2, ColumnOf(grid, u"单位"_s)), u"箱"_s);
        EXPECT_EQ(grid.cell(2, ColumnOf(grid, u"价格"_s)), u"30"_s);
        EXPECT_EQ(grid.cell(4, ColumnOf(grid, u"商品编号"_s)), u"A01"_s);
        EXPECT_EQ(grid.cell(3, quantity), u"7"_s);
        EXPECT_EQ(grid.key(3), u"2"_s);
        EXPECT_EQ(grid.cell(4, quantity), QString());
        // However many lines were filled, the cursor goes to the quantity of the line where Enter
        // was pressed.
        EXPECT_EQ(Current(grid), qMakePair(2, quantity));

        // The category chosen comes back as the filter; a typed text filters on the name.
        EnterIn(entry, grid, 6, u"商品编号"_s, {});
        EnterIn(entry, grid, 9, u"商品全名"_s, u"O'Neil"_s);
    });
    ASSERT_EQ(opened_.size(), 3);
    EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"商品选择"_s);
    EXPECT_EQ(opened_[0].field(u"Filter"), QString());
    EXPECT_EQ(opened_[0].field(u"StoreId"), u"1"_s);
    // The first choice was made in the name column and this one in the number column, so the two
    // share the remembered filter.
    EXPECT_EQ(opened_[1].field(u"Filter"), u"itemindex=2"_s);
    EXPECT_EQ(opened_[2].field(u"Filter"), u"goods.name like '%O''Neil%'"_s);
    // Both goods columns have the filter stored in the layout, where it outlives the window.
    EXPECT_EQ(lineFilter(u"批发单录入"_s, u"number,goodsid,id"_s), u"itemindex=2"_s);
    EXPECT_EQ(lineFilter(u"批发单录入"_s, u"name,goodsid,id"_s), u"itemindex=2"_s);
}

// 商品 is part of three goods names, so the chooser opens. After a cancel the typed text stays, the
// line gets no goods, the cursor does not move and no filter is remembered.
TEST_P(EntryCellsTest, ACancelledChoiceChangesNothing)
{
    fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"false"_s}});
    auto main = loggedIn();
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        DetailGrid &grid = *entry.grid(0);
        EnterIn(entry, grid, 1, u"商品全名"_s, u"商品"_s);
        EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"商品全名"_s)), u"商品"_s);
        EXPECT_EQ(grid.key(1), QString());
        EXPECT_EQ(Current(grid), qMakePair(1, ColumnOf(grid, u"商品全名"_s)));
    });
    ASSERT_EQ(opened_.size(), 1) << "several goods of the typed name open the chooser";
    EXPECT_EQ(opened_[0].field(u"Filter"), u"goods.name like '%商品%'"_s);
    EXPECT_EQ(lineFilter(u"进货单录入"_s, u"name,goodsid,id"_s), QString());
}

// Here Enter on a goods name goes on to the first field of the next line instead of the quantity,
// so one goods after another can be typed.
TEST_P(EntryCellsTest, CashierModeFillsATypedGoodsAndMovesToTheNextLine)
{
    setAccountSetting(u"其它配置"_s, u"模仿超市收银"_s, u"true"_s);
    auto main = loggedIn();
    open(*main, u"零售单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        DetailGrid &grid = *entry.grid(0);
        EnterIn(entry, grid, 1, u"商品全名"_s, u"商品A"_s);
        EXPECT_EQ(grid.key(1), u"1"_s);
        EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"商品编号"_s)), u"A01"_s);
        EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"价格"_s)), u"15"_s);
        EXPECT_EQ(Current(grid), qMakePair(2, client::kFirstFieldColumn));
        // The line left earns points at the goods' rate per hundred.
        EnterIn(entry, grid, 1, u"数量"_s, u"100"_s);
        // 100 pieces at 15 come to 1500, and 15 points are one for every hundred of that. They are
        // worked out when Enter leaves the line.
        EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"积分"_s)), u"15"_s);
    });
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_P(EntryCellsTest, APriceCellOpensThePriceChooserOnlyWhenEmpty)
{
    fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"true"_s}, {u"ChosenPrice"_s, u"9.5"_s}});
    auto main = loggedIn();
    open(*main, u"零售单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        DetailGrid &grid = *entry.grid(0);
        const int price = ColumnOf(grid, u"价格"_s);
        EnterLine(grid, 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"价格"_s, u"10"_s}});
        // The cell already holds a price, so Enter just moves on to the next column.
        EnterIn(entry, grid, 1, u"价格"_s, u"10"_s);
        EXPECT_TRUE(opened_.isEmpty());
        EXPECT_EQ(Current(grid), qMakePair(1, price + 1));
        EnterLine(grid, 2, u"1"_s, {{u"商品全名"_s, u"商品A"_s}});
        // Goods but no price: the chooser opens, its 9.5 goes into the cell and the cursor moves
        // on as if the price had been typed.
        EnterIn(entry, grid, 2, u"价格"_s, {});
        EXPECT_EQ(grid.cell(2, price), u"9.5"_s);
        EXPECT_EQ(Current(grid), qMakePair(2, price + 1));
        EnterIn(entry, grid, 3, u"价格"_s, {});
        EXPECT_EQ(opened_.size(), 1) << "a line without goods has no prices to choose";
    });
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"价格选择"_s);
    EXPECT_EQ(opened_[0].field(u"GoodsId"), u"1"_s);
}

TEST_P(EntryCellsTest, RowButtonsChooseForTheirLine)
{
    fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"false"_s}});
    auto main = loggedIn();
    const struct {
        QString entryName;
        int button;
        int grid;
        int row;
        QString caption;
    } cases[] = {
        {u"进货单录入"_s, 3, 0, 3, u"商品编号"_s},
        {u"会计凭证录入"_s, 1, 0, 1, u"科目全名"_s},
        {u"拆装/生产单录入"_s, 6, 1, 2, u"商品编号"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entryName.toStdString());
        // The list of opened windows grows over the whole test, so it is emptied for the check on
        // exactly one chooser per case.
        opened_.clear();
        open(*main, c.entryName, u"修改"_s, 0, [&](TFwcheck &entry) {
            ClickRowButton(entry, c.button);
            const DetailGrid &grid = *entry.grid(c.grid);
            EXPECT_EQ(Current(grid), qMakePair(c.row, ColumnOf(grid, c.caption)));
        });
        ASSERT_EQ(opened_.size(), 1);
        EXPECT_EQ(opened_[0].window, u"TFchoose"_s);
    }
}

TEST_P(EntryCellsTest, InViewModeARowButtonShowsTheGoodsOfItsLine)
{
    auto main = loggedIn();
    const auto saved = open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"2"_s}, {u"价格"_s, u"8"_s}});
        entry.saveDraft();
    });
    const qint64 id = saved.value(u"DocumentId"_s).toLongLong();
    open(*main, u"进货单录入"_s, u"查看"_s, id, [](TFwcheck &entry) {
        // No window for goods records is registered at this point, so the button has nothing to
        // open and is disabled.
        EXPECT_FALSE(entry.findChild<QToolButton *>(u"mySpeedButton1"_s)->isEnabled()) << "no goods record window yet";
    });
    // Registered between the two windows, because the state of the buttons was settled when the
    // first one opened; the document is therefore opened again.
    fakeWindow(u"TFwbaseinfo"_s);
    open(*main, u"进货单录入"_s, u"查看"_s, id, [](TFwcheck &entry) {
        ClickRowButton(entry, 2);
        ClickRowButton(entry, 1);
        EXPECT_EQ(Current(*entry.grid(0)).first, 1);
    });
    ASSERT_EQ(opened_.size(), 1) << "beside an empty line nothing";
    EXPECT_EQ(opened_[0].window, u"TFwbaseinfo"_s);
    EXPECT_EQ(opened_[0].field(u"EntryName"), u"商品录入"_s);
    EXPECT_EQ(opened_[0].field(u"EntryAction"), u"查看"_s);
    EXPECT_EQ(opened_[0].field(u"RecordId"), u"1"_s);
}

TEST_P(EntryCellsTest, TheGoodsChooserTicksSeveralGoodsForTheLines)
{
    // Registers the real chooser in place of a fake, so this test covers the way from the ticks in
    // the list to the lines of the grid.
    client::RegisterMasterDataWindows(windows_);
    auto main = loggedIn();
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // The space bar ticks a goods, Enter ticks the current one too and chooses them all.
        OnNextDialog(entry, [](QDialog &chooser) {
            auto *list = chooser.findChild<QTableWidget *>();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->rowCount(), 3);
            // Rows count from 0 here: the third goods is ticked first and the first one last, so
            // the order of ticking differs from the order of the list.
            list->setCurrentCell(2, 3);
            PressKey(*list, Qt::Key_Space);
            list->setCurrentCell(0, 3);
            test::SaveScreenshot(chooser, u"entry-multiple-choice.png"_s);
            PressKey(*list, Qt::Key_Return);
        });
        DetailGrid &grid = *entry.grid(0);
        // The step has to be armed before this, as Enter opens the chooser and returns only when
        // it is closed. The text 商品 matches all three goods, which accounts for the three rows
        // expected in the list.
        EnterIn(entry, grid, 1, u"商品全名"_s, u"商品"_s);
        const int name = ColumnOf(grid, u"商品全名"_s);
        EXPECT_EQ(grid.cell(1, name), u"商品C"_s) << "in tick order";
        EXPECT_EQ(grid.cell(2, name), u"商品A"_s);
        EXPECT_EQ(grid.cell(2, ColumnOf(grid, u"价格"_s)), u"8"_s);
        // Two goods were chosen, so the third line stays empty; the goods in the middle of the
        // list was not ticked.
        EXPECT_TRUE(grid.key(3).isEmpty());
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryCellsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfwcheck_cells_test
