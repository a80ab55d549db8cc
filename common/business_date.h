#pragma once
// The business date as it travels and is stored: "yyyy-mm-dd", a real day of
// the calendar; and the months that methods take as year and month.

#include <QString>

namespace kalvo {

bool IsBusinessDate(const QString &text);

// A month of the calendar: the year four digits, the month 1 to 12 ("3" or "03").
bool IsCalendarMonth(const QString &year, const QString &month);

inline const QString kBadDate = QStringLiteral("日期格式不正确。");

} // namespace kalvo
