/*
 * Exercises a grid whose row 0 holds the captions and whose later rows are either written, with
 * their own cells, or made, with cells asked of a shared `RowSource` when read. Writing to a made
 * row, or narrowing the grid, turns made rows into written ones, and the grid releases a source
 * once no made row needs it. The tests mix placing, writing, clearing and removing rows, since
 * each step shifts or converts what earlier steps left.
 */
#include "client/query/result_grid.h"

#include <gtest/gtest.h>

#include <memory>

namespace result_grid_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(ResultGrid, CellsCaptionsAndTheViewsRows)
{
    ResultGrid grid;
    grid.setGridColumns(4);
    grid.setGridRows(17);
    grid.setCell(1, 0, u"行号"_s);
    grid.setCell(2, 0, u"金额"_s);
    grid.setCell(3, 0, u"金额"_s);
    // Writing past the last row grows the grid: row 20 needs 21 rows, though 17 were set.
    grid.setCell(2, 20, u"5"_s);
    EXPECT_EQ(grid.gridRows(), 21);
    // The model's rows leave out the caption row, so grid row 20 is model row 19.
    EXPECT_EQ(grid.rowCount(), 20);
    EXPECT_EQ(grid.firstColumnOf(u"金额"), 2);
    EXPECT_EQ(grid.lastColumnOf(u"金额"), 3);
    EXPECT_EQ(grid.lastColumnOf(u"数量"), -1);
    EXPECT_EQ(grid.data(grid.index(19, 2)).toString(), u"5"_s);
    EXPECT_EQ(grid.headerData(2, Qt::Horizontal).toString(), u"金额"_s);
}

TEST(ResultGrid, RowsAreClearedAndRemoved)
{
    ResultGrid grid;
    grid.setGridColumns(2);
    grid.setGridRows(4);
    for (int row = 1; row < 4; ++row) {
        grid.setCell(0, row, QString::number(row));
        grid.setCell(1, row, u"x"_s);
    }
    // Later rows move up by one, so the row numbered 2 is now at index 1.
    grid.removeGridRow(1);
    EXPECT_EQ(grid.cell(0, 1), u"2"_s);
    // Clears from row 1 to the end; the flag keeps column 0, and without it that column is emptied
    // too.
    grid.clearRows(1, true);
    EXPECT_EQ(grid.cell(0, 2), u"3"_s);
    EXPECT_TRUE(grid.cell(1, 2).isEmpty());
    grid.clearRows(1);
    EXPECT_TRUE(grid.cell(0, 1).isEmpty());
}

// Cells "record:column" of rows numbered as placed.
class NamingSource : public RowSource
{
public:
    QString cell(const SourceRow &row, int column) const override
    {
        // The text shows which record and column were asked for, so a cell read from the wrong row
        // is noticed.
        return column == 0 ? QString::number(row.number) : u"%1:%2"_s.arg(row.record).arg(column);
    }
};

TEST(ResultGrid, RowsMadeWhenReadBecomeWrittenOnceWrittenAndLetTheirSourceGo)
{
    ResultGrid grid;
    grid.setGridColumns(3);
    grid.setGridRows(1);
    std::shared_ptr<const NamingSource> source = std::make_shared<const NamingSource>();
    const std::weak_ptr<const NamingSource> watched = source;
    // Each pair is a record and its row number. The source is moved in so that the grid holds the
    // only strong reference, which lets `watched` tell when it is released.
    grid.placeRows(1, std::move(source), {{7, 1}, {8, 2}, {9, 3}});
    EXPECT_EQ(grid.gridRows(), 4);
    EXPECT_EQ(grid.rowCells(2), (QStringList{u"2"_s, u"8:1"_s, u"8:2"_s}));
    // Writing one cell must keep the rest of the row, so "8:1" still reads as before.
    grid.setCell(2, 2, u"改"_s);
    EXPECT_EQ(grid.rowCells(2), (QStringList{u"2"_s, u"8:1"_s, u"改"_s}));
    grid.removeGridRow(1);
    EXPECT_EQ(grid.cell(1, 2), u"9:1"_s);
    EXPECT_EQ(grid.cell(0, 2), u"3"_s) << "a made row keeps the number it was placed with";
    // Made rows have to be written out before the column goes; otherwise the source would supply
    // "9:2" again when the column returns.
    grid.setGridColumns(2);
    grid.setGridColumns(3);
    EXPECT_EQ(grid.cell(2, 2), QString()) << "a dropped column comes back empty";
    EXPECT_TRUE(watched.expired()) << "fewer columns write the made rows out";
    source = std::make_shared<const NamingSource>();
    const std::weak_ptr<const NamingSource> second = source;
    grid.placeRows(3, std::move(source), {{4, 9}});
    // The kept column 0 holds the made row's number 9, which has to be stored as text before the
    // source can go.
    grid.clearRows(1, true);
    EXPECT_EQ(grid.rowCells(3), (QStringList{u"9"_s, QString(), QString()}));
    EXPECT_TRUE(second.expired());
}

