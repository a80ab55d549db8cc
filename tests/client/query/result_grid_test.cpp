#include "client/query/result_grid.h"

#include <gtest/gtest.h>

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
    grid.setCell(2, 20, u"5"_s);
    EXPECT_EQ(grid.gridRows(), 21);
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
    grid.removeGridRow(1);
    EXPECT_EQ(grid.cell(0, 1), u"2"_s);
    grid.clearRows(1, true);
    EXPECT_EQ(grid.cell(0, 2), u"3"_s);
    EXPECT_TRUE(grid.cell(1, 2).isEmpty());
    grid.clearRows(1);
    EXPECT_TRUE(grid.cell(0, 1).isEmpty());
}

} // namespace result_grid_test
