/*
 * Turns typed text into a normalised date or a fault in three steps: trim, split by pattern, and
 * ask QDate whether the day exists. ReadParts() judges the form only, so a month of 13 passes
 * there and fails later as NoSuchDay. DateFaultMessage() needs the same monthDay as the reading
 * had, because the flag picks the format it names.
 */
#include "platform/widgets/typed_date.h"

#include <QDate>
#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::widgets {
namespace {

constexpr int kLeapYear = 2000; // a month and day alone is checked in a leap year: 02-29 exists

struct DateParts {
    std::optional<int> year; // none for a month and day alone
    int month = 0;
    int day = 0;
};

std::optional<DateParts> ReadParts(const QString &typed, bool monthDay)
{
    static const QRegularExpression joined(u"^(\\d{4})?(\\d{2})(\\d{2})$"_s);
    static const QRegularExpression separated(u"^(?:(\\d{4})[-./])?(\\d{1,2})[-./](\\d{1,2})$"_s);
    for (const QRegularExpression *form : {&joined, &separated}) {
        const QRegularExpressionMatch match = form->match(typed);
        // Without monthDay a match that lacks the year is passed over, so "0215" ends as a Form
        // fault; with it, the same text gives month 2, day 15 and no year.
        if (!match.hasMatch() || (!monthDay && !match.hasCaptured(1)))
            continue;
        DateParts parts{std::nullopt, match.captured(2).toInt(), match.captured(3).toInt()};
        if (match.hasCaptured(1))
            parts.year = match.captured(1).toInt();
        return parts;
    }
    return std::nullopt;
}

} // namespace

TypedDate ReadTypedDate(const QString &typed, bool monthDay)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const std::optional<DateParts> parts = ReadParts(text, monthDay);
    if (!parts)
        return {text, DateFault::Form};
    // Both parts are padded to two digits: "2026-2-15" gives "02-15" here and "2026-02-15" once
    // the year is put in front.
    QString shown = u"%1-%2"_s.arg(parts->month, 2, 10, QChar(u'0')).arg(parts->day, 2, 10, QChar(u'0'));
    if (parts->year)
        shown.prepend(u"%1-"_s.arg(*parts->year, 4, 10, QChar(u'0')));
    const bool exists = QDate(parts->year.value_or(kLeapYear), parts->month, parts->day).isValid();
    return {shown, exists ? DateFault::None : DateFault::NoSuchDay};
}

QString DateFaultMessage(const TypedDate &date, bool monthDay)
{
    switch (date.fault) {
    case DateFault::None: return {};
    case DateFault::Form:
        return monthDay ? u"生日的格式应为'xxxx-xx-xx'或'xx-xx',例如：'2000-01-01'或'01-01'。"_s
                        : u"日期的格式应为'xxxx-xx-xx',例如：'2001-01-01'。"_s;
    case DateFault::NoSuchDay: return u"没有'%1'这一天，请输入一个存在的日期。"_s.arg(date.text);
    }
    return {};
}

} // namespace kalvo::widgets
