#include "client/query/reports/report_sections.h"

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/reports/attendance_conditions.h"
#include "client/query/reports/report_frame.h"
#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"
#include "platform/db/row_set.h"

#include <QHash>
#include <algorithm>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// `userinfo` by its named columns: its password is never read.
const QString kMembers = u"select id,number,name,store,sell from userinfo"_s;

// Reads every condition row by its caption and remembers it.
AttendanceConditions ReadAttendanceConditions(QueryContext &context, QueryView &view)
{
    const QList<ReportCondition> rows = ReadReportConditions(context, view);
    for (const ReportCondition &row : rows)
        RememberCondition(context, row);
    const auto value = [&rows](const QString &caption) {
        const ReportCondition *found = FindCondition(rows, caption);
        return found && found->value ? *found->value : QString();
    };
    AttendanceConditions conditions{
        .from = value(u"起始日期"_s), .to = value(u"终止日期"_s), .daysOff = value(u"休假天数"_s)};
    for (int boundary = 0; boundary < kBoundaryCount; ++boundary) {
        conditions.times[boundary] = value(BoundaryName(boundary) + u"时间"_s);
        conditions.signIns[boundary] = value(BoundaryName(boundary) + u"签到"_s) == u"true"_s;
    }
    return conditions;
}

// A count of the grid: the lists it fills, the boxes it needs ticked, and
// the boundaries a sign-in must be at or after and at or before (-1: none)
// to keep a day off it.
struct CountRule {
    QList<QStringList QueryState::*> lists;
    QList<int> needs;
    int atLeast = -1;
    int atMost = -1;
};

const QList<CountRule> &CountRules()
{
    static const QList<CountRule> rules{
        {{&QueryState::MorningLateCounts}, {MorningStart}, -1, MorningStart},
        {{&QueryState::MorningEarlyCounts, &QueryState::AfternoonLateCounts},
         {MorningEnd, AfternoonStart},
         MorningEnd,
         AfternoonStart},
        {{&QueryState::AfternoonEarlyCounts}, {AfternoonEnd}, AfternoonEnd, -1},
        {{&QueryState::EveningLateCounts}, {AfternoonEnd, EveningStart}, AfternoonEnd, EveningStart},
        {{&QueryState::EveningEarlyCounts}, {EveningEnd}, EveningEnd, -1},
    };
    return rules;
}

QString TimeCondition(const CountRule &rule, const AttendanceConditions &conditions)
{
    QStringList parts;
    if (rule.atLeast >= 0)
        parts << u"timebook.qdtime>="_s + SqlText(conditions.times[rule.atLeast]);
    if (rule.atMost >= 0)
        parts << u"timebook.qdtime<="_s + SqlText(conditions.times[rule.atMost]);
    return parts.join(u" and "_s);
}

// Per member, the days of the period with a sign-in that meets
// `timeCondition` (any sign-in without one): one grouped statement.
QHash<qint64, int> DaysSignedIn(QueryContext &context, const AttendanceConditions &conditions,
                                const QString &timeCondition)
{
    QString sql = u"select timebook.userid,count(distinct timebook.rq) as days from userinfo,timebook"
                  u" where userinfo.id=timebook.userid and timebook.rq>="_s +
                  SqlText(conditions.from) + u" and timebook.rq<="_s + SqlText(conditions.to);
    if (!timeCondition.isEmpty())
        sql += u" and "_s + timeCondition;
    ClientDataSet &days = context.dataSet(2);
    days.open(sql + u" group by timebook.userid"_s);
    QHash<qint64, int> counts;
    for (const db::Row &row : days.rows())
        counts.insert(row.integer(0), int(row.integer(1)));
    return counts;
}

// Items "id=count" for every member, in the members' order.
QStringList CountItems(const QList<qint64> &members, const QHash<qint64, int> &counts)
{
    QStringList items;
    for (const qint64 member : members)
        items << QString::number(member) + u'=' + QString::number(counts.value(member));
    return items;
}

// Fills the seven count lists. A day is absent without any sign-in (only
// when a start of the morning or afternoon needs one); a present day counts
// late or early without a sign-in on the right side of the boundary.
void CountAttendance(QueryContext &context, QueryView &view, const AttendanceConditions &conditions, int workingDays)
{
    ClientDataSet &staff = context.dataSet(2);
    staff.open(kMembers);
    QList<qint64> members;
    for (const db::Row &row : staff.rows())
        members << row.integer(0);

    const bool absenceCounted = conditions.signIns[MorningStart] || conditions.signIns[AfternoonStart];
    const QHash<qint64, int> daysCome = absenceCounted ? DaysSignedIn(context, conditions, {}) : QHash<qint64, int>();
    QHash<qint64, int> absence;
    QHash<qint64, int> present;
    for (const qint64 member : members) {
        absence[member] = absenceCounted ? workingDays - daysCome.value(member) : 0;
        present[member] = workingDays - absence[member];
    }
    QueryState &state = view.state();
    state.AbsenceCounts = CountItems(members, absence);

    for (const CountRule &rule : CountRules()) {
        const bool counted =
            std::all_of(rule.needs.begin(), rule.needs.end(), [&](int b) { return conditions.signIns[b]; });
        QHash<qint64, int> counts;
        if (counted) {
            const QHash<qint64, int> kept = DaysSignedIn(context, conditions, TimeCondition(rule, conditions));
            for (const qint64 member : members)
                counts[member] = present[member] - kept.value(member);
        }
        for (QStringList QueryState::*list : rule.lists)
            state.*list = CountItems(members, counts);
    }
}

} // namespace

void RunAttendanceReport(QueryContext &context, QueryView &view, const QString &)
{
    const AttendanceConditions conditions = ReadAttendanceConditions(context, view);
    QueryState &state = view.state();
    state.AttendanceDateFrom = conditions.from;
    state.AttendanceDateTo = conditions.to;
    const WorkingDays working = AttendanceWorkingDays(conditions);
    if (!working.refusal.isEmpty())
        return ShowReportMessage(working.refusal);

    CountAttendance(context, view, conditions, working.days);
    context.engine().SetupResultColumns(state.QueryKind);
    state.CurrentSql = kMembers + u" where name<>'超级用户'"_s;
    FillGridFromServer(context, view, state.CurrentSql + u" order by number,id"_s);
}

} // namespace kalvo::client
