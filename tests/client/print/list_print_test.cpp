// What a list print writes into its layout and its print table, and which
// columns of a grid it prints.

#include "client/print/list_print.h"
#include "client/print/print_table.h"
#include "tests/client/print/print_layout_fixture.h"

#include <QHeaderView>
#include <QTableWidget>

namespace list_print_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::GoneColumns;
using client::PrintedList;
using client::PrintRow;

// The tests share this one layout name, both for the store and for the SQL that changes its rows.
const QString kDraftLayout = u"业务草稿打印"_s;

// Each test begins by forgetting the draft layout, so its first `prepare()` is the print that has
// to create the rows.
class ListPrintTest : public test::PrintLayoutFixture
{
protected:
    ListPrintTest() { forget(kDraftLayout); }

    // A new store is built on every call, so a second print works from what the database holds and
    // not from the state of an earlier store object.
    void prepare(const PrintedList &grid, const QString &operatorName, client::ListPrint print = {kDraftLayout})
    {
        client::PrintLayoutStore store(*health_, kDraftLayout);
        client::PrepareListLayout(store, print, grid, operatorName);
    }

    QList<PrintRow> group(const QString &name) { return client::GroupRows(rowsOf(kDraftLayout), name); }
};

// Between the two lists the date column goes, the document number moves from third to second place
// and the partner column is new. One pair thus covers a lost, a moved and an added column.
const PrintedList kFirst{{u"行号"_s, u"单据日期"_s, u"单据编号"_s}, {{u"1"_s, u"2024-03-01"_s, u"JH-001"_s}}};
const PrintedList kMoved{{u"行号"_s, u"单据编号"_s, u"往来单位"_s}, {{u"1"_s, u"JH-001"_s, u"甲供货商"_s}}};

TEST_F(ListPrintTest, TheFirstPrintCreatesTheRowNumbersAColumnPerCaptionAndTheFooter)
{
    prepare(kFirst, u"张三"_s);
    const QList<PrintRow> rows = rowsOf(kDraftLayout);
    const PrintRow number = only(rows, u"表格"_s, u"行号"_s);
    // `efname` is the print table's column for this position, and the row numbers take the first,
    // AB1. The captions that follow take AB2 and AB3.
    EXPECT_EQ(std::tuple(number.ord, number.width, number.efname, number.idstring, number.ifp),
              std::tuple(1, 10.0, u"AB1"_s, u"行号"_s, u"true"_s));
    const PrintRow date = only(rows, u"表格"_s, u"单据日期"_s), code = only(rows, u"表格"_s, u"单据编号"_s);
    EXPECT_EQ(std::tuple(date.ord, date.efname, date.idstring, date.ifp),
              std::tuple(2, u"AB2"_s, u"单据日期"_s, u"true"_s));
    EXPECT_EQ(std::tuple(code.ord, code.efname), std::tuple(3, u"AB3"_s));
    struct Footer {
        QString caption;
        int ord;
        double width;
        QString ptype;
    };
    // The footer is not derived from the grid. Its three items have fixed places, widths and
    // types, and each uses its caption as its `idstring` too.
    for (const Footer &expected : {Footer{u"操作员"_s, 1, 50, u"名+值"_s}, Footer{u"打印日期"_s, 2, 70, u"打印日期"_s},
                                   Footer{u"页号"_s, 3, 30, u"页号"_s}}) {
        const PrintRow row = only(rows, u"表尾"_s, expected.caption);
        EXPECT_EQ(std::tuple(row.ord, row.width, row.ptype, row.idstring, row.ifp),
                  std::tuple(expected.ord, expected.width, expected.ptype, expected.caption, u"true"_s));
    }
    EXPECT_EQ(only(rows, u"表尾"_s, u"操作员"_s).content, u"张三"_s);
}

// The second print re-keys the columns it finds and keeps what the user set in the dialog.
TEST_F(ListPrintTest, AColumnNoLongerShownIsLeftUnprintedOrDeleted)
{
    for (const GoneColumns gone : {GoneColumns::Unprinted, GoneColumns::Deleted}) {
        // The second round of the loop must start from no layout again, or it would find the
        // columns left by the first.
        forget(kDraftLayout);
        prepare(kFirst, u"张三"_s);
        // Stands in for the user's changes in the dialog, written straight to the table: the
        // column is switched off and given a width of 33.
        health_->execute(u"UPDATE printset SET ifp = 'false', width = 33 WHERE pname = ? AND cfname = '单据编号'"_s,
                         {kDraftLayout});
        prepare(kMoved, u"李四"_s, {kDraftLayout, gone});
        const QList<PrintRow> rows = rowsOf(kDraftLayout);
        const PrintRow code = only(rows, u"表格"_s, u"单据编号"_s), partner = only(rows, u"表格"_s, u"往来单位"_s);
        // `efname` follows the new grid, where the number is second, so AB3 becomes AB2. `ord`,
        // width and the print flag are kept from before, so `ord` remains 3.
        EXPECT_EQ(std::tuple(code.efname, code.ord, code.width, code.ifp), std::tuple(u"AB2"_s, 3, 33.0, u"false"_s));
        // The new column is third in the grid and gets both AB3 and `ord` 3, the same `ord` the
        // kept column already has.
        EXPECT_EQ(std::tuple(partner.efname, partner.ord, partner.ifp), std::tuple(u"AB3"_s, 3, u"true"_s));
        if (gone == GoneColumns::Unprinted) {
            EXPECT_EQ(only(rows, u"表格"_s, u"单据日期"_s).ifp, u"false"_s);
        } else {
            EXPECT_FALSE(client::FindItem(rows, u"表格"_s, u"单据日期"_s));
        }
        EXPECT_EQ(only(rows, u"表尾"_s, u"操作员"_s).content, u"李四"_s) << "each print shows its own operator";
        // The second print finds the three footer items and updates them. Appending them again
        // would give six.
        EXPECT_EQ(client::GroupRows(rows, u"表尾"_s).size(), 3);
        EXPECT_EQ(only(rows, u"表格"_s, u"行号"_s).ifp, u"true"_s);
    }
}

