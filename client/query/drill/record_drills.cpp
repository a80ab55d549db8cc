// The row's document in "TFwcheck" and the row's partner or pay record in
// "TFwbaseinfo". The query window stays the caller of the record window:
// a query window the record opens in turn is a window of its own, so the
// one the user drilled from is the current one again when the record closes.

#include "client/query/drill/row_drills.h"

#include "client/query/drill/row_values.h"
#include "client/query/entry_names.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/document_doors.h"
#include "client/core/door_opening.h"
#include "client/core/record_doors.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kViewAction = u"查看"_s;
const QString kEditAction = u"修改"_s;

// The only value of the first row `sql` reads through ClientDataSet2; none without a row.
std::optional<QString> ReadValue(QueryContext &context, const QString &sql)
{
    ClientDataSet &dataSet = context.dataSet(2);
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

QString RecordEntryName(QueryContext &context, QueryView &view, qint64 id)
{
    if (const QString &entry = QueryKindNamed(view.state().QueryKind).recordEntry; !entry.isEmpty())
        return entry;
    const QString inRow = PartnerEntryInRow(view.grid(), view.currentRow());
    if (!inRow.isEmpty())
        return inRow;
    return PartnerEntryName(
        ReadValue(context, u"select class from customer where id=%1"_s.arg(id)).value_or(QString()));
}

bool EditsRecord(const QueryState &state)
{
    return state.QueryPreset == u"查询今天需复查的客户" || QueryKindNamed(state.QueryKind).editsRecords;
}

} // namespace

// A document no longer there opens nothing.
void OpenRowDocument(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = WholeKey(SelectedRowOf(view).key);
    if (!id)
        return;
    QString kind = DocumentNameInRow(view.grid(), view.currentRow());
    if (kind.isEmpty()) {
        const std::optional<QString> stored =
            ReadValue(context, u"select djtype from maincheck where id=%1"_s.arg(*id));
        if (!stored)
            return;
        kind = *stored;
    }
    Open<DocumentEditor>(context, {.entryName = kind + u"录入"_s, .action = kViewAction, .documentId = *id});
}

// A partner of none of the three partner kinds has no record layout and opens nothing.
void OpenRowRecord(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = WholeKey(SelectedRowOf(view).key);
    if (!id)
        return;
    const QString entryName = RecordEntryName(context, view, *id);
    if (entryName.isEmpty())
        return;
    Open<RecordEditor>(context, {.entryName = entryName,
                                 .action = EditsRecord(view.state()) ? kEditAction : kViewAction,
                                 .recordId = *id});
}

} // namespace kalvo::client
