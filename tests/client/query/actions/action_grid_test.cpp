// The result grid as the actions read it: columns by caption and the listed ids.

#include "client/query/actions/action_grid.h"
#include "client/query/result_grid.h"

#include <gtest/gtest.h>

namespace action_grid_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The width comes from the first row, so rows must not be empty. Note that setCell takes the
// column before the row.
void Fill(ResultGrid &grid, const QList<QStringList> &rows)
{
    grid.setGridColumns(int(rows.first().size()));
    grid.setGridRows(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            grid.setCell(column, row, rows[row][column]);
}

TEST(ActionGridTest, ACaptionFindsItsLastColumnButNeverTheId)
{
    ResultGrid grid;
    // The caption stands at columns 0, 2 and 4 and the last one wins, giving 4. Column 0 holds the
    // id and is no answer even when nothing else matches, as idOnly shows.
    Fill(grid, {{u"库存上限"_s, u"行号"_s, u"库存上限"_s, u"库存下限"_s, u"库存上限"_s}});
    EXPECT_EQ(CaptionColumn(grid, u"库存上限"), 4);
    EXPECT_EQ(CaptionColumn(grid, u"库存下限"), 3);
    EXPECT_FALSE(CaptionColumn(grid, u"盘点数量"));
    ResultGrid idOnly;
    Fill(idOnly, {{u"库存上限"_s, u"行号"_s}});
    EXPECT_FALSE(CaptionColumn(idOnly, u"库存上限"));
}

TEST(ActionGridTest, TheListEndsAtTheFirstRowWithoutAWholeNumberId)
{
    // Row 0 is the heading and is skipped. In the first case 7 and 9 are taken, the empty cell
    // ends the list and 11 is not reached; in the second, x ends it before 9.
    const QList<QPair<QList<QStringList>, QList<qint64>>> cases{
        {{{u""_s}, {u"7"_s}, {u"9"_s}, {u""_s}, {u"11"_s}}, {7, 9}},
        {{{u""_s}, {u"x"_s}, {u"9"_s}}, {}},
        {{{u""_s}}, {}},
    };
    for (const auto &[rows, ids] : cases) {
        ResultGrid grid;
        Fill(grid, rows);
        EXPECT_EQ(ListedIds(grid), ids);
    }
}

} // namespace action_grid_test
