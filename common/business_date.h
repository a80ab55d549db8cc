#pragma once
// The business date as it travels and is stored: "yyyy-mm-dd", a real day of
// the calendar.

#include <QString>

namespace kalvo {

bool IsBusinessDate(const QString &text);

inline const QString kBadDate = QStringLiteral("日期格式不正确。");

} // namespace kalvo
