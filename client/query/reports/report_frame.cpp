#include "client/query/reports/report_frame.h"

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/shell/client_dataset.h"
#include "client/shell/readtemp.h"
#include "platform/db/connection.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QList<ReportCondition> ReadReportConditions(QueryContext &context, QueryView &view)
{
    QList<ReportCondition> conditions;
    for (ReadsetRow &row : StoredReadsetRows(context.health(), view.state().QueryKind, kConditionRows, true)) {
        const std::optional<QString> value = view.ConditionValue(row.ord);
        conditions.append({std::move(row), value});
    }
    return conditions;
}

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
    context.dataSet(1).open(sql);
    StartReportFill(view);
    context.engine().FillResultGrid(QString());
}

void FillGridFromReadTemp(QueryContext &context, QueryView &view, const db::TableDef &layout,
                          const QList<QVariantList> &rows, const QString &selectList, const QString &ordering)
{
    ServeReadTemp(context.scratch(), layout, rows);
    QString select = u"select "_s + selectList + u" from "_s + kReadTemp;
    if (!ordering.isEmpty())
        select += u' ' + ordering;
    view.state().LocalRows = context.scratch().query(select);
    StartReportFill(view);
    context.engine().FillResultGrid(QString());
    view.state().LocalRows.reset();
}

} // namespace kalvo::client
