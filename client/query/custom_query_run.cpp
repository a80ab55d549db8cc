/*
 * Builds one select statement from stored fragments and the operator's condition text, then runs
 * it once, or once per class, and has the rows written to the result grid. ConditionedText
 * assembles everything up to the last condition; grouping, having and ordering are added
 * afterwards, by RunOrdinary or ClassText, because SQL takes them only after the where part.
 * Results are opened on dataset 1, while the limit lookups use dataset 2. The steps share the
 * view's state: CurrentSql has to be stored before RunByClass, since every class query is derived
 * from it.
 */
#include "client/query/custom_query_run.h"

#include "client/query/common_query_text.h"
#include "client/query/local_copy.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_lookups.h"
#include "client/query/query_text.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/query/sql_words.h"
#include "client/core/client_dataset.h"
#include "client/core/condition_to_sql.h"
#include "client/core/login_state.h"
#include "client/core/sql_text.h"
#include "platform/remote/remote_error.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kConditionError = u"查询条件有错，请检查查询条件。"_s;

// Partners of the operator's sales kind only: their customer class.
void AppendPartnerLimit(QueryText &text, const QString &kind, const QString &operatorName, QueryLookups &lookups)
{
    if (!QueryKindNamed(kind).customBySale || operatorName == kSuperUser)
        return;
    const QString sell = lookups.operatorLimits(operatorName).sell;
    // An operator with an empty sell limit is not narrowed at all. With the limit 华东 the pattern
    // is /华东客户%, which also matches the classes below that one.
    if (!sell.isEmpty())
        text.appendCondition(u"class like "_s + SqlText(u'/' + sell + u"客户%"_s));
}

// The text up to and including the conditions and the operator's limits;
// none when the condition text cannot be translated.
std::optional<QueryText> ConditionedText(QueryContext &context, QueryView &view, const QString &selectList,
                                         QString &having)
{
    const QueryState &state = view.state();
    const QString rowsName = CustomRowsName(state.QueryKind);
    db::Connection &health = context.health();
    QStringList tables;
    for (const ReadsetRow &row : StoredReadsetRows(health, rowsName, kTableRows, false))
        tables << row.etname;
    QueryText text;
    text.append(u"select "_s);
    text.append(selectList);
    text.append(u" from "_s);
    text.append(tables.join(u','));
    // A stored fragment goes in as written; the blank keeps it from running into the table name or
    // fragment before it.
    for (const ReadsetRow &row : StoredReadsetRows(health, rowsName, kConditionRows, false))
        if (!row.qstring.isEmpty())
            text.append(u' ' + row.qstring);
    QString where;
    // The having part is handed out to the caller instead of appended, because the group by clause
    // has to come before it.
    if (!ConditionToSql(view.CustomConditionText(), where, rowsName, having, health))
        return std::nullopt;
    // In brackets of its own, so that alternatives joined by "or" stay within the filters after it.
    if (!where.isEmpty())
        text.appendCondition(u'(' + where + u')');
    if (!state.ClassFilter.isEmpty())
        text.appendCondition(state.ClassFilter);
    if (QueryKindNamed(state.QueryKind).reversals && !state.ShowReversed)
        text.appendCondition(u"maincheck.ifrollback='false'"_s);
    DataSetLookups lookups(context.dataSet(2));
    AppendOperatorLimits(text, state.QueryKind, context.login().OperatorName, lookups);
    AppendPartnerLimit(text, state.QueryKind, context.login().OperatorName, lookups);
    return text;
}

// Opens `text` on ClientDataSet1; false, after the message, when the server refuses it.
bool OpenResult(QueryContext &context, const QString &text)
{
    try {
        context.dataSet(1).open(text);
    } catch (const remote::RemoteError &e) {
        // Only a refusal by the server is put down to the condition text; every other remote error
        // goes on to the caller.
        if (e.kind() != remote::ErrorKind::ServerError)
            throw;
        ui::ShowMessage(kConditionError);
        return false;
    }
    return true;
}

// Clears the grid below the caption row and restarts the fill position. It runs once per run, not
// once per class, so that the class fills add to each other instead of wiping the rows before
// them.
void StartCustomFill(QueryView &view)
{
    view.grid().clearRows(1);
    view.state().FillRow = 1;
}

