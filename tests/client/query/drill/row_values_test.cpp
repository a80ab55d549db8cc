// What a drill-down takes from the selected row: guard cell, key, document
// key, cells by caption, the class cell and path, and the mode of the last run.

#include "client/query/drill/row_values.h"
#include "tests/client/query/fake_query_window.h"

#include <QSslCertificate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace row_values_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Two hidden keys, "行号", then 商品类别, 数量, 数量; row 1 the selected row.
void FillGrid(ResultGrid &grid, const QStringList &row)
{
    grid.setGridColumns(6);
    grid.setGridRows(3);
    grid.setFixedColumns(3);
    const QStringList captions{{}, {}, u"行号"_s, u"商品类别"_s, u"数量"_s, u"数量"_s};
    for (int column = 0; column < 6; ++column) {
        grid.setCell(column, 0, captions[column]);
        grid.setCell(column, 1, row.value(column));
    }
}

TEST(RowValuesTest, TheSelectedRowGivesItsKeysAndCells)
{
    QTemporaryDir folder;
    Tdata data(folder.path(), remote::TrustStore::Only(QSslCertificate()));
    test::FakeQueryWindow window(data, {}, u"应收单据查询"_s);
    FillGrid(window.grid(), {u"17"_s, u"9"_s, u"1"_s, u"镜架"_s, u"3"_s, u"4"_s});
    window.setCurrentRow(1);
    const SelectedRow row = SelectedRowOf(window);
    EXPECT_EQ(row.key, u"17"_s);
    EXPECT_EQ(row.guard, u"1"_s);
    EXPECT_EQ(row.documentKey, u"9"_s);
    EXPECT_EQ(CellByCaption(window, u"数量"), u"3"_s);
    EXPECT_EQ(CellByCaption(window, u"数量", CaptionMatch::Last), u"4"_s);
    EXPECT_EQ(CellByCaption(window, u"金额"), QString());
    EXPECT_EQ(ClassCell(window), u"镜架"_s);

    window.setCurrentRow(2); // a spare row
    EXPECT_TRUE(SelectedRowOf(window).guard.isEmpty());
}

TEST(RowValuesTest, TheClassPathRunsFromTheTopClassDownToTheRowsClass)
{
    QueryState state;
    state.ClassTree.nodes = {{0, u"镜架"_s}, {1, u"金属架"_s}};
    EXPECT_EQ(RowClassPath(state, u"镜架"_s), u"/镜架"_s);
    state.CurrentClass = 1;
    EXPECT_EQ(RowClassPath(state, u"钛架"_s), u"/镜架/金属架/钛架"_s);
}

TEST(RowValuesTest, ModesAndWholeKeys)
{
    QueryState state;
    EXPECT_FALSE(IsItemMode(state) || IsClassMode(state));
    state.QueryMode = kCustomByClassMode;
    EXPECT_TRUE(IsClassMode(state) && IsCustomMode(state) && !IsItemMode(state));
    EXPECT_EQ(WholeKey(u"42"_s), 42);
    EXPECT_FALSE(WholeKey(u"类别/收入成果类"_s));
    EXPECT_FALSE(WholeKey(u"4.5"_s));
}

} // namespace row_values_test
