/*
 * Builds condition lines as text, with Chinese field names and bracketed operators, from the
 * business date; nothing is queried here.
 */
#include "client/shell/partner_reminders.h"

#include <QDate>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

QString Quoted(const QString &text)
{
    return u"'"_s + text + u"'"_s;
}

} // namespace

QString BirthdayCondition(const QString &workDate, int daysAhead)
{
    // The days are added to the full date, so month and year ends carry over: "2006-12-30" with 3
    // days gives "01-02".
    const QString monthDay = QDate::fromString(workDate, u"yyyy-MM-dd"_s).addDays(daysAhead).toString(u"MM-dd"_s);
    return u"生日 [包含] "_s + Quoted(u"-"_s + monthDay) + u" [或者] 生日 [等于] "_s + Quoted(monthDay);
}

QString ReexaminationCondition(const QString &workDate)
{
    return u"是否复查 [等于] '是' [并且] 复查日期 [等于] "_s + Quoted(workDate);
}

QString ReminderDateCondition(const QString &workDate, const QString &classNode)
{
    return u"提醒日期 [等于] "_s + Quoted(workDate) + u" [并且] 类别 [包含] "_s + Quoted(u"/"_s + classNode);
}

QString OverdueCondition(const QString &workDate)
{
    // An empty term sorts before every date and would pass the second test, so the first one
    // excludes it.
    return u"(应收期限 [大于] '' [并且] 应收期限 [小于等于] "_s + Quoted(workDate) +
           u") [或者] (应付期限 [大于] '' [并且] 应付期限 [小于等于] "_s + Quoted(workDate) + u")"_s;
}

QString OverLimitCondition()
{
    return u"(应收上限 [大于] 0 [并且] 应收款 [大于] 应收上限) [或者] (应付上限 [大于] 0 [并且] 应付款 [大于] 应付上限)"_s;
}

} // namespace kalvo::client
