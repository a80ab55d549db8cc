/*
 * Checks dates and months given as text, by their written form and by the calendar.
 */
#include "common/business_date.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kalvo {

bool IsBusinessDate(const QString &text)
{
    // The length test holds the text to the full ten characters; the parse then refuses days such
    // as 2023-02-30.
    return text.size() == 10 && QDate::fromString(text, u"yyyy-MM-dd"_s).isValid();
}

bool IsCalendarMonth(const QString &year, const QString &month)
{
    static const QRegularExpression yearDigits(u"^[0-9]{4}$"_s), monthDigits(u"^[0-9]{1,2}$"_s);
    // Text that is no number becomes 0, which the range test refuses, as it does "00".
    const int number = month.toInt();
    return yearDigits.match(year).hasMatch() && monthDigits.match(month).hasMatch() && number >= 1 && number <= 12;
}

} // namespace kalvo
