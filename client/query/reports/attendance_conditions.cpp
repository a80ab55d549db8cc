/*
 * Turns the typed attendance conditions into a number of working days or a refusal message.
 * Missing entries are refused before anything is parsed, then unreadable dates and day counts, and
 * last malformed times, so the arithmetic on the period only sees values that converted.
 */
#include "client/query/reports/attendance_conditions.h"

#include "client/query/reports/report_date.h"

#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kBadConditions = u"条件输入不正确。"_s;

// "hh:nn:ss" as far as the colons go.
bool IsTimeText(const QString &time)
{
    // The size test comes first so that indexes 2 and 5 exist. "8:30:00" fails because its first
    // colon is at index 1.
    return time.size() >= 6 && time[2] == u':' && time[5] == u':';
}

} // namespace

QString BoundaryName(int boundary)
{
    static const QStringList names{u"上午上班"_s, u"上午下班"_s, u"下午上班"_s,
                                   u"下午下班"_s, u"晚上上班"_s, u"晚上下班"_s};
    // The index is not checked: `boundary` must lie from 0 to kBoundaryCount - 1, and the names
    // must keep the order of AttendanceBoundary.
    return names[boundary];
}

WorkingDays AttendanceWorkingDays(const AttendanceConditions &conditions)
{
    if (conditions.from.isEmpty())
        return {.refusal = u"请输入起始日期。"_s};
    if (conditions.to.isEmpty())
        return {.refusal = u"请输入终止日期。"_s};
    if (conditions.daysOff.isEmpty())
        return {.refusal = u"请输入休假天数。"_s};
    for (int boundary = 0; boundary < kBoundaryCount; ++boundary)
        if (conditions.signIns[boundary] && conditions.times[boundary].isEmpty())
            return {.refusal = u"请输入"_s + BoundaryName(boundary) + u"时间。"_s};
    const std::optional<QDate> from = ReportDate(conditions.from);
    const std::optional<QDate> to = ReportDate(conditions.to);
    bool whole = false;
    const int daysOff = conditions.daysOff.toInt(&whole);
    if (!from || !to || !whole)
        return {.refusal = kBadConditions};
    // Days off outside the period would leave no working day and negative counts.
    const qint64 periodDays = from->daysTo(*to) + 1;
    // Both ends count, so the 1st to the 10th is 10 days: 9 days off leave 1, 10 are refused. A
    // reversed period gives 0 or less and is refused for whatever number was entered.
    if (daysOff < 0 || daysOff >= periodDays)
        return {.refusal = kBadConditions};
    // A time may stay empty where no sign-in is required, but once filled it must have the right
    // form even there.
    for (int boundary = 0; boundary < kBoundaryCount; ++boundary) {
        const QString &time = conditions.times[boundary];
        if (!time.isEmpty() && !IsTimeText(time))
            return {.refusal = BoundaryName(boundary) + u"时间输入不正确。"_s};
    }
    return {.days = int(periodDays - daysOff)};
}

} // namespace kalvo::client
