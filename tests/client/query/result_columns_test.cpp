/*
 * Checks how a list of "field:caption" rows is turned into the columns of a result grid and into
 * the comma-separated field list returned to the caller. Fields without a caption become hidden
 * columns ahead of the row number, and captioned ones follow it. A scripted prompter records the
 * messages the layout shows.
 */
#include "platform/ui/scripted_prompter.h"
#include "tests/client/query/result_layout.h"

#include <gtest/gtest.h>

namespace result_columns_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace kalvo::test;
using namespace Qt::StringLiterals;

TEST(ResultColumns, HiddenKeysThenRowNumberThenShownColumns)
{
    ui::ScriptedPrompter prompter;
    ui::ScopedPrompter prompts(prompter);
    ResultGrid grid;
    QList<ReadsetRow> rows = LayoutRows({u"goods.id:"_s, u"maincheck.id:"_s, u"goods.name:商品全名"_s,
                                         u"truth-1:进销差价"_s, u"goods.lsprice:零售价"_s});
    rows[2].width = 120;
    // The "truth-1" field gets a column in the grid but is left out of the returned list.
    EXPECT_EQ(LayOutResultColumns(grid, rows), u"goods.id,maincheck.id,goods.name,goods.lsprice"_s);
    EXPECT_EQ(grid.gridColumns(), 6);
    EXPECT_EQ(grid.gridRows(), 17);
    // Two hidden keys plus the row number make three fixed columns, so the row number sits at
    // index 2.
    EXPECT_EQ(grid.fixedColumns(), 3);
    EXPECT_EQ(grid.rowNumberColumn(), 2);
    EXPECT_EQ(RowText(grid, 0, 0), u"||行号|商品全名|进销差价|零售价"_s);
    // A width of -1 marks a hidden column.
    EXPECT_EQ(grid.columnWidth(0), -1);
    EXPECT_EQ(grid.columnWidth(1), -1);
    EXPECT_EQ(grid.columnWidth(2), 37);
    EXPECT_EQ(grid.columnWidth(3), 120);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST(ResultColumns, NoCaptionAsksForResultColumnsAndNoRowsKeepAHiddenColumn)
{
    ui::ScriptedPrompter prompter;
    ui::ScopedPrompter prompts(prompter);
    ResultGrid grid;
    LayOut(grid, {u"goods.id:"_s});
    // With only a hidden key there is nothing to show, so the user is prompted and no columns are
    // fixed.
    EXPECT_EQ(grid.fixedColumns(), 0);
    EXPECT_EQ(prompter.texts(), QStringList{u"请选择查询结果。"_s});

    prompter.clear();
    // An empty list is no error: the row number moves to column 0, a hidden column follows it, and
    // no prompt appears.
    EXPECT_EQ(LayOutResultColumns(grid, {}), QString());
    EXPECT_EQ(grid.gridColumns(), 2);
    EXPECT_EQ(grid.cell(0, 0), u"行号"_s);
    EXPECT_EQ(grid.columnWidth(1), -1);
    EXPECT_EQ(grid.fixedColumns(), 1);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

} // namespace result_columns_test
