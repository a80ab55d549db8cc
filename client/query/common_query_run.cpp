/*
 * Carries a query of the common tab from the stored definition to the filled grid. RunCommonQuery
 * sets up the columns, collects the input, builds the text, stores what the conditions left and
 * only then sends anything for the result. Data set 2 serves the lookups made while the text is
 * built, and data set 1 holds the result. The by-class way reads the text from CurrentSql in the
 * state, which therefore has to be set before it starts.
 */
#include "client/query/common_query_run.h"

#include "client/query/common_query_text.h"
#include "client/query/local_copy.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_lookups.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/login_state.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

CommonQueryInput InputOf(QueryContext &context, QueryView &view, bool byClass, const QString &selectList)
{
    const QueryState &state = view.state();
    const QString &kind = state.QueryKind;
    db::Connection &health = context.health();
    CommonQueryInput input;
    input.kind = kind;
    input.byClass = byClass;
    input.selectList = selectList;
    // These rows become the from list, in the order in which they are stored.
    for (const ReadsetRow &row : StoredReadsetRows(health, kind, kTableRows, false))
        input.tables << row.etname;
    input.conditions = StoredReadsetRows(health, ConditionRowsName(kind), kConditionRows, true);
    // The lambda holds the view by reference, so the input must not outlive it. The tag it is
    // called with is the condition row's ord.
    input.conditionValue = [&view](int tag) { return view.ConditionValue(tag); };
    input.workDate = context.login().WorkDate;
    input.operatorName = context.login().OperatorName;
    input.classFilter = state.ClassFilter;
    input.showReversed = state.ShowReversed;
    input.grouping = FirstQueryText(health, kind, kGroupRows);
    input.ordering = FirstQueryText(health, kind, kSortRows);
    return input;
}

// Keeps what the conditions left: their last values in `readset`, the commission figures.
void KeepConditionValues(QueryContext &context, QueryView &view, const CommonQueryText &built)
{
    for (const ConditionChange &change : built.changes)
        StoreConditionValue(context.health(), change.rowId, change.content, change.etname);
    // The two figures are set only if their condition was read, so a run without them leaves the
    // earlier figures in the state.
    if (built.commissionTask)
        view.state().CommissionTask = *built.commissionTask;
    if (built.commissionRate)
        view.state().CommissionRate = *built.commissionRate;
}

// Row 0 keeps the captions, so clearing and filling begin at row 1. Called once per run: the
// by-class fills follow one another, and a second call between them would wipe the classes already
// shown.
void StartFill(QueryView &view)
{
    view.grid().clearRows(1, QueryKindNamed(view.state().QueryKind).eyewear);
    view.state().FillRow = 1;
}

void RunOrdinary(QueryContext &context, QueryView &view, const QString &text, const QString &ordering)
{
    QueryState &state = view.state();
    ClientDataSet &result = context.dataSet(1);
    result.open(text);
    if (state.QueryKind == qkind::kMonthlySales) {
        result.squeeze(); // kept beside the months the grid shows
        // KeepSortedLocally can end the run; the return then comes before StartFill, so the grid
        // is not cleared here.
        state.LocalRows = MonthlySales(context.scratch(), result.rows());
    } else if (IsSortedLocally(state.QueryKind) && !KeepSortedLocally(context, view, result, ordering))
        return;
    StartFill(view);
    context.engine().FillResultGrid(QString());
    // The local rows serve this one fill and are dropped, so that they do not reach a later one.
    state.LocalRows.reset();
}

void FillClass(QueryContext &context, const QString &text, const QString &label)
{
    context.dataSet(1).open(text);
    context.engine().FillResultGrid(label);
}

void RunByClass(QueryContext &context, QueryView &view)
{
    const QueryState &state = view.state();
    const QList<ClassNode> &nodes = state.ClassTree.nodes;
    StartFill(view);
    // A child's query takes in its whole subtree, while the current class's own query below takes
    // only what is filed directly under it, so no record is counted in both. With A/B current and
    // one child C, the first matches A/B/C and everything below it, labelled C; the second matches
    // A/B alone, labelled with its path. LevelDown tells the two apart by the slash.
    for (qsizetype child : ChildClasses(nodes, state.CurrentClass))
        FillClass(context, ClassQueryText(state.QueryKind, state.CurrentSql, ClassPath(nodes, child), true),
                  nodes[child].name);
    if (state.CurrentClass >= 0) {
        const QString path = ClassPath(nodes, state.CurrentClass);
        FillClass(context, ClassQueryText(state.QueryKind, state.CurrentSql, path, false), path);
    }
}

} // namespace

void RunCommonQuery(QueryContext &context, QueryView &view, const QString &mode)
{
    const bool byClass = mode == kByClassRun;
    const QString &kind = view.state().QueryKind;
    const QString resultRows = byClass ? ByClassRowsName(kind) : kind;
    // Comes before the check below because it also yields the select list for the text.
    const QString selectList = context.engine().SetupResultColumns(resultRows);
    if (ShownReadsetRows(context.health(), resultRows, kResultRows).isEmpty()) {
        ui::ShowMessage(u"请选择查询结果。"_s);
        return;
    }
    const CommonQueryInput input = InputOf(context, view, byClass, selectList);
    DataSetLookups lookups(context.dataSet(2));
    const CommonQueryText built = BuildCommonQueryText(input, lookups);
    // Done before the refusal is looked at, so the values read ahead of the refused condition are
    // kept for the next time.
    KeepConditionValues(context, view, built);
    if (built.refusal) {
        ui::ShowMessage(built.refusal->message);
        // Tag 0 means that the refusal belongs to no condition control.
        if (built.refusal->focusTag != 0)
            view.FocusCondition(built.refusal->focusTag);
        return;
    }
    // A refused run returns above and leaves the CurrentSql of the run before it.
    view.state().CurrentSql = built.currentSql;
    if (byClass)
        RunByClass(context, view);
    else
        RunOrdinary(context, view, built.text, input.ordering);
}

} // namespace kalvo::client
