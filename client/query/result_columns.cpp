/*
 * Builds the query grid's columns from the definition's rows and derives the matching select list
 * from the same rows. The grid is emptied and rebuilt within one batch, then the fixed-column
 * count tells whether there is anything to show. Eyewear kinds go through the same layout first,
 * since the select list comes from it.
 */
#include "client/query/result_columns.h"

#include "client/query/eyewear_grids.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

namespace {
constexpr int kStartRows = 17;
} // namespace

QString LayOutResultColumns(ResultGrid &grid, const QList<ReadsetRow> &rows)
{
    const int hidden = int(std::count_if(rows.begin(), rows.end(), [](const ReadsetRow &row) { return row.hidden(); }));
    {
        ResultGrid::Batch batch(grid);
        grid.setGridRows(0);
        // Dropping to no columns discards the old widths, which a plain resize would keep for the
        // columns that remain.
        grid.setGridColumns(0);
        grid.setGridColumns(hidden + 1);
        grid.setGridRows(kStartRows);
        for (int column = 0; column < hidden; ++column)
            grid.setColumnWidth(column, -1);
        grid.setColumnWidth(hidden, kRowNumberWidth);
        grid.setCell(hidden, 0, kRowNumberCaption);
        for (const ReadsetRow &row : rows) {
            if (row.hidden())
                continue;
            const int column = grid.gridColumns();
            grid.setGridColumns(column + 1);
            grid.setColumnWidth(column, row.width);
            grid.setCell(column, 0, row.cfname);
        }
        // With no rows at all, a second, hidden column makes the count exceed `hidden + 1`, so one
        // column is fixed and no message appears. Rows that are all hidden add no such column and
        // end with 0 fixed.
        if (rows.isEmpty()) {
            grid.setGridColumns(hidden + 2);
            grid.setColumnWidth(hidden + 1, -1);
        }
        grid.setFixedColumns(grid.gridColumns() > hidden + 1 ? hidden + 1 : 0);
    }
    // Asked after the batch has closed, so the view has already been reset when the message shows.
    if (grid.fixedColumns() == 0)
        ui::ShowMessage(kNoResultColumns);

    QStringList select;
    // Hidden rows are selected too, in the order of `rows`, not with the hidden ones first as in
    // the grid.
    for (const ReadsetRow &row : rows)
        if (!row.computed())
            select << row.efname;
    return select.join(u',');
}

QString SetUpResultColumns(QueryContext &context, QueryView &view, const QString &rname)
{
    const QString select = LayOutResultColumns(view.grid(), ShownReadsetRows(context.health(), rname, kResultRows));
    if (QueryKindNamed(view.state().QueryKind).eyewear)
        LayOutEyewearGrid(context, view);
    return select;
}

} // namespace kalvo::client
