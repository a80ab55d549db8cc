// Amounts in capitals: places, zeros, 万 and 亿 groups, cents read from the
// plain decimal text, signs and texts that are no number.

#include "client/documents/amount_capitals.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace amount_capitals_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(AmountCapitals, WritesEveryPlaceAndZero)
{
    const struct {
        QString amount;
        QString capitals;
    } cases[] = {
        {u"10"_s, u"壹拾元整"_s},
        {u"105"_s, u"壹佰零伍元整"_s},
        {u"10000"_s, u"壹万元整"_s},
        {u"10010"_s, u"壹万零壹拾元整"_s},
        {u"100000"_s, u"壹拾万元整"_s},
        {u"100000000"_s, u"壹亿元整"_s},
        {u"100000001"_s, u"壹亿零壹元整"_s},
        {u"1234567890"_s, u"壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元整"_s},
        {u"1000000000000"_s, u"壹万亿元整"_s},
        {u"12.05"_s, u"壹拾贰元零伍分"_s},
        {u"20.3"_s, u"贰拾元叁角"_s},
        {u"0.5"_s, u"伍角"_s},
        {u"100.1"_s, u"壹佰元壹角"_s},
        {u"8.2"_s, u"捌元贰角"_s},
        {u"19.99"_s, u"壹拾玖元玖角玖分"_s},
        {u"19.999"_s, u"壹拾玖元玖角玖分"_s},
        {u"0.00001"_s, u"零元整"_s},
        {u"1e-5"_s, u"零元整"_s},
        {u"0"_s, u"零元整"_s},
        {u""_s, u"零元整"_s},
        {u"abc"_s, u"零元整"_s},
        {u"-12.05"_s, u"负壹拾贰元零伍分"_s},
        {u"-0.001"_s, u"零元整"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountToCapitals(c.amount), c.capitals) << c.amount.toStdString();
}

TEST(AmountCapitals, DigitsAndPlaces)
{
    // DigitToCapital takes a character and returns an empty string for one that is no digit.
    // PlaceToCapital counts places from the right, starting at 0 for the units, which have no
    // word. Its words repeat within each group of four: 7 is the 仟 of the 万 group and 9 the 拾 of
    // the 亿 group.
    EXPECT_EQ(DigitToCapital(u'0'), u"零"_s);
    EXPECT_EQ(DigitToCapital(u'9'), u"玖"_s);
    EXPECT_EQ(DigitToCapital(u'x'), QString());
    EXPECT_EQ(PlaceToCapital(0), QString());
    EXPECT_EQ(PlaceToCapital(7), u"仟"_s);
    EXPECT_EQ(PlaceToCapital(9), u"拾"_s);
}

} // namespace amount_capitals_test
