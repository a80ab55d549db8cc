// Where Enter takes the current cell of a detail grid, and the rows a multiple choice fills.

#include "client/documents/cell_moves.h"

#include <gtest/gtest.h>

namespace cell_moves_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Sets just the three fields the moves are tested with and leaves the rest of the row at its
// defaults.
LayoutRow LineColumn(const QString &efname, const QString &wkind, bool readonly = false)
{
    LayoutRow row;
    row.efname = efname;
    row.wkind = wkind;
    row.readonly = readonly;
    return row;
}

// Columns 2 to 7: code, name, unit (chosen, read-only), quantity, price (read-only), money.
const GridColumns kGoodsColumns({LineColumn(u"number,goodsid,id"_s, u"选择"_s),
                                 LineColumn(u"name,goodsid,id"_s, u"选择"_s),
                                 LineColumn(u"unit,goodsid,id"_s, u"选择"_s, true), LineColumn(u"number"_s, u"手填"_s),
                                 LineColumn(u"price"_s, u"手填"_s, true), LineColumn(u"je"_s, u"手填"_s)},
                                false);

TEST(CellMoves, EnterMovesToTheNextEditableCellAndWrapsToTheNextRow)
{
    // Cells are {row, column}, and the first column of the layout is grid column 2. From {4, 3}
    // the move passes the read-only column 4 and lands on 5. From column 7, the last one, it wraps
    // to column 2 of the row below.
    const struct {
        const char *what;
        GridCell from;
        GridCell to;
    } cases[] = {
        {"next column", {4, 2}, {4, 3}},
        {"over the read-only unit", {4, 3}, {4, 5}},
        {"over the read-only price", {4, 5}, {4, 7}},
        {"last column to column 2 of the next row", {4, 7}, {5, 2}},
        {"last column of the last line", {36, 7}, {37, 2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NextEditableCell(kGoodsColumns, c.from), c.to) << c.what;
    EXPECT_EQ(NextCell(kGoodsColumns, {1, 4}), (GridCell{1, 5}));
}

TEST(CellMoves, AllReadOnlyColumnsStopAfterOneRound)
{
    const GridColumns locked({LineColumn(u"number"_s, u"手填"_s, true), LineColumn(u"price"_s, u"手填"_s, true)},
                             false);
    const GridCell reached = NextEditableCell(locked, {1, 2});
    // With no editable column there is no cell to find, so the search has to end by itself. The
    // bound checks that it stops near its start in row 1 and leaves the exact cell open.
    EXPECT_LE(reached.row, 3);
}

TEST(CellMoves, ColumnsAfterAChoice)
{
    // Columns 2 to 4 are chosen, so quantity in column 5 is both the first typed column and the
    // one after the choice. A result of 0 means there is none: in chosenLast nothing follows the
    // chosen column 3, and typedOnly has no chosen column.
    EXPECT_EQ(FirstTypedColumn(kGoodsColumns), 5);
    EXPECT_EQ(ColumnAfterChosen(kGoodsColumns), 5);
    const GridColumns chosenLast({LineColumn(u"number"_s, u"手填"_s), LineColumn(u"name,subjectid,id"_s, u"选择"_s)},
                                 false);
    EXPECT_EQ(FirstTypedColumn(chosenLast), 2);
    EXPECT_EQ(ColumnAfterChosen(chosenLast), 0);
    const GridColumns typedOnly({LineColumn(u"number"_s, u"手填"_s)}, false);
    EXPECT_EQ(ColumnAfterChosen(typedOnly), 0);
}

TEST(CellMoves, AChoiceFillsItsRowThenTheEmptyRowsBelow)
{
    // The starting row is taken even when it is filled, and further records skip filled rows.
    // Starting at 2 with three records and rows 1 and 3 filled, the result is 2, 4, 5. A count of
    // 0 gives no rows, not even the starting one.
    const struct {
        const char *what;
        int start;
        qsizetype count;
        QSet<int> filled;
        QList<int> rows;
    } cases[] = {
        {"row 3 filled keeps its goods", 2, 3, {1, 3}, {2, 4, 5}},
        {"the row itself is refilled", 2, 2, {2}, {2, 3}},
        {"one record", 5, 1, {5, 6}, {5}},
        {"beyond the filled ones", 1, 3, {1, 2, 3, 4}, {1, 5, 6}},
        {"nothing chosen", 1, 0, {}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RowsForChoice(c.start, c.count, c.filled), c.rows) << c.what;
}

} // namespace cell_moves_test
