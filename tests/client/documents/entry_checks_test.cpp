// The save's checks of header dates and line discounts, and number previews.

#include "client/documents/entry_checks.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace entry_checks_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The refusal texts are compared character for character, punctuation included, so rewording a
// message in the checks means changing it here as well.
const QString kBadDate = u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s;
const QString kBadBirthday = u"生日的格式应为'xxxx-xx-xx'或'xx-xx',例如：'2000-01-01'或'01-01'。"_s;
const QString kNoDiscountRight = u"对不起，您没有销售打折的权限。"_s;

// An empty text passes for both fields. A full date must be zero-padded and exist in the calendar:
// 2024-02-29 passes, 2023-02-29 does not. " 2024-1-01" is ten characters long like a good date, so
// a check of the length alone would let it through. A birthday may also leave out the year, and
// 02-29 then passes because no year rules it out.
TEST(EntryChecks, DatesMustBeRealDays)
{
    const struct {
        QString field;
        QString text;
        QString refusal;
    } cases[] = {
        {u"rq"_s, QString(), QString()},         {u"rq"_s, u"2024-02-29"_s, QString()},
        {u"rq"_s, u"2024-13-45"_s, kBadDate},    {u"rq"_s, u"2023-02-29"_s, kBadDate},
        {u"rq"_s, u"2024-02-30"_s, kBadDate},    {u"rq"_s, u"2024/01/01"_s, kBadDate},
        {u"rq"_s, u"2024-1-1"_s, kBadDate},      {u"rq"_s, u" 2024-1-01"_s, kBadDate},
        {u"rq"_s, u"01-01"_s, kBadDate},         {u"khsr"_s, QString(), QString()},
        {u"khsr"_s, u"1990-06-15"_s, QString()}, {u"khsr"_s, u"01-01"_s, QString()},
        {u"khsr"_s, u"02-29"_s, QString()},      {u"khsr"_s, u"02-30"_s, kBadBirthday},
        {u"khsr"_s, u"13-01"_s, kBadBirthday},   {u"khsr"_s, u"1990-13-15"_s, kBadBirthday},
        {u"khsr"_s, u"1-1"_s, kBadBirthday},     {u"khsr"_s, u"01/01"_s, kBadBirthday},
    };
    // The check sees the field's name only as a flag: khsr takes the birthday rules, another field
    // the date rules.
    for (const auto &c : cases)
        EXPECT_EQ(DateRefusal(c.text, c.field == u"khsr"), c.refusal)
            << c.field.toStdString() << " " << c.text.toStdString();
}

// Without the right, a discount must equal 1 as a number, so "1.0" passes while an empty or
// unreadable text is refused. With the right, an empty text passes, and a lowest rate that is no
// number sets no limit. The comparison is numeric, so 0.5 meets "0.50", but the message quotes the
// lowest rate as it was written.
TEST(EntryChecks, DiscountNeedsTheRightAndItsLowestRate)
{
    const struct {
        QString zk;
        DiscountRight right;
        QString refusal;
    } cases[] = {
        {u"1"_s, {}, QString()},
        {u"1.0"_s, {}, QString()},
        {u"0.9"_s, {}, kNoDiscountRight},
        {QString(), {}, kNoDiscountRight},
        {u"abc"_s, {}, kNoDiscountRight},
        {u"0.7"_s, {true, u"0.8"_s}, u"对不起，您所能打的最低折扣是：0.8。"_s},
        {u"0.8"_s, {true, u"0.8"_s}, QString()},
        {u"1.2"_s, {true, u"0.8"_s}, QString()},
        {QString(), {true, u"0.8"_s}, QString()},
        {u"0"_s, {true, u"abc"_s}, QString()},
        {u"0"_s, {true, QString()}, QString()},
        {u"0.5"_s, {true, u"0.50"_s}, QString()},
        {u"0.49"_s, {true, u"0.50"_s}, u"对不起，您所能打的最低折扣是：0.50。"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DiscountRefusal(c.zk, c.right), c.refusal)
            << c.zk.toStdString() << " held " << c.right.held << " lowest " << c.right.lowest.toStdString();
    }
}

// The preview shows the counter plus one, padded to six digits: 41 gives 000042. Padding is a
// minimum width, so 999999 grows to seven digits instead of being cut, and a prefix does not use
// up any of the six.
TEST(EntryChecks, PreviewPadsTheCounterNotThePrefix)
{
    EXPECT_EQ(PreviewNumber(QString(), 0), u"000001"_s);
    EXPECT_EQ(PreviewNumber(QString(), 41), u"000042"_s);
    EXPECT_EQ(PreviewNumber(u"XS"_s, 5), u"XS000006"_s);
    EXPECT_EQ(PreviewNumber(QString(), 999999), u"1000000"_s);
    EXPECT_EQ(PreviewNumber(u"KH"_s, 1234567), u"KH1234568"_s);
}

} // namespace entry_checks_test
