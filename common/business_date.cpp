#include "common/business_date.h"

#include <QDate>
#include <QRegularExpression>

namespace kalvo {

bool IsBusinessDate(const QString &text)
{
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

bool IsCalendarMonth(const QString &year, const QString &month)
{
    static const QRegularExpression yearDigits(QStringLiteral("^[0-9]{4}$")), monthDigits(QStringLiteral("^[0-9]{1,2}$"));
    const int number = month.toInt();
    return yearDigits.match(year).hasMatch() && monthDigits.match(month).hasMatch() && number >= 1 && number <= 12;
}

} // namespace kalvo
