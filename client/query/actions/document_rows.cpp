/*
 * Reads the current row's document from the grid, by fixed column or by caption, and runs the
 * window's query again after a change. Both reruns choose the engine call from the state's
 * QueryMode and work inside RunBusy. RerunFully puts the selection back itself; after
 * RerunPlainMode that is left to the caller, through ReselectRow.
 */
#include "client/query/actions/document_rows.h"

#include "client/query/actions/action_grid.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "common/wire_number.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::client {

std::optional<qint64> CurrentDocumentId(QueryView &view)
{
    return ParseWireInteger(view.grid().cell(0, view.currentRow()));
}

QString CurrentDocumentKind(QueryView &view)
{
    const std::optional<int> column = CaptionColumn(view.grid(), u"单据名称");
    return column ? view.grid().cell(*column, view.currentRow()) : QString();
}

bool CurrentDocumentReversed(QueryView &view)
{
    return view.grid().cell(1, view.currentRow()) == u"true";
}

void RerunFully(QueryContext &context, QueryView &view)
{
    const int row = view.currentRow();
    const QString &mode = view.state().QueryMode;
    // By-class decides the run word here, custom decides the engine call below: kCustomByClassMode
    // passes kByClassRun to RunCustomQuery.
    const QString run = mode == kCommonByClassMode || mode == kCustomByClassMode ? kByClassRun : kPlainRun;
    view.RunBusy([&] {
        if (mode == kCustomQueryMode || mode == kCustomByClassMode)
            context.engine().RunCustomQuery(run);
        else
            context.engine().RunCommonQuery(run);
        context.engine().ShowTotals();
    });
    view.setCurrentRow(row);
}

void RerunPlainMode(QueryContext &context, QueryView &view)
{
    const QString &mode = view.state().QueryMode;
    view.RunBusy([&] {
        if (mode == kCommonQueryMode)
            context.engine().RunCommonQuery(kPlainRun);
        else if (mode == kCustomQueryMode)
            context.engine().RunCustomQuery(kPlainRun);
    });
}

void ReselectRow(QueryView &view, int row)
{
    const int listed = int(ListedIds(view.grid()).size());
    // With 5 listed rows, row 7 becomes 5; with none, min gives 0 and max lifts it to row 1.
    view.setCurrentRow(std::max(1, std::min(row, listed)));
}

} // namespace kalvo::client
