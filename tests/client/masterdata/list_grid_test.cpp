// The master-data list's grid: rows that grow and never shrink, the cut of
// floating-point fields, the row of a new record and rows moving up after
// a delete. Model row r is the grid's row r + 1 below its title row.

#include "client/masterdata/list_grid.h"
#include "client/masterdata/list_printed.h"

#include <gtest/gtest.h>

namespace list_grid_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Fills the list's grid model with made-up records and checks its row count, texts and ids after
// each change. layOut comes first and sets the columns, then fill puts the records in from row 0,
// and adding, removing or printing works on the rows that fill left. Ids count from 100 and
// numbers from N1, so an id tells which record a row holds: 102 is the third.
db::RowSet PricedRecords(const QList<double> &prices)
{
    db::RowSet rows({{u"id"_s, db::ColumnType::Integer},
                     {u"number"_s, db::ColumnType::Text},
                     {u"lsprice"_s, db::ColumnType::Float}});
    for (qsizetype i = 0; i < prices.size(); ++i)
        rows.append({QVariant::fromValue<qlonglong>(100 + i), u"N%1"_s.arg(i + 1), prices[i]});
    return rows;
}

// The parentheses matter: they make `count` copies of 1.0, where braces would ask for a list of
// the two values.
db::RowSet PricedRecords(int count)
{
    return PricedRecords(QList<double>(count, 1.0));
}

// layOut puts the id and the row number before these, so 编号 is grid column 2 and 零售价 is column 3,
// filled from the second and third field of a record.
const QList<ListGridColumn> kColumns = {{u"编号"_s, 100}, {u"零售价"_s, 80}};

// The ids of the rows, "" for an empty row.
QStringList Ids(const ListGrid &grid)
{
    QStringList ids;
    for (int r = 0; r < grid.rowCount(); ++r)
        ids << grid.id(r);
    return ids;
}

TEST(ListGridTest, ColumnsAreTheHiddenIdTheRowNumbersAndTheShownRows)
{
    ListGrid grid;
    grid.layOut(kColumns);
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.columns()[0].width, -1);
    EXPECT_EQ(grid.columns()[1].title, u"行号"_s);
    EXPECT_EQ(grid.columns()[1].width, 37);
    EXPECT_EQ(grid.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), u"零售价"_s);
    EXPECT_EQ(grid.rowCount(), 16) << "17 with the title row";
}

TEST(ListGridTest, RowsGrowForALongListAndNeverShrink)
{
    ListGrid grid;
    grid.layOut(kColumns);
    grid.fill(PricedRecords(3));
    EXPECT_EQ(grid.rowCount(), 16);
    EXPECT_EQ(grid.text(2, 1), u"3"_s);
    EXPECT_EQ(grid.text(2, 2), u"N3"_s);
    for (int r = 3; r < 16; ++r)
        EXPECT_EQ(grid.id(r), QString()) << r;

    grid.fill(PricedRecords(20));
    EXPECT_EQ(grid.rowCount(), 20) << "21 with the title row";
    EXPECT_EQ(grid.text(19, 1), u"20"_s);

    grid.fill(PricedRecords(2));
    EXPECT_EQ(grid.rowCount(), 20);
    // The 20 rows of the longer list remain and 2 are filled, so 18 must have no id.
    EXPECT_EQ(Ids(grid).count(QString()), 18);
    EXPECT_EQ(grid.text(5, 1), QString()) << "the old row numbers are cleared too";
}

