#include "client/query/class_walk.h"

#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_window.h"
#include "client/query/result_grid.h"
#include "client/shell/sql_text.h"

#include <QScopeGuard>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

void RunTab(QueryWindow &window, QueryTab tab, const QString &mode)
{
    if (tab == QueryTab::Custom)
        window.engine().RunCustomQuery(mode);
    else if (QueryKindNamed(window.state().QueryKind).computedByClass())
        window.engine().RunSpecialReport(mode);
    else
        window.engine().RunCommonQuery(mode);
}

void RunByClass(QueryWindow &window, QueryTab tab)
{
    window.state().QueryMode = tab == QueryTab::Common ? kCommonByClassMode : kCustomByClassMode;
    RunTab(window, tab, kByClassRun);
}

// The records of class `path` (empty: those without a class), filtered for
// this run only.
void RunClassRecords(QueryWindow &window, QueryTab tab, const QString &path)
{
    QueryState &state = window.state();
    state.QueryMode = tab == QueryTab::Common ? kCommonQueryMode : kCustomQueryMode;
    state.ClassFilter = DrillClassFilter(state.QueryKind, tab, path);
    // Emptied also when the run fails, so that no later run keeps the class.
    const auto clearFilter = qScopeGuard([&state] { state.ClassFilter.clear(); });
    RunTab(window, tab, kPlainRun);
}

void StartByClass(QueryWindow &window, QueryTab tab)
{
    QueryState &state = window.state();
    state.CurrentClass = -1;
    if (!state.ClassTree.nodes.isEmpty())
        RunByClass(window, tab);
    window.engine().ShowTotals();
}

void LevelUp(QueryWindow &window, QueryTab tab)
{
    QueryState &state = window.state();
    if (state.CurrentClass < 0)
        return;
    state.CurrentClass = ParentClass(state.ClassTree.nodes, state.CurrentClass);
    RunByClass(window, tab);
    window.engine().ShowTotals();
}

// The unclassified row, or a class's own row carrying its path: the records
// filed directly under it. A following "上一层(&U)" lists the sub-classes of
// the class that was current again.
void ShowRowRecords(QueryWindow &window, QueryTab tab, const QString &classText)
{
    QueryState &state = window.state();
    RunClassRecords(window, tab, classText.contains(u"未分类"_s) ? QString() : classText);
    window.engine().ShowTotals();
    if (state.CurrentClass >= 0) {
        const QList<qsizetype> children = ChildClasses(state.ClassTree.nodes, state.CurrentClass);
        if (!children.isEmpty())
            state.CurrentClass = children.first();
    }
}

void LevelDown(QueryWindow &window, QueryTab tab)
{
    const QString classText = window.grid().cell(ClassColumn(window.grid()), window.currentRow());
    if (classText.contains(u"未分类"_s) || classText.contains(u'/')) {
        ShowRowRecords(window, tab, classText);
        return;
    }
    QueryState &state = window.state();
    const QList<ClassNode> &nodes = state.ClassTree.nodes;
    for (qsizetype child : ChildClasses(nodes, state.CurrentClass)) {
        if (nodes[child].name != classText)
            continue;
        state.CurrentClass = child;
        if (ChildClasses(nodes, child).isEmpty())
            RunClassRecords(window, tab, ClassPath(nodes, child));
        else
            RunByClass(window, tab);
        window.engine().ShowTotals();
        return;
    }
}

} // namespace

void ByClassButtonClick(QueryWindow &window, QueryTab tab, const QString &caption)
{
    if (tab == QueryTab::Custom)
        window.state().QueryMode = kCustomByClassMode;
    if (caption == kByClassCaption)
        StartByClass(window, tab);
    else if (caption == kLevelUpCaption)
        LevelUp(window, tab);
    else if (caption == kLevelDownCaption)
        LevelDown(window, tab);
}

int ClassColumn(const ResultGrid &grid)
{
    for (int column = grid.gridColumns() - 1; column >= 0; --column)
        if (grid.cell(column, 0).contains(u"类别"_s))
            return column;
    return 1;
}

QString DrillClassFilter(const QString &kind, QueryTab tab, const QString &path)
{
    // The staff and store sales filter on the goods class on the common tab.
    const bool goodsOnCommonTab = kind == qkind::kStaffSales || kind == qkind::kStoreSales;
    const QString column =
        tab == QueryTab::Common && goodsOnCommonTab ? u"goods.class"_s : QueryKindNamed(kind).classColumn();
    return column.isEmpty() ? QString() : u' ' + column + u'=' + SqlText(path);
}

} // namespace kalvo::client
