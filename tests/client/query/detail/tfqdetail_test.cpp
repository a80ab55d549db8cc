// The detail window on a real server, offscreen: its build and runs from
// readtemp and from the server, totals, buttons, close write-back, Esc, the
// registry entry and a hundred thousand rows.

#include "client/query/detail/open_detail.h"
#include "client/query/detail/tfqdetail.h"
#include "client/query/window/result_view.h"
#include "client/core/readtemp.h"
#include "tests/client/query/painted_view.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

namespace kalvo::test {
namespace tfqdetail_test {

using namespace Qt::StringLiterals;

const QString kStockMoves = u"库存明细查询"_s;
const QString kStoreLimits = u"单仓库上下限设置"_s;

// Each test first writes the layout of its kind into readset and then opens the window, which
// builds itself from those rows. Rows added after open() would come too late for that build.
class TFqdetailTest : public ShellFixture
{
protected:
    // Writes one readset row. setname tells what the row is for, and the caption cfname comes
    // before the field efname in the arguments. Only condition rows get the edit control, without
    // which the strip would not show them.
    void addRow(const QString &rname, const QString &setname, const QString &cfname, const QString &efname, int ord,
                int width = 80, const QString &etname = {}, const QString &content = {}, const QString &qstring = {})
    {
        data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, etname, efname, cfname, ord, ifr, wobject, "
                                  u"content, qstring, width) VALUES (?, ?, ?, ?, ?, ?, 'true', ?, ?, ?, ?)"_s,
                                  {rname, setname, etname, efname, cfname, ord,
                                   setname == u"查询条件" ? u"edit"_s : QString(), content, qstring, width});
    }
    // Result columns "efname:caption:width", the hidden ones (no caption) first.
    void addResults(const QString &rname, const QStringList &columns)
    {
        // Starts below zero by the number of hidden columns, so that the captioned ones count from
        // 1. With the one hidden id it starts at -1, id gets 0 and the first caption 1. This holds
        // only if the hidden columns come first in the list.
        int ord = -int(
            std::count_if(columns.begin(), columns.end(), [](const QString &c) { return c.split(u':')[1].isEmpty(); }));
        for (const QString &column : columns) {
            // The colon behind the field is required even without a caption, since the second part
            // is read unchecked. A missing width becomes -1.
            const QStringList parts = column.split(u':');
            addRow(rname, u"查询结果"_s, parts[1], parts[0], ++ord, parts.value(2, u"-1"_s).toInt());
        }
    }
    void layOutStockMoves()
    {
        data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = ?"_s, {kStockMoves}); // the shipped layout
        // The table name readtemp is what makes the run a local one; the store limits test names
        // server tables instead.
        addRow(kStockMoves, u"查询表名"_s, {}, {}, 0, 0, u"readtemp"_s);
        addResults(kStockMoves, {u"id:"_s, u"rq:日期:80"_s, u"djtype:单据类型:80"_s, u"number:单据编号:110"_s,
                                 u"storename:仓库:70"_s, u"rknumber:入库数量:70"_s, u"rkmoney:入库金额:70"_s,
                                 u"cknumber:出库数量:70"_s, u"ckmoney:出库金额:70"_s, u"kcnumber:库存数量:70"_s,
                                 u"kcmoney:库存余额:80"_s});
        addRow(kStockMoves, u"排序"_s, {}, {}, 0, 0, {}, {}, u"order by rq,id"_s);
        addRow(kStockMoves, u"查询条件"_s, u"商品全名"_s, u"goods.name"_s, 1, 120);
        addRow(kStockMoves, u"查询条件"_s, u"起始日期"_s, u"rq"_s, 2, 90);
        addRow(kStockMoves, u"查询条件"_s, u"终止日期"_s, u"rq"_s, 3, 90);
        addRow(kStockMoves, u"查询条件"_s, u"库存余额"_s, u"kcmoney"_s, 4, 90);
        // Follows the condition rows that it fills in. The two dates get no content, so the strip
        // shows 期初 and 今天 for them.
        client::WriteConditionContents(data_.Dbsetdata(), kStockMoves,
                                       {{u"商品全名"_s, u"龙井茶叶"_s}, {u"库存余额"_s, u"1234.5678"_s}});
        // The values follow the columns of ReadTempLayout, not the results laid out above. The
        // fifth one, such as 进货 or 破损, is not among those results and so never reaches the grid.
        client::FillReadTemp(
            data_.Dbywdata(), *client::ReadTempLayout(kStockMoves),
            {{1, u"2026-01-05"_s, u"进货单"_s, u"JH-000001"_s, u"进货"_s, u"总店"_s, 20.0, 400.0, 0.0, 0.0, 20.0,
              400.0},
             {2, u"2026-02-11"_s, u"零售单"_s, u"LS-000003"_s, u"零售"_s, u"总店"_s, 0.0, 0.0, 3.0, 60.0, 17.0, 340.0},
             {3, u"2026-03-02"_s, u"报损单"_s, u"BS-000001"_s, u"破损"_s, u"总店"_s, 0.0, 0.0, 1.5, 30.25, 15.5,
              309.75},
             {4, u"2026-04-20"_s, u"进货单"_s, u"JH-000007"_s, u"进货"_s, u"总店"_s, 10.0, 210.0, 0.0, 0.0, 25.5,
              519.75}});
    }
    // The window keeps to the main window it is given, so a test declares main first: locals are
    // destroyed in reverse order, and the detail window goes before it.
    std::unique_ptr<client::TFqdetail> open(client::TFmain &main, const QString &kind, const QString &where = {})
    {
        auto detail = std::make_unique<client::TFqdetail>(
            main, client::DetailCall{.DetailKind = kind, .DetailWhere = where, .PriceBasis = u"成本均价"_s});
        detail->show();
        return detail;
    }
    static QStringList boxTexts(client::TFqdetail &detail)
    {
        QStringList texts;
        for (const QLineEdit *box : detail.findChild<QWidget *>(u"ScrollBox1"_s)->findChildren<QLineEdit *>())
            texts << box->text();
        return texts;
    }
    // Compares the whole caption including its & mark and returns null if none matches. The tests
    // use the result directly, so the caption must be one of the kind's set.
    static QToolButton *button(client::TFqdetail &detail, const QString &caption)
    {
        for (QToolButton *tool : detail.findChild<QWidget *>(u"Panel2"_s)->findChildren<QToolButton *>())
            if (tool->text() == caption)
                return tool;
        return nullptr;
    }
};

TEST_F(TFqdetailTest, StockMovesFromReadtempWithTheirTotals)
{
    auto main = loggedIn();
    layOutStockMoves();
    auto detail = open(*main, kStockMoves);
    EXPECT_EQ(detail->windowTitle(), u"库存明细"_s);
    EXPECT_EQ(boxTexts(*detail), (QStringList{u"龙井茶叶"_s, u"期初"_s, u"今天"_s, u"1234.56"_s}));
    EXPECT_EQ(detail->state().ConditionValue, u"1234.5678"_s);
    const client::ResultGrid &grid = detail->grid();
    // mid(1) leaves out the hidden id in column 0; the leading 3 is the row number.
    EXPECT_EQ(grid.rowCells(3).mid(1).join(u'|'), u"3|2026-03-02|报损单|BS-000001|总店|0|0|1.5|30.25|15.5|309.75"_s);
    // The sums over the four records: 20 + 10 = 30 in, 3 + 1.5 = 4.5 out, 400 + 210 = 610 and 60 +
    // 30.25 = 90.25.
    EXPECT_EQ(detail->StatusPanelTexts(), (QStringList{u"     入库数量合计：30"_s, u"     出库数量合计：4.5"_s,
                                                       u"     入库金额合计：610"_s, u"     出库金额合计：90.25"_s}));
    EXPECT_TRUE(detail->state().LastRunLocal);
    // The where text passed in is empty, which leaves two spaces before the order by. The row
    // number is a column of the grid alone and is not selected.
    EXPECT_EQ(detail->state().LastSql,
              u"select id,rq,djtype,number,storename,rknumber,rkmoney,cknumber,ckmoney,kcnumber,"
              u"kcmoney from readtemp  order by rq,id"_s);
    EXPECT_EQ(detail->state().LastRows.size(), 4);
    EXPECT_EQ(detail->size(), QSize(780, 560)) << "on the offscreen screen of 800 × 600 or more";
    EXPECT_FALSE(button(*detail, u"查看凭证(&S)"_s)->isEnabled()) << "TFwcheck is not registered";
    // A current row is set first, so that the missing TFwcheck is what keeps the row action from
    // opening anything.
    detail->setCurrentRow(2);
    SaveScreenshot(*detail, u"detail-stock-moves.png"_s);
    detail->RunRowAction();
    EXPECT_TRUE(opened_.isEmpty()) << "the double click opens nothing without TFwcheck";
    // The window registered now is looked for in a newly built detail window, not in the one
    // opened before it.
    fakeWindow(u"TFwcheck"_s);
    auto again = open(*main, kStockMoves);
    EXPECT_TRUE(button(*again, u"查看凭证(&S)"_s)->isEnabled());
}

TEST_F(TFqdetailTest, StoreLimitsFromTheServer)
{
    auto main = loggedIn();
    auto db = accountSet();
    db->execute(u"INSERT INTO store (id, number, name) VALUES (1, '01', '总店'), (2, '02', '东门分店'), "
                u"(3, '03', '中心仓库')"_s);
    db->execute(u"INSERT INTO goods (id, number, name) VALUES (1, 'G1', '龙井茶叶')"_s);
    // uplimit comes before downlimit here, but the layout shows the lower limit first, so 20, 5
    // reads as 5|20 in the grid. The third store has no limits, for the check of NULL.
    db->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney, uplimit, downlimit) VALUES "
                u"(11, 1, 1, 25.5, 519.75, 40, 10), (12, 2, 1, 6, 120, 20, 5), (13, 3, 1, 120, 2400, NULL, NULL)"_s);
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = ?"_s, {kStoreLimits}); // the shipped layout
    addRow(kStoreLimits, u"查询表名"_s, {}, {}, 0, 0, u"storegoods"_s);
    addRow(kStoreLimits, u"查询表名"_s, {}, {}, 0, 0, u"store"_s);
    addResults(kStoreLimits, {u"storegoods.id:"_s, u"store.number:仓库编号:80"_s, u"store.name:仓库名称:120"_s,
                              u"storegoods.kcnumber:库存数量:80"_s, u"storegoods.downlimit:库存下限:80"_s,
                              u"storegoods.uplimit:库存上限:80"_s});
    addRow(kStoreLimits, u"排序"_s, {}, {}, 0, 0, {}, {}, u"order by store.number"_s);
    addRow(kStoreLimits, u"查询条件"_s, u"商品全名"_s, u"goods.name"_s, 1, 150, {}, u"龙井茶叶"_s);
    // The layout names two tables and no join, so this text has to join them. Without
    // storeid=store.id each of the three stock rows would pair with each of the three stores.
    auto detail = open(*main, kStoreLimits, u"where storegoods.storeid=store.id and storegoods.goodsid=1"_s);
    EXPECT_EQ(detail->windowTitle(), u"单仓库上下限"_s);
    EXPECT_FALSE(detail->state().LastRunLocal);
    EXPECT_EQ(detail->grid().rowCells(2).join(u'|'), u"12|2|02|东门分店|6|5|20"_s);
    EXPECT_EQ(detail->grid().cell(5, 3), u"0"_s) << "no limit reads as 0";
    // This kind has no totals, so there is nothing for the status bar to show.
    EXPECT_TRUE(detail->statusBar()->isHidden());
    EXPECT_TRUE(button(*detail, u"设置为合计值(&H)"_s)->isEnabled());
    EXPECT_TRUE(button(*detail, u"设置库存上下限(&S)"_s)->isEnabled()) << "its dialog mode is there";
    EXPECT_FALSE(button(*detail, u"显示设置(&X)"_s)->isEnabled()) << "TFset is not registered";
    // The button stands second, behind 设置为合计值(&H), which is 110 wide; 115 is that width and 5
    // more.
    EXPECT_EQ(button(*detail, u"设置库存上下限(&S)"_s)->geometry(), QRect(115, 5, 110, 22));
    detail->setCurrentRow(1);
    SaveScreenshot(*detail, u"detail-store-limits.png"_s);
}

