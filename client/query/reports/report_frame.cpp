#include "client/query/reports/report_frame.h"

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_window.h"
#include "client/query/result_grid.h"
#include "client/shell/client_dataset.h"
#include "client/shell/readtemp.h"
#include "platform/db/connection.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QList<ReportCondition> ReadReportConditions(QueryWindow &window)
{
    QList<ReportCondition> conditions;
    for (ReadsetRow &row :
         StoredReadsetRows(window.context().health(), window.state().QueryKind, kConditionRows, true)) {
        const std::optional<QString> value = window.ConditionValue(row.ord);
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

void RememberCondition(QueryWindow &window, const ReportCondition &condition)
{
    if (!condition.value)
        return;
    const ReadsetRow &row = condition.row;
    const bool box = row.wobject == u"checkbox"_s || row.wobject == u"radiobutton"_s;
    const QString content = box ? row.content : *condition.value;
    const QString etname = box ? *condition.value : row.etname;
    if (content != row.content || etname != row.etname)
        StoreConditionValue(window.context().health(), row.id, content, etname);
}

QString TakeCondition(QueryWindow &window, const QList<ReportCondition> &conditions, const QString &caption)
{
    const ReportCondition *condition = FindCondition(conditions, caption);
    if (!condition || !condition->value)
        return {};
    RememberCondition(window, *condition);
    return *condition->value;
}

ReportPeriod TakeReportPeriod(QueryWindow &window, const QList<ReportCondition> &conditions)
{
    return {TakeCondition(window, conditions, u"起始日期"_s), TakeCondition(window, conditions, u"终止日期"_s)};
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

void StartReportFill(QueryWindow &window)
{
    window.grid().clearRows(1, false);
    window.state().FillRow = 1;
}

void FillGridFromServer(QueryWindow &window, const QString &sql)
{
    window.context().dataSet(1).open(sql);
    StartReportFill(window);
    window.engine().FillResultGrid(QString());
}

void FillGridFromReadTemp(QueryWindow &window, const db::TableDef &layout, const QList<QVariantList> &rows,
                          const QString &selectList, const QString &ordering)
{
    ServeReadTemp(window.context().scratch(), layout, rows);
    QString select = u"select "_s + selectList + u" from "_s + kReadTemp;
    if (!ordering.isEmpty())
        select += u' ' + ordering;
    window.state().LocalRows = window.context().scratch().query(select);
    StartReportFill(window);
    window.engine().FillResultGrid(QString());
    window.state().LocalRows.reset();
}

} // namespace kalvo::client
