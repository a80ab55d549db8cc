/*
 * Checks how doubles become decimal text, how digits are cut off and how amounts are rounded. In
 * all three the value counts as its fifteen significant digits read, not as its exact binary
 * value, so 0.1 + 0.2 behaves as 0.3. Cutting moves toward zero, while money rounds halves away
 * from zero. Each test runs a table of inputs through one function and compares the results
 * exactly.
 */
#include "common/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace decimal_text_test {

using namespace kalvo;

// Fifteen digits hide the binary tail: 0.1 + 0.2 is stored as 0.30000000000000004 and reads 0.3.
// No exponent appears even for 1e20, and negative zero loses its sign.
TEST(DecimalText, FifteenDigitsWrittenOut)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {42, "42"},
        {100.1, "100.1"},
        {0.00001, "0.00001"},
        {-12.05, "-12.05"},
        {1234567890, "1234567890"},
        {1e20, "100000000000000000000"},
        {1.24 / 1.55, "0.8"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456.789012345678, "123456.789012346"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlainDecimalText(c.value), c.text) << c.text;
}

// Cutting the raw binary value of 1.24 / 1.55 to three places would give 0.799; reading it at
// fifteen digits first gives 0.8.
TEST(DecimalText, CutDropsDigitsTowardZero)
{
    const struct {
        double value;
        int decimals;
        double cut;
    } cases[] = {
        {1.24 / 1.55, 3, 0.8}, // 0.79999999999999993 reads as 0.8
        {2.999, 2, 2.99},       {-2.999, 2, -2.99}, {-0.001, 2, 0},  {17.0 / 117.0 * 117, 4, 17},
        {12.34567, 4, 12.3456}, {2.5, 0, 2},        {0.00001, 4, 0}, {7, 3, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CutToDecimals(c.value, c.decimals), c.cut) << c.value << " to " << c.decimals;
    // Negative zero compares equal to zero, so the table row for -0.001 cannot see a leftover
    // sign; this line does.
    EXPECT_TRUE(std::signbit(CutToDecimals(-0.001, 2)) == false);
    // The text form drops digits after the point without rounding, and leaves a text that has no
    // point as it is.
    EXPECT_EQ(CutDecimalText("3.14159", 3), "3.141");
    EXPECT_EQ(CutDecimalText("42", 2), "42");
}

// Ties are decided on the decimal reading: 1.005 lies just below the tie in binary and still gives
// 1.01. Trailing zeros go, so 199.995 gives 200 rather than 200.00, and a result of zero carries
// no minus sign.
TEST(DecimalText, MoneyRoundsHalfAwayFromZero)
{
    const struct {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        {196.375, 2, "196.38"},
        {-196.375, 2, "-196.38"},
        {196.374, 2, "196.37"},
        {0.005, 2, "0.01"}, // 0.005000000000000000104 in binary, 0.005 as read
        {-0.005, 2, "-0.01"},
        {0.004, 2, "0"},
        {-0.004, 2, "0"},
        {1.005, 2, "1.01"}, // 1.00499999999999989 in binary
        {199.995, 2, "200"},
        {-999.995, 2, "-1000"},
        {0.1 + 0.2, 2, "0.3"},
        {100, 2, "100"},
        {12.5, 2, "12.5"},
        {0, 2, "0"},
        {123456789012.345, 2, "123456789012.35"},
        {1e15, 2, "1000000000000000"},
        {-98765432109.875, 2, "-98765432109.88"},
        {196.375, 0, "196"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.49, 0, "0"},
        {196.375, 4, "196.375"},
        {1.23456, 4, "1.2346"},
        {-0.00005, 4, "-0.0001"},
        {0.00004, 4, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MoneyText(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    EXPECT_EQ(MoneyText(196.375), "196.38") << "two decimals unless told";
}

} // namespace decimal_text_test
