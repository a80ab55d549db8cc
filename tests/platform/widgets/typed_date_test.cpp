// Dates as a clerk types them: the forms that read as a date, the days that
// do not exist, and the messages that name each fault.

#include "platform/widgets/typed_date.h"
#include "tests/support/qstring_printer.h"

#include <QList>

#include <gtest/gtest.h>

namespace typed_date_test {

using namespace kalvo::widgets;
using namespace Qt::StringLiterals;

struct Case {
    QString typed;
    bool monthDay;
    QString text;
    DateFault fault;
};

TEST(TypedDate, DigitsWithOrWithoutSeparatorsReadAsADay)
{
    const QList<Case> cases = {
        {u"20260215"_s, false, u"2026-02-15"_s, DateFault::None},
        {u"2026-2-15"_s, false, u"2026-02-15"_s, DateFault::None},
        {u"2026.02.15"_s, false, u"2026-02-15"_s, DateFault::None},
        {u" 2026/2/5 "_s, false, u"2026-02-05"_s, DateFault::None},
        {u"2024-02-29"_s, false, u"2024-02-29"_s, DateFault::None},
        {u""_s, false, u""_s, DateFault::None},
        // Well-formed, but no such day.
        {u"2026-02-30"_s, false, u"2026-02-30"_s, DateFault::NoSuchDay},
        {u"20260229"_s, false, u"2026-02-29"_s, DateFault::NoSuchDay},
        {u"2026-13-01"_s, false, u"2026-13-01"_s, DateFault::NoSuchDay},
        {u"2026-4-31"_s, false, u"2026-04-31"_s, DateFault::NoSuchDay},
        // Not a date at all.
        {u"2026215"_s, false, u"2026215"_s, DateFault::Form},
        {u"26-02-15"_s, false, u"26-02-15"_s, DateFault::Form},
        {u"2026-02-15x"_s, false, u"2026-02-15x"_s, DateFault::Form},
        {u"02-15"_s, false, u"02-15"_s, DateFault::Form},
        // A yearly date may be a month and day alone; 02-29 exists in some year.
        {u"0215"_s, true, u"02-15"_s, DateFault::None},
        {u"2-29"_s, true, u"02-29"_s, DateFault::None},
        {u"19900215"_s, true, u"1990-02-15"_s, DateFault::None},
        {u"02-30"_s, true, u"02-30"_s, DateFault::NoSuchDay},
    };
    for (const Case &c : cases) {
        const TypedDate read = ReadTypedDate(c.typed, c.monthDay);
        EXPECT_EQ(read.text, c.text) << c.typed.toStdString();
        EXPECT_EQ(read.fault, c.fault) << c.typed.toStdString();
    }
}

TEST(TypedDate, AMissingDayIsNamedAndAWrongFormKeepsItsMessage)
{
    EXPECT_EQ(DateFaultMessage(ReadTypedDate(u"2026-02-30"_s)), u"没有'2026-02-30'这一天，请输入一个存在的日期。"_s);
    EXPECT_EQ(DateFaultMessage(ReadTypedDate(u"2026-0x-01"_s)), u"日期的格式应为'xxxx-xx-xx',例如：'2001-01-01'。"_s);
    EXPECT_EQ(DateFaultMessage(ReadTypedDate(u"1-2-3-4"_s, true), true),
              u"生日的格式应为'xxxx-xx-xx'或'xx-xx',例如：'2000-01-01'或'01-01'。"_s);
    EXPECT_TRUE(DateFaultMessage(ReadTypedDate(u"20260215"_s)).isEmpty());
}

} // namespace typed_date_test