TEST(ListGridTest, APriceShowsAsMoneyToTheSetsDecimals)
{
    // Decimals are a limit and not a fixed width: with 2, 12.3456 becomes 12.35 but 12.5 and 7 get
    // no added zeros. With 0, 12.5 goes up to 13, and the tiny 1.4e-14 shows as a plain 0.
    for (const auto &[decimals, shown] : {std::pair{2, QStringList{u"12.35"_s, u"12.5"_s, u"7"_s, u"0"_s, u"-3"_s}},
                                          {0, QStringList{u"12"_s, u"13"_s, u"7"_s, u"0"_s, u"-3"_s}}}) {
        ListGrid grid;
        grid.layOut(kColumns, decimals);
        grid.fill(PricedRecords({12.3456, 12.5, 7, 1.4e-14, -2.999}));
        QStringList prices;
        for (int r = 0; r < 5; ++r)
            prices << grid.text(r, 3);
        EXPECT_EQ(prices, shown) << decimals;
    }
}

TEST(ListGridTest, ANewRecordTakesTheFirstEmptyRowOrAnAppendedOne)
{
    ListGrid grid;
    grid.layOut(kColumns);
    grid.fill(PricedRecords(3));
    EXPECT_EQ(grid.rowForNewRecord(), 3);
    grid.fill(PricedRecords(16));
    // With rows 0 to 15 all filled, the call itself appends row 16, so asking for the row changes
    // the grid.
    EXPECT_EQ(grid.rowForNewRecord(), 16);
    EXPECT_EQ(grid.rowCount(), 17);
    grid.setRecord(16, PricedRecords(1));
    // The row number comes from the place, 16 + 1, while the id comes from the record passed in,
    // the first of its own set.
    EXPECT_EQ(grid.text(16, 1), u"17"_s);
    EXPECT_EQ(grid.id(16), u"100"_s);
}

TEST(ListGridTest, ADeletedRecordLetsTheRowsBelowMoveUp)
{
    ListGrid grid;
    grid.layOut(kColumns);
    grid.fill(PricedRecords(4));
    grid.removeRecord(1);
    EXPECT_EQ(Ids(grid).mid(0, 5), (QStringList{u"100"_s, u"102"_s, u"103"_s, QString(), QString()}));
    // Row numbers belong to the places and not to the records: 102 moves up to row 1 and is
    // numbered 2 there.
    EXPECT_EQ(grid.text(1, 1), u"2"_s);
    EXPECT_EQ(grid.text(2, 1), u"3"_s);
    EXPECT_EQ(grid.text(3, 1), QString());
    grid.removeRecord(2);
    EXPECT_EQ(Ids(grid).mid(0, 3), (QStringList{u"100"_s, u"102"_s, QString()}));
    EXPECT_EQ(grid.rowCount(), 16);

    grid.fill(PricedRecords(16));
    grid.removeRecord(0);
    // Ids 100 to 115 filled rows 0 to 15, so with the first gone the last one stands in row 14.
    EXPECT_EQ(grid.id(14), u"115"_s);
    EXPECT_EQ(grid.id(15), QString()) << "a full grid clears its last row";
}

TEST(ListGridTest, AColumnSetForEveryFilledRow)
{
    ListGrid grid;
    grid.layOut(kColumns);
    grid.fill(PricedRecords(2));
    grid.setFilledColumn(grid.columnTitled(u"零售价"_s), 3.0);
    EXPECT_EQ(grid.text(1, 3), u"3"_s);
    // Rows without a record stay blank, although the grid has 16 rows and the column runs through
    // all of them.
    EXPECT_EQ(grid.text(2, 3), QString());
    EXPECT_EQ(grid.columnTitled(u"无此列"_s), -1);
}

TEST(ListGridTest, PrintedListHasTheRowNumbersTheShownColumnsAndTheFilledRows)
{
    ListGrid grid;
    grid.layOut(kColumns);
    grid.fill(PricedRecords({2.5, 3}));
    const PrintedList printed = PrintedListOf(grid);
    EXPECT_EQ(printed.captions, (QStringList{u"行号"_s, u"编号"_s, u"零售价"_s}));
    // The 14 empty rows of the grid are left out, and so is the hidden id column.
    ASSERT_EQ(printed.rows.size(), 2);
    EXPECT_EQ(printed.rows[1], (QStringList{u"2"_s, u"N2"_s, u"3"_s}));
}

} // namespace list_grid_test
