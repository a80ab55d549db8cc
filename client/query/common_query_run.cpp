#include "client/query/common_query_run.h"

#include "client/query/common_query_text.h"
#include "client/query/local_copy.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_lookups.h"
#include "client/query/query_window.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/shell/client_dataset.h"
#include "client/shell/login_state.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

CommonQueryInput InputOf(QueryWindow &window, bool byClass, const QString &selectList)
{
    const QueryState &state = window.state();
    const QString &kind = state.QueryKind;
    db::Connection &health = window.context().health();
    CommonQueryInput input;
    input.kind = kind;
    input.byClass = byClass;
    input.selectList = selectList;
    for (const ReadsetRow &row : StoredReadsetRows(health, kind, kTableRows, false))
        input.tables << row.etname;
    input.conditions = StoredReadsetRows(health, ConditionRowsName(kind), kConditionRows, true);
    input.conditionValue = [&window](int tag) { return window.ConditionValue(tag); };
    input.workDate = window.context().login().WorkDate;
    input.operatorName = window.context().login().OperatorName;
    input.classFilter = state.ClassFilter;
    input.showReversed = state.ShowReversed;
    input.grouping = FirstQueryText(health, kind, kGroupRows);
    input.ordering = FirstQueryText(health, kind, kSortRows);
    return input;
}

// Keeps what the conditions left: their last values in `readset`, the commission figures.
void KeepConditionValues(QueryWindow &window, const CommonQueryText &built)
{
    for (const ConditionChange &change : built.changes)
        StoreConditionValue(window.context().health(), change.rowId, change.content, change.etname);
    if (built.commissionTask)
        window.state().CommissionTask = *built.commissionTask;
    if (built.commissionRate)
        window.state().CommissionRate = *built.commissionRate;
}

void StartFill(QueryWindow &window)
{
    window.grid().clearRows(1, QueryKindNamed(window.state().QueryKind).eyewear);
    window.state().FillRow = 1;
}

void RunOrdinary(QueryWindow &window, const QString &text, const QString &ordering)
{
    QueryState &state = window.state();
    ClientDataSet &result = window.context().dataSet(1);
    result.open(text);
    if (state.QueryKind == qkind::kMonthlySales)
        state.LocalRows = MonthlySales(window.context().scratch(), result.rows());
    else if (IsSortedLocally(state.QueryKind) && !KeepSortedLocally(window, result.rows(), ordering))
        return;
    StartFill(window);
    window.engine().FillResultGrid(QString());
    state.LocalRows.reset();
}

void FillClass(QueryWindow &window, const QString &text, const QString &label)
{
    window.context().dataSet(1).open(text);
    window.engine().FillResultGrid(label);
}

void RunByClass(QueryWindow &window)
{
    const QueryState &state = window.state();
    const QList<ClassNode> &nodes = state.ClassTree.nodes;
    StartFill(window);
    for (qsizetype child : ChildClasses(nodes, state.CurrentClass))
        FillClass(window, ClassQueryText(state.QueryKind, state.CurrentSql, ClassPath(nodes, child), true),
                  nodes[child].name);
    if (state.CurrentClass >= 0) {
        const QString path = ClassPath(nodes, state.CurrentClass);
        FillClass(window, ClassQueryText(state.QueryKind, state.CurrentSql, path, false), path);
    }
}

} // namespace

void RunCommonQuery(QueryWindow &window, const QString &mode)
{
    const bool byClass = mode == kByClassRun;
    const QString &kind = window.state().QueryKind;
    const QString resultRows = byClass ? ByClassRowsName(kind) : kind;
    const QString selectList = window.engine().SetupResultColumns(resultRows);
    if (ShownReadsetRows(window.context().health(), resultRows, kResultRows).isEmpty()) {
        ui::ShowMessage(u"请选择查询结果。"_s);
        return;
    }
    const CommonQueryInput input = InputOf(window, byClass, selectList);
    DataSetLookups lookups(window.context().dataSet(2));
    const CommonQueryText built = BuildCommonQueryText(input, lookups);
    KeepConditionValues(window, built);
    if (built.refusal) {
        ui::ShowMessage(built.refusal->message);
        if (built.refusal->focusTag != 0)
            window.FocusCondition(built.refusal->focusTag);
        return;
    }
    window.state().CurrentSql = built.currentSql;
    if (byClass)
        RunByClass(window);
    else
        RunOrdinary(window, built.text, input.ordering);
}

} // namespace kalvo::client
