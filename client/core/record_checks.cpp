#include "client/core/record_checks.h"

#include "client/core/remote_data.h"
#include "client/core/sql_text.h"
#include "common/auto_numbers.h"
#include "common/business_date.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// A birthday without its year is checked against a leap year, so "02-29" passes.
const QString kLeapYear = u"2000-"_s;

bool IsBirthday(const QString &text)
{
    return IsBusinessDate(text) || (text.size() == 5 && IsBusinessDate(kLeapYear + text));
}

} // namespace

QString DateRefusal(const QString &text, bool birthday)
{
    if (text.isEmpty())
        return {};
    if (birthday) {
        return IsBirthday(text) ? QString() : u"生日的格式应为'xxxx-xx-xx'或'xx-xx',例如：'2000-01-01'或'01-01'。"_s;
    }
    return IsBusinessDate(text) ? QString() : u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s;
}

QString PreviewNumber(const QString &prefix, qint64 counter)
{
    return AutoNumberText(prefix, counter + 1);
}

QString PreviewUntakenNumber(RemoteData &server, const QString &table, const QString &prefix, qint64 counter)
{
    return FirstUntakenNumber([&] { return AutoNumberText(prefix, ++counter); },
                              [&](const QString &number) {
                                  return !server
                                              .open(DataSetProvider1, u"select number from "_s + table +
                                                                          u" where number="_s + SqlText(number))
                                              .isEmpty();
                              });
}

} // namespace kalvo::client
