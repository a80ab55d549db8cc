/*
 * Turns the filled-in conditions into one customer query. Day intervals become alternative dates
 * for pjrq, and the remaining conditions go to BuildReportConditions as filters on the same where
 * clause. A refused interval or filter shows its message and ends the run before CurrentSql is
 * replaced or the grid is filled.
 */
#include "client/query/reports/report_sections.h"

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_lookups.h"
#include "client/query/query_view.h"
#include "client/query/reports/report_conditions.h"
#include "client/query/reports/report_date.h"
#include "client/query/reports/report_frame.h"
#include "client/core/login_state.h"
#include "client/core/sql_text.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

bool IsInterval(const QString &caption)
{
    static const QStringList intervals{u"第一次回访间隔(天)"_s, u"第二次回访间隔(天)"_s, u"第三次回访间隔(天)"_s,
                                       u"第四次回访间隔(天)"_s, u"第五次回访间隔(天)"_s};
    return intervals.contains(caption);
}

} // namespace

// The customers flagged for a call whose last purchase lies exactly one of
// the intervals before the business date; the other rows filter as the
// report condition builder reads them.
void RunFollowUpReport(QueryContext &context, QueryView &view, const QString &)
{
    const QDate workDate = ReportDate(context.login().WorkDate).value_or(QDate());
    QString dates;
    QList<ReadsetRow> filters;
    for (const ReportCondition &condition : ReadReportConditions(context, view)) {
        if (!condition.value)
            continue;
        // Remembered before the checks below, so an entry that is then refused is kept too.
        RememberCondition(context, condition);
        if (!IsInterval(condition.row.cfname)) {
            filters << condition.row;
            continue;
        }
        if (condition.value->isEmpty())
            continue;
        // toInt clears the flag for text such as "7.5" or "abc", and the run stops there.
        bool whole = false;
        const int days = condition.value->toInt(&whole);
        if (!whole)
            return ShowReportMessage(u"回访间隔应为整数。"_s);
        // With a work date of 31 May, an interval of 30 asks for 1 May.
        dates += u" or pjrq="_s + SqlText(ReportDateText(workDate.addDays(-days)));
    }

    // The id=0 test gives each " or pjrq=" piece something to follow, and with no interval entered
    // it is all the bracket holds. The brackets keep the alternatives together, so that ifhf and
    // the filters apply to each of them.
    ReportConditionInput input{.text = u"from customer where (id=0"_s + dates + u") and ifhf='是'"_s,
                               .conditions = filters,
                               .conditionValue = [&view](int tag) { return view.ConditionValue(tag); }};
    DataSetLookups lookups(context.dataSet(2));
    // The rows were remembered as they were read.
    const ReportConditionText built = BuildReportConditions(input, lookups);
    if (built.refusal)
        return ShowReportMessage(built.refusal->message);

    QueryState &state = view.state();
    // CurrentSql is kept without the order by, which is added only to the text sent for the grid.
    state.CurrentSql = u"select "_s + context.engine().SetupResultColumns(state.QueryKind) + u' ' + built.text;
    FillGridFromServer(context, view, state.CurrentSql + u" order by number,name"_s);
}

} // namespace kalvo::client
