/*
 * Takes a headless query window through one report, from its opening state to the text of its
 * grid. The steps share nothing but the window: StartReportConditions stores the values that
 * ReportPeriodRefusal checks, and RunReport looks a class path up in the tree that
 * OpenReportWindow stored, so they must be called in that order. Callers name conditions by
 * caption, while the window keeps them by the `ord` of their row.
 */
#include "cli/report_window.h"

#include "cli/field_text.h"
#include "client/query/condition_layout.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_kinds.h"
#include "client/query/readset_rows.h"
#include "client/query/result_columns.h"
#include "client/core/rights.h"
#include "common/business_date.h"
#include "common/right_names.h"

namespace kalvo::cli {

using namespace Qt::StringLiterals;

namespace {

// The rows the condition panel makes a control for, in `ord` order.
QList<client::ReadsetRow> ControlRows(client::HeadlessQueryWindow &window)
{
    QList<client::ReadsetRow> rows = client::ShownReadsetRows(
        window.health(), client::ConditionRowsName(window.state().QueryKind), client::kConditionRows);
    // A row without a caption or of another kind of control is dropped, so it can't be named by
    // the caller and gets no value.
    rows.removeIf([](const client::ReadsetRow &row) {
        return row.cfname.isEmpty() ||
               (row.wobject != u"edit"_s && row.wobject != u"checkbox"_s && row.wobject != u"radiobutton"_s);
    });
    return rows;
}

bool IsBox(const client::ReadsetRow &row)
{
    return row.wobject != u"edit"_s;
}

QString StartValue(const client::ReadsetRow &row, const QString &workDate)
{
    if (IsBox(row))
        return client::ConditionStartsChecked(row) ? u"true"_s : u"false"_s;
    return client::ConditionStartText(row, workDate);
}

} // namespace

void OpenReportWindow(client::HeadlessQueryWindow &window, client::RemoteData &server, const QString &operatorName)
{
    client::QueryState &state = window.state();
    const client::QueryKind &rules = client::QueryKindNamed(state.QueryKind);
    state.ClassTree = client::StoredClassTree(server, rules.classTree);
    // The server is asked for the right only when the kind depends on it; for other kinds
    // CanSeeCost stays false.
    state.CanSeeCost = rules.asksCostRight && client::HasRight(server, operatorName, kCostRight, false);
    if (state.CanSeeCost)
        window.rights << kCostRight;
}

std::optional<QString> StartReportConditions(client::HeadlessQueryWindow &window, const QMap<QString, QString> &named,
                                             const QString &workDate)
{
    const QList<client::ReadsetRow> rows = ControlRows(window);
    // Every name is checked before the first value is stored, so a refusal leaves the window's
    // conditions as they were.
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const auto row =
            std::find_if(rows.cbegin(), rows.cend(), [&](const client::ReadsetRow &r) { return r.cfname == it.key(); });
        if (row == rows.cend())
            return u"no condition captioned "_s + it.key();
        if (IsBox(*row) && *it != u"true"_s && *it != u"false"_s)
            return it.key() + u" takes true or false"_s;
    }
    // The first control of a tag is the row's; all radio buttons form one group.
    bool radioNamed = false;
    // Only "true" counts: a radio button named "false" leaves the unnamed ones at their start
    // values.
    for (const client::ReadsetRow &row : rows)
        radioNamed = radioNamed || (row.wobject == u"radiobutton"_s && named.value(row.cfname) == u"true"_s);
    for (const client::ReadsetRow &row : rows) {
        if (window.conditions.contains(row.ord))
            continue;
        QString value = named.value(row.cfname, StartValue(row, workDate));
        // If A starts checked and the caller names B=true, A is unnamed and becomes "false", so
        // the two are not both checked.
        if (radioNamed && row.wobject == u"radiobutton"_s && !named.contains(row.cfname))
            value = u"false"_s;
        window.conditions.insert(row.ord, value);
    }
    return std::nullopt;
}

std::optional<QString> ReportPeriodRefusal(client::HeadlessQueryWindow &window)
{
    QMap<QString, QString> dates;
    for (const client::ReadsetRow &row : ControlRows(window)) {
        if (row.xzname != u"日期选择"_s)
            continue;
        const QString value = window.conditions.value(row.ord);
        if (!value.isEmpty() && !IsBusinessDate(value))
            return kBadDate + u' ' + row.cfname + u'=' + value;
        dates.insert(row.cfname, value);
    }
    const QString from = dates.value(u"起始日期"_s), to = dates.value(u"终止日期"_s);
    // Comparing as text is enough, since both dates have passed IsBusinessDate and yyyy-mm-dd
    // sorts by day: "2024-09-30" comes before "2024-10-01". Equal dates pass, as a period of one
    // day.
    if (!from.isEmpty() && !to.isEmpty() && from > to)
        return u"起始日期不能大于终止日期。"_s;
    return std::nullopt;
}

bool RunReport(client::HeadlessQueryWindow &window, const std::optional<QString> &byClass)
{
    if (!byClass) {
        window.engine().RunCommonTab();
        return true;
    }
    client::QueryState &state = window.state();
    // -1 stands for the top level and remains when the path is empty or not found; in the latter
    // case nothing is run.
    state.CurrentClass = -1;
    if (!byClass->isEmpty()) {
        const QList<client::ClassNode> &nodes = state.ClassTree.nodes;
        qsizetype index = 0;
        while (index < nodes.size() && client::ClassPath(nodes, index) != *byClass)
            ++index;
        if (index == nodes.size())
            return false;
        state.CurrentClass = index;
    }
    // The run is not handed the class or the mode, so both must be in the state before it starts.
    state.QueryMode = client::kCommonByClassMode;
    window.engine().RunSpecialReport(client::kByClassRun);
    window.engine().ShowTotals();
    return true;
}

QStringList ReportLines(const client::ResultGrid &grid)
{
    QList<int> shown;
    // Row 0 holds the captions. A negative width hides a column, while a width of 0 still counts
    // as shown.
    for (int column = 0; column < grid.gridColumns(); ++column)
        if (grid.columnWidth(column) >= 0 && grid.cell(column, 0) != client::kRowNumberCaption)
            shown << column;
    // Finds the last row with text in any column, hidden ones included. With text in rows 1 and 3
    // of ten, rows 0 to 3 are printed, the empty row 2 too; with no text below the captions only
    // they are printed.
    int lastRow = 0;
    for (int row = 1; row < grid.gridRows(); ++row)
        for (int column = 0; column < grid.gridColumns(); ++column)
            if (!grid.cell(column, row).isEmpty())
                lastRow = row;
    QStringList lines;
    for (int row = 0; row <= lastRow; ++row) {
        QStringList cells;
        // Cells are escaped before the join, so a tab in a finished line is always a separator.
        for (const int column : shown)
            cells << FieldText(grid.cell(column, row));
        lines << cells.join(u'\t');
    }
    return lines;
}

} // namespace kalvo::cli
