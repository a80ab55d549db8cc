/*
 * Carries a computed report from its conditions to the grid. Condition rows are read once with
 * their controls' values, and taking one by caption also remembers it. Results then come either
 * from a statement opened on the server or from rows put into readtemp; both ways clear the grid
 * and reset FillRow before the engine fills it. Local rows reach the engine through the view's
 * LocalRows, which is set just for that fill.
 */
#include "client/query/reports/report_frame.h"

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/readtemp.h"
#include "platform/db/connection.h"
#include "platform/ui/prompter.h"

#include <algorithm>
#include <optional>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Whether two names are one to SQLite, which folds ASCII letters only.
bool SameName(QStringView a, QStringView b)
{
    const auto folded = [](QChar c) { return c.unicode() < 0x80 ? c.toLower() : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](QChar x, QChar y) {
               return folded(x) == folded(y);
           });
}

// The items of a select list, split at the commas outside double quotes.
QStringList SelectItems(const QString &selectList)
{
    // Starts with one empty item so that last() is valid from the first character. An empty list
    // therefore yields one empty item, which ItemColumn turns down.
    QStringList items{QString()};
    bool quoted = false;
    for (const QChar c : selectList) {
        // A doubled quote inside a name flips the flag twice, so a comma after it still counts as
        // quoted.
        if (c == u'"')
            quoted = !quoted;
        if (c == u',' && !quoted)
            items << QString();
        else
            items.last() += c;
    }
    return items;
}

// The column an item names: a name, or one in double quotes ("" for a quote); -1 for anything else.
qsizetype ItemColumn(const db::TableDef &layout, QStringView item)
{
    item = item.trimmed();
    QString name;
    if (item.size() > 1 && item.startsWith(u'"') && item.endsWith(u'"')) {
        name = item.sliced(1, item.size() - 2).toString();
        // An odd count means a quote that is not doubled, so the item is not one quoted name.
        // "a""b" passes and names the column a"b.
        if (name.count(u'"') % 2 != 0)
            return -1;
        name.replace(u"\"\""_s, u"\""_s);
    } else {
        // One of these characters marks an expression, an alias or a qualified name, such as
        // sum(x), which only SQLite can evaluate.
        static const QString kNotInName = u" \t\r\n\"'`[](),.;+-*/%|<>=!~&"_s;
        if (item.isEmpty() || std::any_of(item.begin(), item.end(), [](QChar c) { return kNotInName.contains(c); }))
            return -1;
        name = item.toString();
    }
    for (qsizetype column = 0; column < layout.columns.size(); ++column)
        if (SameName(layout.columns[column].name, name))
            return column;
    return -1;
}

// The layout's columns that `selectList` names, in its order; none when an
// item is no such column or names one again.
std::optional<QList<qsizetype>> ListedColumns(const db::TableDef &layout, const QString &selectList)
{
    QList<qsizetype> columns;
    for (const QString &item : SelectItems(selectList)) {
        const qsizetype column = ItemColumn(layout, item);
        // One unsuitable item rejects the whole list, since the kept rows can replace the select
        // only if they match it column for column.
        if (column < 0 || columns.contains(column))
            return std::nullopt;
        columns << column;
    }
    return columns;
}

} // namespace

QList<ReportCondition> ReadReportConditions(QueryContext &context, QueryView &view)
{
    QList<ReportCondition> conditions;
    for (ReadsetRow &row : StoredReadsetRows(context.health(), view.state().QueryKind, kConditionRows, true)) {
        // Has to be read before the next line moves the row away.
        const std::optional<QString> value = view.ConditionValue(row.ord);
        conditions.append({std::move(row), value});
    }
    return conditions;
}

// The pointer leads into `conditions`, so it holds only while that list lives unchanged.
const ReportCondition *FindCondition(const QList<ReportCondition> &conditions, const QString &caption)
{
    for (const ReportCondition &condition : conditions)
        if (condition.row.cfname == caption)
            return &condition;
    return nullptr;
}

