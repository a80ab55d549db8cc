#include "client/query/reports/grouped_statement.h"

#include "client/query/query_context.h"
#include "client/query/query_text.h"
#include "client/query/query_window.h"
#include "client/query/readset_rows.h"
#include "client/query/reports/report_conditions.h"
#include "client/shell/client_dataset.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

QString TableList(QueryWindow &window)
{
    QStringList tables;
    for (const ReadsetRow &row :
         StoredReadsetRows(window.context().health(), window.state().QueryKind, kTableRows, false))
        tables << row.etname;
    return tables.join(u',');
}

} // namespace

const db::RowSet *ReadGroupedRows(QueryWindow &window, const QString &selectList)
{
    QueryState &state = window.state();
    QueryText head;
    head.append(selectList);
    head.append(u" from "_s);
    head.append(TableList(window));
    const std::optional<QString> conditions = AppendReportConditions(window, head.text(), true);
    if (!conditions)
        return nullptr;
    QueryText text(*conditions);
    if (!state.ClassFilter.isEmpty())
        text.appendCondition(state.ClassFilter);
    if (const QString grouping = FirstQueryText(window.context().health(), state.QueryKind, kGroupRows);
        !grouping.isEmpty())
        text.append(u' ' + grouping);
    state.CurrentSql = text.text();
    ClientDataSet &result = window.context().dataSet(1);
    result.open(state.CurrentSql);
    return &result.rows();
}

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