// Takes its own copy of the text, so the clauses added here do not reach CurrentSql, which keeps
// the statement as it stood after the conditions.
void RunOrdinary(QueryContext &context, QueryView &view, QueryText text, const QString &having)
{
    QueryState &state = view.state();
    const QString rowsName = CustomRowsName(state.QueryKind);
    const QString grouping = FirstQueryText(context.health(), rowsName, kGroupRows);
    const QString ordering = FirstQueryText(context.health(), rowsName, kSortRows);
    const bool sortedLocally = IsSortedLocally(state.QueryKind);
    if (!grouping.isEmpty())
        text.append(u' ' + grouping);
    if (!having.isEmpty())
        text.append(u" having "_s + having);
    // A kind sorted locally does not send its ordering to the server; the clause goes to
    // KeepSortedLocally below instead.
    if (!sortedLocally && !ordering.isEmpty())
        text.append(u' ' + ordering);
    if (!OpenResult(context, text.text()))
        return;
    if (sortedLocally && !KeepSortedLocally(context, view, context.dataSet(1), ordering))
        return;
    // The old rows are cleared only now, when the result is open and any local sort has succeeded,
    // so that a failure before this point leaves the grid as it was.
    StartCustomFill(view);
    context.engine().FillResultGrid(QString());
    state.LocalRows.reset();
}

// Picks the group by text for a class query. The unconditioned form needs three things: a current
// class, no "where" in CurrentSql outside literals, and a form defined for the kind. With
// CurrentClass 3 and "select a from b" it is used if the kind has one; with a negative
// CurrentClass the column form is used.
QString ClassGroupingOf(const QueryState &state)
{
    const ClassGrouping &grouping = QueryKindNamed(state.QueryKind).classGrouping;
    const bool unconditioned = state.CurrentClass >= 0 && !ContainsOutsideLiterals(state.CurrentSql, u"where");
    return u" group by "_s +
           (unconditioned && !grouping.unconditioned.isEmpty() ? grouping.unconditioned : grouping.column);
}

// The query of class `path`, with every class below it when `subclasses`.
QString ClassText(const QueryState &state, const QString &path, bool subclasses, const QString &having)
{
    const QString &kind = state.QueryKind;
    if (QueryKindNamed(kind).classColumn().isEmpty())
        return state.CurrentSql;
    // The class condition has to be worked into CurrentSql first, while the text still ends with
    // its conditions; grouping and having then follow in SQL order.
    QueryText text(ClassQueryText(kind, state.CurrentSql, path, subclasses));
    text.append(ClassGroupingOf(state));
    if (!having.isEmpty())
        text.append(u" having "_s + having);
    return text.text();
}

// False means the server refused the query and the message has been shown; RunByClass then stops,
// so the operator does not get the same message for each remaining class.
bool FillCustomClass(QueryContext &context, const QString &text, const QString &classText)
{
    if (!OpenResult(context, text))
        return false;
    context.engine().FillResultGrid(classText);
    return true;
}

// One query per class: the children of the current class (the top classes
// at the top), then the current class alone, its rows labelled with its path.
void RunByClass(QueryContext &context, QueryView &view, const QString &having)
{
    const QueryState &state = view.state();
    const QList<ClassNode> &nodes = state.ClassTree.nodes;
    StartCustomFill(view);
    // Each child is queried with its subclasses, so its rows stand for the whole branch below it.
    for (qsizetype child : ChildClasses(nodes, state.CurrentClass))
        if (!FillCustomClass(context, ClassText(state, ClassPath(nodes, child), true, having), nodes[child].name))
            return;
    // The current class is queried without subclasses, since its children are already covered
    // above and would otherwise count twice. A negative CurrentClass is the top, which has no rows
    // of its own to add.
    if (state.CurrentClass >= 0) {
        const QString path = ClassPath(nodes, state.CurrentClass);
        FillCustomClass(context, ClassText(state, path, false, having), path);
    }
}

} // namespace

void RunCustomQuery(QueryContext &context, QueryView &view, const QString &mode)
{
    const bool byClass = mode == kByClassRun;
    const QString &kind = view.state().QueryKind;
    // Only the result columns differ by mode; ConditionedText takes tables and fixed fragments
    // from the custom definition in both.
    const QString resultRows = byClass ? ByClassRowsName(kind) : CustomRowsName(kind);
    const QString selectList = context.engine().SetupResultColumns(resultRows);
    if (ShownReadsetRows(context.health(), resultRows, kResultRows).isEmpty()) {
        ui::ShowMessage(u"请选择查询结果。"_s);
        return;
    }
    QString having;
    const std::optional<QueryText> text = ConditionedText(context, view, selectList, having);
    if (!text) {
        ui::ShowMessage(kConditionError);
        return;
    }
    // Stored only after the condition text was translated, so a condition error keeps the previous
    // statement. It holds no grouping, having or ordering.
    view.state().CurrentSql = text->text();
    if (byClass)
        RunByClass(context, view, having);
    else
        RunOrdinary(context, view, *text, having);
}

// The grid is cleared before ShowTotals, which would otherwise run while the old rows still stand.
void ResetCustomQuery(QueryContext &context, QueryView &view)
{
    view.state().LocalRows.reset();
    view.grid().clearRows(1);
    context.engine().ShowTotals();
}

} // namespace kalvo::client