TEST_F(TFqdetailTest, ResultRowsWithoutCaptionsSayItOnceAtTheBuildAndNoRowsOnlyAtTheRun)
{
    auto main = loggedIn();
    // One hidden result column and no caption: there are result rows, but nothing to show. That is
    // noticed at the build, and the later RunDetail must not say it again.
    addResults(u"无标题明细查询"_s, {u"id:"_s});
    addRow(u"无标题明细查询"_s, u"查询表名"_s, {}, {}, 0, 0, u"goods"_s);
    auto uncaptioned = open(*main, u"无标题明细查询"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"请选择查询结果。"_s});
    EXPECT_EQ(uncaptioned->grid().fixedColumns(), 0);
    EXPECT_TRUE(uncaptioned->state().LastSql.isEmpty()) << "nothing queried";
    uncaptioned->RunDetail();
    EXPECT_EQ(prompter_.texts().size(), 1);

    // Cleared so that the message of the second window is counted alone.
    prompter_.clear();
    auto bare = open(*main, u"无布局明细查询"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"请选择查询结果。"_s}) << "once, at the run";
    // Without any layout rows the grid still gets the row number column and one more of width -1.
    EXPECT_EQ(bare->grid().gridColumns(), 2);
    EXPECT_EQ(bare->grid().cell(0, 0), u"行号"_s);
    EXPECT_EQ(bare->grid().columnWidth(1), -1);
    EXPECT_TRUE(bare->state().LastSql.isEmpty());
    EXPECT_TRUE(bare->findChild<QWidget *>(u"Panel2"_s)->findChildren<QToolButton *>().isEmpty())
        << "a kind without a set gets no button";
}

