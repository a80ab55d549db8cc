/*
 * Assembles a grouped select from the kind's stored rows and the window's conditions, runs it on
 * data set 1 and hands back the rows read. The companion check tells a caller whether the first of
 * those rows has anything to show.
 */
#include "client/query/reports/grouped_statement.h"

#include "client/query/query_context.h"
#include "client/query/query_text.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/reports/report_conditions.h"
#include "client/core/client_dataset.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

QString TableList(QueryContext &context, QueryView &view)
{
    QStringList tables;
    for (const ReadsetRow &row : StoredReadsetRows(context.health(), view.state().QueryKind, kTableRows, false))
        tables << row.etname;
    return tables.join(u',');
}

} // namespace

const db::RowSet *ReadGroupedRows(QueryContext &context, QueryView &view, const QString &selectList)
{
    QueryState &state = view.state();
    QueryText head;
    head.append(selectList);
    head.append(u" from "_s);
    head.append(TableList(context, view));
    const std::optional<QString> conditions = AppendReportConditions(context, view, head.text(), true);
    if (!conditions)
        return nullptr;
    // The class filter is one more condition, so it has to go in before the grouping, which ends
    // the where clause.
    QueryText text(*conditions);
    if (!state.ClassFilter.isEmpty())
        text.appendCondition(state.ClassFilter);
    if (const QString grouping = FirstQueryText(context.health(), state.QueryKind, kGroupRows); !grouping.isEmpty())
        text.append(u' ' + grouping);
    state.CurrentSql = text.text();
    ClientDataSet &result = context.dataSet(1);
    result.open(state.CurrentSql);
    // Points at the data set's own rows: the caller does not own them and should be done with them
    // before data set 1 is opened again.
    return &result.rows();
}

// Counting rows would not do, since an SQL aggregate without a group by returns one row even when
// nothing matched.
bool FirstRowHoldsValue(const db::RowSet &rows)
{
    if (rows.isEmpty())
        return false;
    const db::Row first = rows.first();
    for (qsizetype field = 0; field < rows.columnCount(); ++field)
        if (!first.text(field).isEmpty())
            return true;
    return false;
}

} // namespace kalvo::client