// Written rows keep their own cells while rows around them are cleared,
// written again, removed, made and dropped.
TEST(ResultGrid, WrittenRowsKeepTheirOwnCellsAsRowsComeAndGo)
{
    ResultGrid grid;
    grid.setGridColumns(2);
    grid.setGridRows(6);
    for (int row = 1; row < 6; ++row)
        grid.setCell(0, row, QString::number(row));
    // Empties rows 4 and 5, which are then written in reverse order to check that neither takes
    // the other's cells.
    grid.clearRows(4);
    grid.setCell(1, 5, u"五"_s);
    grid.setCell(1, 4, u"四"_s);
    // Old rows 3, 4 and 5 become 2, 3 and 4. Row 1 is then replaced by a made row, and the write
    // to row 3 reaches the row holding "四".
    grid.removeGridRow(2);
    grid.placeRows(1, std::make_shared<const NamingSource>(), {{7, 1}});
    grid.setCell(0, 3, u"新"_s);
    EXPECT_EQ(grid.rowCells(1), (QStringList{u"1"_s, u"7:1"_s}));
    EXPECT_EQ(grid.rowCells(2), (QStringList{u"3"_s, QString()}));
    EXPECT_EQ(grid.rowCells(3), (QStringList{u"新"_s, u"四"_s}));
    EXPECT_EQ(grid.rowCells(4), (QStringList{QString(), u"五"_s}));
    // Drops rows 2 to 4, then brings back empty ones, while the made row 1 survives both changes.
    grid.setGridRows(2);
    grid.setGridRows(5);
    grid.setCell(1, 4, u"末"_s);
    EXPECT_EQ(grid.rowCells(3), (QStringList{QString(), QString()})) << "a dropped row comes back empty";
    EXPECT_EQ(grid.rowCells(4), (QStringList{QString(), u"末"_s}));
    EXPECT_EQ(grid.rowCells(1), (QStringList{u"1"_s, u"7:1"_s}));
}

// Cells a result's rows take from their other cells, as totals write shares:
// written rows are written, made rows read them when read.
TEST(ResultGrid, ResultCellsOfMadeRowsAreMadeWhenRead)
{
    ResultGrid grid;
    grid.setGridColumns(3);
    grid.setFixedColumns(1); // column 0 numbers the result's rows
    grid.setGridRows(1);
    grid.placeRows(1, std::make_shared<const NamingSource>(), {{7, 1}, {8, 2}, {9, 3}});
    grid.placeRows(4, {{u"4"_s, u"x"_s, u"原"_s}, {QString(), u"y"_s, u"空"_s}});
    // The function derives column 2 from column 1 of the same row, and returns no value for row 2
    // to leave that cell alone.
    grid.setResultCells(
        2, [&grid](int row) { return row == 2 ? std::nullopt : std::optional<QString>(u"比"_s + grid.cell(1, row)); });
    EXPECT_EQ(grid.cell(2, 1), u"比7:1"_s);
    EXPECT_EQ(grid.cell(2, 2), u"8:2"_s) << "none leaves the cell as made";
    EXPECT_EQ(grid.cell(2, 4), u"比x"_s);
    EXPECT_EQ(grid.cell(2, 5), u"空"_s) << "no result on a row without its number";
    EXPECT_FALSE(grid.summand(2, 1)) << "its text tells";
    // Column 2 stays "比7:1" although column 1 changes: the row is written out with its results
    // before the new text goes in, and is not computed again.
    grid.setCell(1, 1, u"改"_s);
    EXPECT_EQ(grid.rowCells(1), (QStringList{u"1"_s, u"改"_s, u"比7:1"_s})) << "kept as read when written out";
    EXPECT_EQ(grid.cell(2, 3), u"比9:1"_s);
    // Placing rows at 6 also drops the result function for made row 3, although that row itself is
    // not replaced.
    grid.placeRows(6, std::make_shared<const NamingSource>(), {{5, 6}});
    EXPECT_EQ(grid.cell(2, 3), u"9:2"_s) << "rows placed anew read as made";
}
} // namespace result_grid_test
