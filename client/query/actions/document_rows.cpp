#include "client/query/actions/document_rows.h"

#include "client/query/actions/action_grid.h"
#include "client/query/query_engine.h"
#include "client/query/query_window.h"
#include "client/query/result_grid.h"
#include "common/wire_number.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::client {

std::optional<qint64> CurrentDocumentId(QueryWindow &window)
{
    return ParseWireInteger(window.grid().cell(0, window.currentRow()));
}

QString CurrentDocumentKind(QueryWindow &window)
{
    const std::optional<int> column = CaptionColumn(window.grid(), u"单据名称");
    return column ? window.grid().cell(*column, window.currentRow()) : QString();
}

bool CurrentDocumentReversed(QueryWindow &window)
{
    return window.grid().cell(1, window.currentRow()) == u"true";
}

void RerunFully(QueryWindow &window)
{
    const int row = window.currentRow();
    const QString &mode = window.state().QueryMode;
    const QString run = mode == kCommonByClassMode || mode == kCustomByClassMode ? kByClassRun : kPlainRun;
    window.RunBusy([&] {
        if (mode == kCustomQueryMode || mode == kCustomByClassMode)
            window.engine().RunCustomQuery(run);
        else
            window.engine().RunCommonQuery(run);
        window.engine().ShowTotals();
    });
    window.setCurrentRow(row);
}

void RerunPlainMode(QueryWindow &window)
{
    const QString &mode = window.state().QueryMode;
    window.RunBusy([&] {
        if (mode == kCommonQueryMode)
            window.engine().RunCommonQuery(kPlainRun);
        else if (mode == kCustomQueryMode)
            window.engine().RunCustomQuery(kPlainRun);
    });
}

void ReselectRow(QueryWindow &window, int row)
{
    const int listed = int(ListedIds(window.grid()).size());
    window.setCurrentRow(std::max(1, std::min(row, listed)));
}

} // namespace kalvo::client