void RememberCondition(QueryContext &context, const ReportCondition &condition)
{
    if (!condition.value)
        return;
    const ReadsetRow &row = condition.row;
    const bool box = row.wobject == u"checkbox"_s || row.wobject == u"radiobutton"_s;
    const QString content = box ? row.content : *condition.value;
    const QString etname = box ? *condition.value : row.etname;
    // Writes only on a difference from the row as it was read. The row itself is not updated, so
    // remembering a changed value twice stores it twice.
    if (content != row.content || etname != row.etname)
        StoreConditionValue(context.health(), row.id, content, etname);
}

QString TakeCondition(QueryContext &context, const QList<ReportCondition> &conditions, const QString &caption)
{
    const ReportCondition *condition = FindCondition(conditions, caption);
    if (!condition || !condition->value)
        return {};
    RememberCondition(context, *condition);
    return *condition->value;
}

ReportPeriod TakeReportPeriod(QueryContext &context, const QList<ReportCondition> &conditions)
{
    // Braces evaluate from left to right, so the start date is remembered first. Neither text is
    // checked to be a date here.
    return {TakeCondition(context, conditions, u"起始日期"_s), TakeCondition(context, conditions, u"终止日期"_s)};
}

void ShowReportMessage(const QString &text)
{
    ui::ShowMessage(text, ui::kCaptionInfo);
}

QString ReportSelectList(const QList<ReadsetRow> &resultRows)
{
    QStringList fields;
    for (const ReadsetRow &row : resultRows)
        if (!row.computed())
            fields << row.efname;
    return fields.join(u',');
}

void StartReportFill(QueryView &view)
{
    view.grid().clearRows(1, false);
    view.state().FillRow = 1;
}

void FillGridFromServer(QueryContext &context, QueryView &view, const QString &sql)
{
    // Opened before the grid is cleared, so the old rows stay in place while the server is read.
    context.dataSet(1).open(sql);
    StartReportFill(view);
    context.engine().FillResultGrid(QString());
}

// Delegates so that ListedColumns runs once and the flag and the row store share its answer.
ReadTempRows::ReadTempRows(const db::TableDef &layout, const QString &selectList)
    : ReadTempRows(layout, selectList, ListedColumns(layout, selectList))
{}

ReadTempRows::ReadTempRows(const db::TableDef &layout, const QString &selectList,
                           const std::optional<QList<qsizetype>> &listed)
    : selectList_(selectList), listedFirst_(listed.has_value()), rows_(listed ? RowsByColumn(layout, *listed) : RowsByColumn(layout))
{}

void FillGridFromReadTemp(QueryContext &context, QueryView &view, ReadTempRows rows, const QString &ordering)
{
    db::Connection &scratch = context.scratch();
    std::optional<db::RowSet> shown;
    // The kept rows can stand in for the select only if its columns come first and nothing follows
    // the table name. `ordering` may be more than a sort: the sales statistics pass a "group by"
    // in it, which needs SQLite.
    if (rows.listedFirst_ && ordering.isEmpty() && rows.rows_.keptAsTheyAre())
        shown = rows.rows_.selected();
    // Moves the rows out, so selected() has to come before it, and the query below after it, since
    // that reads the new table.
    ServeReadTemp(scratch, std::move(rows.rows_));
    if (!shown) {
        QString select = u"select "_s + rows.selectList_ + u" from "_s + kReadTemp;
        if (!ordering.isEmpty())
            select += u' ' + ordering;
        shown = scratch.query(select);
    }
    view.state().LocalRows = std::move(shown);
    StartReportFill(view);
    context.engine().FillResultGrid(QString());
    // Dropped at once, so that a later fill from the server does not find these rows.
    view.state().LocalRows.reset();
}

void FillGridFromReadTemp(QueryContext &context, QueryView &view, const db::TableDef &layout,
                          const QList<QVariantList> &rows, const QString &selectList, const QString &ordering)
{
    ReadTempRows kept(layout, selectList);
    for (const QVariantList &row : rows)
        kept.append(row);
    FillGridFromReadTemp(context, view, std::move(kept), ordering);
}

} // namespace kalvo::client
