/*
 * Checks how numbers are written to and read from text, and how a reply text is judged as success
 * or failure. Writing keeps fifteen significant digits, and reading returns an empty optional for
 * text that is not a finite number.
 */
#include "common/replies.h"
#include "common/wire_number.h"

#include <gtest/gtest.h>

namespace wire_number_test {

using namespace kalvo;

TEST(WireNumber, ShortestFormWithFifteenDigits)
{
    EXPECT_EQ(FormatWireNumber(2.5), "2.5");
    EXPECT_EQ(FormatWireNumber(42), "42");
    EXPECT_EQ(FormatWireNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatWireNumber(-0.0), "0");
    EXPECT_EQ(FormatWireNumber(50.0), "50");
    EXPECT_EQ(FormatWireNumber(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatWireNumber(-17.25), "-17.25");
}

TEST(WireNumber, ToleratesSignsBlanksAndExponents)
{
    EXPECT_EQ(ParseWireNumber(u" 12.5 "), 12.5);
    EXPECT_EQ(ParseWireNumber(u"+3"), 3.0);
    EXPECT_EQ(ParseWireNumber(u"-1e3"), -1000.0);
    EXPECT_EQ(ParseWireNumber(u"2.5E-1"), 0.25);
    // The comma is not a decimal point here, and nan and inf are refused although they name
    // floating-point values.
    for (const char16_t *bad : {u"", u"abc", u"1,5", u"1.2.3", u"nan", u"inf"})
        EXPECT_FALSE(ParseWireNumber(bad)) << QString::fromUtf16(bad).toStdString();
    // Each value has at most fifteen digits, so writing loses nothing.
    for (double v : {0.1, 123456.789, -1e-7, 9.87654321012345e20})
        EXPECT_DOUBLE_EQ(*ParseWireNumber(FormatWireNumber(v)), v);
}

// A failure message is recognised by its closing 。: the same words without it are not a failure.
TEST(Replies, SuccessAndFailure)
{
    EXPECT_TRUE(reply::IsSuccess("true"));
    EXPECT_TRUE(reply::IsSuccess("42"));
    EXPECT_FALSE(reply::IsSuccess("0"));
    EXPECT_FALSE(reply::IsSuccess("此数据已被删除。"));
    EXPECT_TRUE(reply::IsFailure("false"));
    EXPECT_TRUE(reply::IsFailure("操作失败。"));
    EXPECT_FALSE(reply::IsFailure("操作失败"));
}

} // namespace wire_number_test
