#pragma once
// The dates of a report's conditions where the report counts days with them.

#include <QDate>
#include <QString>
#include <optional>

namespace kalvo::client {

// `text` as a date ("yyyy-mm-dd", a one-digit month or day allowed); none
// when it is no day of the calendar.
std::optional<QDate> ReportDate(const QString &text);

// `date` as the reports write it: "yyyy-mm-dd".
QString ReportDateText(const QDate &date);

} // namespace kalvo::client