// Looks the caption up among all rows of the kind, not only its results. It suits a caption that
// occurs once, such as 日期; 库存余额 is both a result and a condition.
int StoredPlace(db::Connection &health, const QString &caption)
{
    return int(health.query(u"SELECT ord FROM readset WHERE rname = ? AND cfname = ?"_s, {kStockMoves, caption})
                   .first()
                   .integer(0));
}

TEST_F(TFqdetailTest, WidthsAndOrderGoBackOnlyAfterAWidthChanged)
{
    auto main = loggedIn();
    layOutStockMoves();
    {
        auto detail = open(*main, kStockMoves);
        detail->resultView().horizontalHeader()->moveSection(3, 5);
        detail->reject();
    }
    EXPECT_EQ(StoredPlace(data_.Dbsetdata(), u"日期"_s), 1) << "a move alone is not saved";
    {
        // The grid starts in the stored order again, so section 2 is 日期 here.
        auto detail = open(*main, kStockMoves);
        QHeaderView &header = *detail->resultView().horizontalHeader();
        header.moveSection(2, 4); // 日期 behind 单据编号
        header.moveSection(0, 3); // a fixed column stays
        EXPECT_EQ(header.logicalIndex(0), 0);
        // Columns count in layout order whatever has been moved: 0 is id, 1 the row number and 5
        // 仓库. This one changed width makes the close write back the places as well.
        detail->resultView().setColumnWidth(5, 150);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to the grid, as it would with the focus there, and has to reach the window
        // from it. sendEvent returns after the event is handled, so the result can be checked at
        // once.
        QApplication::sendEvent(&detail->resultView(), &escape);
        EXPECT_FALSE(detail->isVisible()) << "Esc closes";
    }
    // The stored place is the position on screen less 1, since id and the row number stand in
    // front. The order is now 单据类型, 单据编号, 日期, 仓库 at positions 2 to 5, which gives 1 to 4. Only 仓库
    // has a new width.
    const QList<std::tuple<QString, int, int>> stored{
        {u"单据类型"_s, 1, 80}, {u"单据编号"_s, 2, 110}, {u"日期"_s, 3, 80}, {u"仓库"_s, 4, 150}};
    for (const auto &[caption, ord, width] : stored) {
        const db::RowSet rows = data_.Dbsetdata().query(
            u"SELECT ord, width FROM readset WHERE rname = ? AND cfname = ?"_s, {kStockMoves, caption});
        const db::Row row = rows.first();
        EXPECT_EQ(row.integer(0), ord) << caption.toStdString();
        EXPECT_EQ(row.integer(1), width) << caption.toStdString();
    }
    // Looked up by field, because a hidden column has no caption to search for.
    EXPECT_EQ(data_.Dbsetdata()
                  .query(u"SELECT ord FROM readset WHERE rname = ? AND efname = 'id'"_s, {kStockMoves})
                  .first()
                  .integer(0),
              0)
        << "the hidden key keeps its place";
}

