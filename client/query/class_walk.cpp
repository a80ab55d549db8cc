/*
 * Walks a class tree one level at a time and runs the query that belongs to the place reached. The
 * place is CurrentClass, an index into ClassTree.nodes, with -1 standing above the top classes. A
 * step first moves CurrentClass, then a run helper sets QueryMode, because the engine takes no
 * class argument and works from the shared QueryState. A class with sub-classes gives a by-class
 * list and a leaf gives its records, and the totals are shown after the run.
 */
#include "client/query/class_walk.h"

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/sql_text.h"

#include <QScopeGuard>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The custom tab is tested first, so even a kind computed by class goes through the custom query
// there.
void RunTab(QueryContext &context, QueryView &view, QueryTab tab, const QString &mode)
{
    if (tab == QueryTab::Custom)
        context.engine().RunCustomQuery(mode);
    else if (QueryKindNamed(view.state().QueryKind).computedByClass())
        context.engine().RunSpecialReport(mode);
    else
        context.engine().RunCommonQuery(mode);
}

void RunByClass(QueryContext &context, QueryView &view, QueryTab tab)
{
    view.state().QueryMode = tab == QueryTab::Common ? kCommonByClassMode : kCustomByClassMode;
    RunTab(context, view, tab, kByClassRun);
}

// The records of class `path` (empty: those without a class), filtered for
// this run only.
void RunClassRecords(QueryContext &context, QueryView &view, QueryTab tab, const QString &path)
{
    // Records are listed here and not classes, so the mode is the plain one of the tab. The filter
    // has to be in the state before RunTab, which does not receive it.
    QueryState &state = view.state();
    state.QueryMode = tab == QueryTab::Common ? kCommonQueryMode : kCustomQueryMode;
    state.ClassFilter = DrillClassFilter(state.QueryKind, tab, path);
    // Emptied also when the run fails, so that no later run keeps the class.
    const auto clearFilter = qScopeGuard([&state] { state.ClassFilter.clear(); });
    RunTab(context, view, tab, kPlainRun);
}

void StartByClass(QueryContext &context, QueryView &view, QueryTab tab)
{
    QueryState &state = view.state();
    state.CurrentClass = -1;
    // With an empty class tree no query is run, and only the totals are shown.
    if (!state.ClassTree.nodes.isEmpty())
        RunByClass(context, view, tab);
    context.engine().ShowTotals();
}

void LevelUp(QueryContext &context, QueryView &view, QueryTab tab)
{
    QueryState &state = view.state();
    // Already above the top classes: nothing is run and the totals stay as they are.
    if (state.CurrentClass < 0)
        return;
    state.CurrentClass = ParentClass(state.ClassTree.nodes, state.CurrentClass);
    RunByClass(context, view, tab);
    context.engine().ShowTotals();
}

// The unclassified row, or a class's own row carrying its path: the records
// filed directly under it. A following "上一层(&U)" lists the sub-classes of
// the class that was current again.
void ShowRowRecords(QueryContext &context, QueryView &view, QueryTab tab, const QString &classText)
{
    QueryState &state = view.state();
    RunClassRecords(context, view, tab, classText.contains(u"未分类"_s) ? QString() : classText);
    context.engine().ShowTotals();
    if (state.CurrentClass >= 0) {
        // Steps onto the first child so that the next level up lands on the same class. With class
        // 5 current and children 8 and 9, CurrentClass becomes 8, and its parent 5 is listed
        // again. At -1 nothing moves.
        const QList<qsizetype> children = ChildClasses(state.ClassTree.nodes, state.CurrentClass);
        if (!children.isEmpty())
            state.CurrentClass = children.first();
    }
}

void LevelDown(QueryContext &context, QueryView &view, QueryTab tab)
{
    const QString classText = view.grid().cell(ClassColumn(view.grid()), view.currentRow());
    if (classText.contains(u"未分类"_s) || classText.contains(u'/')) {
        ShowRowRecords(context, view, tab, classText);
        return;
    }
    QueryState &state = view.state();
    const QList<ClassNode> &nodes = state.ClassTree.nodes;
    // Only children of the current class are compared, so an equal name elsewhere in the tree
    // cannot be picked. The first match wins, and without a match nothing runs.
    for (qsizetype child : ChildClasses(nodes, state.CurrentClass)) {
        if (nodes[child].name != classText)
            continue;
        // Moved for a leaf as well, so that a level up from its records returns to the list it was
        // chosen from.
        state.CurrentClass = child;
        if (ChildClasses(nodes, child).isEmpty())
            RunClassRecords(context, view, tab, ClassPath(nodes, child));
        else
            RunByClass(context, view, tab);
        context.engine().ShowTotals();
        return;
    }
}

} // namespace

void ByClassButtonClick(QueryContext &context, QueryView &view, QueryTab tab, const QString &caption)
{
    if (tab == QueryTab::Custom)
        view.state().QueryMode = kCustomByClassMode;
    if (caption == kByClassCaption)
        StartByClass(context, view, tab);
    else if (caption == kLevelUpCaption)
        LevelUp(context, view, tab);
    else if (caption == kLevelDownCaption)
        LevelDown(context, view, tab);
}

int ClassColumn(const ResultGrid &grid)
{
    // Row 0 holds the captions, and the search runs from the right so that the last match wins.
    for (int column = grid.gridColumns() - 1; column >= 0; --column)
        if (grid.cell(column, 0).contains(u"类别"_s))
            return column;
    return 1;
}

QString DrillClassFilter(const QString &kind, QueryTab tab, const QString &path)
{
    const QueryKind &rules = QueryKindNamed(kind);
    const QString column =
        tab == QueryTab::Common && rules.commonTabByGoodsClass ? u"goods.class"_s : rules.classColumn();
    // A kind without a class column gives an empty filter, and its drill is then not narrowed by
    // class.
    return column.isEmpty() ? QString() : u' ' + column + u'=' + SqlText(path);
}

} // namespace kalvo::client
