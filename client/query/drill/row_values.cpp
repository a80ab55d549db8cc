/*
 * Reads the selected row and the query mode for the drill-downs without changing either. Cells are
 * found by position for the keys and by caption for the rest, where row 0 of the grid holds the
 * captions. A missing column gives an empty text, so callers test for emptiness.
 */
#include "client/query/drill/row_values.h"

#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/class_tree.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

SelectedRow SelectedRowOf(QueryView &view)
{
    const ResultGrid &grid = view.grid();
    const int row = view.currentRow();
    const int guard = grid.rowNumberColumn();
    SelectedRow selected;
    if (guard >= 0)
        selected.guard = grid.cell(guard, row);
    selected.key = grid.cell(0, row);
    // With the guard in column 4 the document key is column 3; a guard in column 0 has no column
    // before it.
    if (guard >= 1)
        selected.documentKey = grid.cell(guard - 1, row);
    return selected;
}

QString CellByCaption(QueryView &view, QStringView caption, CaptionMatch match)
{
    const ResultGrid &grid = view.grid();
    const int column = match == CaptionMatch::First ? grid.firstColumnOf(caption) : grid.lastColumnOf(caption);
    return column < 0 ? QString() : grid.cell(column, view.currentRow());
}

QString ClassColumnCaption(QueryView &view)
{
    const ResultGrid &grid = view.grid();
    for (int column = 0; column < grid.gridColumns(); ++column)
        if (grid.cell(column, 0).contains(u"类别"))
            return grid.cell(column, 0);
    return {};
}

QString ClassCell(QueryView &view)
{
    const QString caption = ClassColumnCaption(view);
    return caption.isEmpty() ? QString() : CellByCaption(view, caption);
}

QString RowClassPath(const QueryState &state, const QString &classCell)
{
    // A negative index means no current class, so the cell "饮料" gives "/饮料"; under the class "/食品"
    // it gives "/食品/饮料".
    const QString above = state.CurrentClass >= 0 ? ClassPath(state.ClassTree.nodes, state.CurrentClass) : QString();
    return above + u'/' + classCell;
}

bool IsItemMode(const QueryState &state)
{
    return state.QueryMode.contains(u"一般");
}

bool IsClassMode(const QueryState &state)
{
    return state.QueryMode.contains(u"按类");
}

bool IsCustomMode(const QueryState &state)
{
    return state.QueryMode.contains(u"自定义");
}

std::optional<qint64> WholeKey(const QString &key)
{
    bool whole = false;
    // Without the flag, a key such as "利润" would pass as id 0, which is what a failed conversion
    // returns.
    const qint64 id = key.toLongLong(&whole);
    return whole ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace kalvo::client
