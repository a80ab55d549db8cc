#include "common/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kalvo;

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
    EXPECT_TRUE(std::signbit(CutToDecimals(-0.001, 2)) == false);
    EXPECT_EQ(CutDecimalText("3.14159", 3), "3.141");
    EXPECT_EQ(CutDecimalText("42", 2), "42");
}