TEST_F(ListPrintTest, DraftsEmptyTheirPageHeadAndOpeningsShowTheirTotalsBelow)
{
    client::PrintLayoutStore store(*health_, kDraftLayout);
    // Four rows from an earlier print, all with a stale value and `ord` 7. They differ in group
    // and type, which decides whether a row is emptied, refreshed, deleted or left alone.
    for (const auto &[group, caption, ptype] : {std::tuple{u"上部"_s, u"起始日期"_s, u"名+值"_s},
                                                {u"下部"_s, u"旧合计"_s, u"名+值"_s},
                                                {u"下部"_s, u"备注"_s, u"名"_s},
                                                {u"下部"_s, u"合计期初库存金额"_s, u"名+值"_s}}) {
        PrintRow row;
        row.setname = group;
        row.cfname = caption;
        row.ptype = ptype;
        row.content = u"旧值"_s;
        row.ord = 7;
        store.append(row);
    }
    // A panel text is split at the full-width colon. The part before it gives the caption without
    // its leading spaces and the `idstring` with them; the part after it is the value.
    const QStringList panels{u"     合计期初库存数量：4"_s, u"     合计期初库存金额：15"_s};
    prepare(kFirst, u"张三"_s, {kDraftLayout, GoneColumns::Deleted, true, panels});
    const QList<PrintRow> rows = rowsOf(kDraftLayout);
    // The page head item itself survives, and only its content is cleared.
    EXPECT_EQ(only(rows, u"上部"_s, u"起始日期"_s).content, QString());
    const PrintRow quantity = only(rows, u"下部"_s, u"合计期初库存数量"_s);
    // No row existed for the first panel, so one is created complete, with `ord` 1 and its print
    // flag on.
    EXPECT_EQ(std::tuple(quantity.content, quantity.ord, quantity.idstring, quantity.ptype, quantity.ifp),
              std::tuple(u"4"_s, 1, u"     合计期初库存数量"_s, u"名+值"_s, u"true"_s));
    const PrintRow money = only(rows, u"下部"_s, u"合计期初库存金额"_s);
    EXPECT_EQ(std::tuple(money.content, money.ord), std::tuple(u"15"_s, 7)) << "a found item keeps its place";
    EXPECT_FALSE(client::FindItem(rows, u"下部"_s, u"旧合计"_s)) << "no panel names it";
    EXPECT_TRUE(client::FindItem(rows, u"下部"_s, u"备注"_s)) << "a caption alone stays";
}

TEST_F(ListPrintTest, ThePrintTableHoldsTheShownCellsInShownOrder)
{
    client::PrintTable table(*scratch_);
    // The columns are named by position, not by caption, and a missing cell has to come back as an
    // empty text so that the row keeps its three cells.
    client::FillListTable(table,
                          {kMoved.captions, {{u"1"_s, u"JH-001"_s, u"甲供货商"_s}, {u"2"_s, u"JH-002"_s, QString()}}});
    const report::ReportData data = table.read();
    EXPECT_EQ(data.columns, (QStringList{u"AB1"_s, u"AB2"_s, u"AB3"_s}));
    EXPECT_EQ(data.rows, (QList<QStringList>{{u"1"_s, u"JH-001"_s, u"甲供货商"_s}, {u"2"_s, u"JH-002"_s, QString()}}));
}

// Hidden columns are left out, a moved column prints where it is shown, and
// rows without a row number hold no record.
TEST(PrintedListOf, TakesTheRowNumbersThenTheVisibleColumnsAsShown)
{
    // Four rows are created but only two get cells below, which leaves two without a row number to
    // be skipped.
    QTableWidget grid(4, 5);
    grid.setHorizontalHeaderLabels({QString(), u"行号"_s, u"单据日期"_s, u"单据编号"_s, u"摘要"_s});
    grid.setColumnHidden(0, true);
    // `moveSection` takes visual positions, and the hidden column 0 still occupies one, so 3 and 2
    // are here the same as the column numbers.
    grid.horizontalHeader()->moveSection(3, 2); // 单据编号 before 单据日期
    // Each cell text names its own row and column: "c03" is row 0, column 3. The expected rows
    // below thus show which column a value was taken from.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            grid.setItem(
                row, column,
                new QTableWidgetItem(column == 1 ? QString::number(row + 1) : u"c%1%2"_s.arg(row).arg(column)));
    // The 1 is the column of the row numbers, counted in the grid with the hidden column included.
    const PrintedList shown = client::PrintedListOf(grid, 1);
    EXPECT_EQ(shown.captions, (QStringList{u"行号"_s, u"单据编号"_s, u"单据日期"_s, u"摘要"_s}));
    EXPECT_EQ(shown.rows,
              (QList<QStringList>{{u"1"_s, u"c03"_s, u"c02"_s, u"c04"_s}, {u"2"_s, u"c13"_s, u"c12"_s, u"c14"_s}}));
}

} // namespace list_print_test
