/*
 * Reads the open month through RemoteData and turns it, the business date and the server's reply
 * into values and messages, keeping no state of its own. OpenMonthStart supplies the optional date
 * that DatesOf and RefusalBeforeClosing take, so it has to be read first. ReadMonthEndReply then
 * decides from the reply whether the closing took place.
 */
#include "client/documents/month_end.h"

#include "client/core/remote_data.h"
#include "client/core/sql_text.h"
#include "common/replies.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

QString MonthSql(const QString &name)
{
    return u"select * from monthtable where yf="_s + SqlText(name);
}

std::optional<QString> OpenMonthStart(RemoteData &data)
{
    const db::RowSet month = data.open(DataSetProvider1, MonthSql(kOpenMonth));
    if (month.isEmpty())
        return std::nullopt;
    return month.first().text(u"qsdate");
}

bool MonthNameUsed(RemoteData &data, const QString &name)
{
    return !data.open(DataSetProvider1, MonthSql(name)).isEmpty();
}

MonthEndDates DatesOf(const std::optional<QString> &openMonthStart, const QString &workDate)
{
    if (!openMonthStart)
        return {};
    return {*openMonthStart, workDate};
}

QString ProposedMonthName(const QString &workDate)
{
    // A date written yyyy-MM-dd gives yyyy-MM; a text shorter than seven characters comes back
    // whole.
    return workDate.left(7);
}

QString RefusalBeforeClosing(const QString &name, const std::optional<QString> &openMonthStart, const QString &workDate)
{
    if (name.isEmpty())
        return kNoMonthName;
    if (!openMonthStart)
        return kOpeningPhase;
    // Text order matches date order only while both are zero-padded and year first; equal dates
    // pass.
    if (*openMonthStart > workDate)
        return kBeforeMonthStart;
    return {};
}

MonthEndOutcome ReadMonthEndReply(const QString &reply)
{
    if (reply == kMonthEndDone)
        return {reply, true};
    if (reply.isEmpty() || reply::IsFailure(reply))
        return {reply::kFailed, false};
    return {reply, false};
}

QString MonthEndDoneText(const QString &newWorkDate)
{
    return kMonthEndDone + u"业务日期已改为"_s + newWorkDate + u"。"_s;
}

} // namespace kalvo::client
