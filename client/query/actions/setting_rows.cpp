/*
 * Carries a setting from a dialog to the grid in three steps that callers chain. The dialog is
 * opened on the current row's cells, its answers decide which rows and ids change, and the answers
 * are written back to those rows. Nothing here talks to the server, so a caller sends its change
 * between the last two steps.
 */
#include "client/query/actions/setting_rows.h"

#include "client/query/actions/action_grid.h"
#include "client/query/query_context.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/number_check.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QStringList AskForCurrentRow(QueryContext &context, QueryView &view, const QString &mode, const QStringList &captions)
{
    const ResultGrid &grid = view.grid();
    const int row = view.currentRow();
    if (!WholeNumber(grid.cell(0, row)))
        return {};
    QStringList defaults;
    for (const QString &caption : captions) {
        const std::optional<int> column = CaptionColumn(grid, caption);
        defaults << (column ? grid.cell(*column, row) : QString());
    }
    return context.ShowDialog(mode, defaults);
}

bool IsWholeList(const QStringList &answers)
{
    // The flag is the text "true" in last place, so the answers {"5", "true"} mean the whole list
    // and {"5"} the current row.
    return !answers.isEmpty() && answers.last() == u"true";
}

ChangedRows RowsToChange(const ResultGrid &grid, int currentRow, bool wholeList)
{
    // The conversion is unchecked and yields 0 for a cell that is no number; AskForCurrentRow has
    // to have accepted the row first.
    if (!wholeList)
        return {{currentRow}, {grid.cell(0, currentRow).toLongLong()}};
    ChangedRows changed;
    changed.ids = ListedIds(grid);
    // Rows count from 1 and ids from 0, so ids[0] belongs to row 1.
    for (int row = 1; row <= changed.ids.size(); ++row)
        changed.rows << row;
    return changed;
}

void ShowInRows(ResultGrid &grid, const QList<int> &rows, const QStringList &captions, const QStringList &texts)
{
    ResultGrid::Batch batch(grid);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const std::optional<int> column = CaptionColumn(grid, captions[i]);
        if (!column)
            continue;
        for (const int row : rows)
            grid.setCell(*column, row, texts.value(i));
    }
}

} // namespace kalvo::client
