// The row's document in "TFwcheck" and the row's partner or pay record in
// "TFwbaseinfo". The query window stays the caller of the record window:
// a query window the record opens in turn is a window of its own, so the
// one the user drilled from is the current one again when the record closes.

#include "client/query/drill/row_drills.h"

#include "client/query/drill/row_values.h"
#include "client/query/entry_names.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_window.h"
#include "client/query/result_grid.h"
#include "client/shell/client_dataset.h"
#include "client/shell/document_doors.h"
#include "client/shell/door_opening.h"
#include "client/shell/record_doors.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kViewAction = u"查看"_s;
const QString kEditAction = u"修改"_s;

// The only value of the first row `sql` reads through ClientDataSet2; none without a row.
std::optional<QString> ReadValue(QueryWindow &window, const QString &sql)
{
    ClientDataSet &dataSet = window.context().dataSet(2);
    dataSet.open(sql);
    return dataSet.rows().isEmpty() ? std::nullopt : std::optional(dataSet.rows().first().text(0));
}

// The partner layout named by the row's "类别" cells, the last column naming one winning.
QString PartnerEntryInRow(const ResultGrid &grid, int row)
{
    QString entryName;
    for (int column = 0; column < grid.gridColumns(); ++column) {
        if (grid.cell(column, 0) != u"类别")
            continue;
        const QString named = PartnerEntryName(grid.cell(column, row));
        if (!named.isEmpty())
            entryName = named;
    }
    return entryName;
}

QString RecordEntryName(QueryWindow &window, qint64 id)
{
    if (window.state().QueryKind == qkind::kStaffPay)
        return u"工资录入"_s;
    const QString inRow = PartnerEntryInRow(window.grid(), window.currentRow());
    if (!inRow.isEmpty())
        return inRow;
    return PartnerEntryName(ReadValue(window, u"select class from customer where id=%1"_s.arg(id)).value_or(QString()));
}

bool EditsRecord(const QueryState &state)
{
    return state.QueryPreset == u"查询今天需复查的客户" || state.QueryKind == qkind::kPartners ||
           state.QueryKind == qkind::kFollowUps;
}

} // namespace

// A document no longer there opens nothing.
void OpenRowDocument(QueryWindow &window)
{
    const std::optional<qint64> id = WholeKey(SelectedRowOf(window).key);
    if (!id)
        return;
    QString kind = DocumentNameInRow(window.grid(), window.currentRow());
    if (kind.isEmpty()) {
        const std::optional<QString> stored = ReadValue(window, u"select djtype from maincheck where id=%1"_s.arg(*id));
        if (!stored)
            return;
        kind = *stored;
    }
    Open<DocumentEditor>(window.context(), {.entryName = kind + u"录入"_s, .action = kViewAction, .documentId = *id});
}

// A partner of none of the three partner kinds has no record layout and opens nothing.
void OpenRowRecord(QueryWindow &window)
{
    const std::optional<qint64> id = WholeKey(SelectedRowOf(window).key);
    if (!id)
        return;
    const QString entryName = RecordEntryName(window, *id);
    if (entryName.isEmpty())
        return;
    Open<RecordEditor>(
        window.context(),
        {.entryName = entryName, .action = EditsRecord(window.state()) ? kEditAction : kViewAction, .recordId = *id});
}

} // namespace kalvo::client