TEST_F(TFqdetailTest, OpenedThroughTheRegistryModally)
{
    auto main = loggedIn();
    layOutStockMoves();
    client::RegisterDetailWindows(windows_);
    QString title;
    qsizetype rows = 0;
    // Set before OpenWindow, which returns only when the modal window has closed. The callback
    // reads what the test needs while the window still exists and closes it last; without the
    // reject the test would wait there.
    driver_.then([&](QDialog &dialog) {
        title = dialog.windowTitle();
        rows = static_cast<client::TFqdetail &>(dialog).state().LastRows.size();
        dialog.reject();
    });
    // The values go by name here instead of in a DetailCall, and DetailWhere is left out.
    main->OpenWindow({u"TFqdetail"_s, {{u"DetailKind"_s, kStockMoves}, {u"PriceBasis"_s, u"成本均价"_s}}});
    EXPECT_EQ(title, u"库存明细"_s);
    EXPECT_EQ(rows, 4);
}

TEST_F(TFqdetailTest, AHundredThousandRowsCostNoWidgetsAndScrollQuickly)
{
    auto main = loggedIn();
    layOutStockMoves();
    auto detail = open(*main, kStockMoves);
    client::ResultGrid &grid = detail->grid();
    // Counted before the rows are added, so that any widget made for a row or cell would show as a
    // difference.
    const qsizetype widgets = detail->findChildren<QWidget *>().size();
    {
        // The block ends the batch before the checks, so they see the grid with its changes
        // complete.
        client::ResultGrid::Batch batch(grid);
        // One row more than the data, for the heading in row 0.
        grid.setGridRows(100001);
        for (int row = 1; row <= 100000; ++row)
            for (int column = 1; column < grid.gridColumns(); ++column)
                grid.setCell(column, row, QString::number(row * 12 + column));
    }
    EXPECT_EQ(detail->findChildren<QWidget *>().size(), widgets);
    EXPECT_EQ(detail->resultView().verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed)
        << "rows of one height, so that a paint reads only the rows it shows";
    EXPECT_TRUE(PaintsAtTheBottom(detail->resultView()));
    // Checked after the paint, to show that the view really stood at its last rows.
    EXPECT_EQ(detail->resultView().verticalScrollBar()->value(), detail->resultView().verticalScrollBar()->maximum());
}

} // namespace tfqdetail_test
} // namespace kalvo::test
