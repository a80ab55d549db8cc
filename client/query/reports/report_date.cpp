/*
 * Converts report dates between text and QDate: "2024-3-5" with spaces around it is read, and
 * written back as "2024-03-05".
 */
#include "client/query/reports/report_date.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

std::optional<QDate> ReportDate(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), u"yyyy-M-d"_s);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString ReportDateText(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

} // namespace kalvo::client
