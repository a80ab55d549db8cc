// The counts of logged-in connections: a connection that logs in again moves
// its count, a refused login leaves it where it was, and the super user is
// bound only as an operator.

#include "platform/remote/login_counts.h"
#include "tests/platform/remote/remote_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kalvo::remote {
namespace login_counts_test {

const ConnectionLimits kLimits{.maxConnections = 4, .maxPerOperator = 2, .maxPerAddress = 3, .superUserReserve = 1};
const LoginIdentity kClerk{u"set/2"_s, false};
const LoginIdentity kCashier{u"set/3"_s, false};
const LoginIdentity kSuperUser{u"set/1"_s, true};
const QString kOperatorFull = u"该操作员的连接数已达上限（2个）。"_s;
const QString kAddressFull = u"该地址的连接数已达上限（3个）。"_s;
const QString kServerFull = u"服务器连接数已满，请稍后再试。"_s;

TEST(LoginCountsTest, ALoginAgainMovesTheCountAndARefusedOneKeepsIt)
{
    LoginCounts counts;
    std::optional<LoginCounts::Entry> first, second, third;
    const QHostAddress here = test::LoopbackAddress(1);
    EXPECT_EQ(counts.admit(first, here, kClerk, kLimits), QString());
    EXPECT_EQ(counts.admit(second, here, kClerk, kLimits), QString());
    EXPECT_EQ(counts.admit(third, here, kClerk, kLimits), kOperatorFull);
    EXPECT_FALSE(third);

    // The first connection logs in as the cashier: the clerk has room again.
    EXPECT_EQ(counts.admit(first, here, kCashier, kLimits), QString());
    EXPECT_EQ(counts.admit(third, here, kClerk, kLimits), QString());
    // The address is full: the first stays counted as the cashier.
    std::optional<LoginCounts::Entry> fourth;
    EXPECT_EQ(counts.admit(fourth, here, kCashier, kLimits), kAddressFull);
    EXPECT_EQ(counts.admit(first, here, kClerk, kLimits), kOperatorFull);
    EXPECT_EQ(first->operatorKey, kCashier.operatorKey);

    counts.release(third);
    EXPECT_FALSE(third);
    EXPECT_EQ(counts.admit(fourth, here, kClerk, kLimits), QString());
}

TEST(LoginCountsTest, TheSuperUserTakesTheReservedSlotsFromAnyAddress)
{
    LoginCounts counts;
    std::vector<std::optional<LoginCounts::Entry>> held(6);
    const QHostAddress crowded = test::LoopbackAddress(1);
    EXPECT_EQ(counts.admit(held[0], crowded, kClerk, kLimits), QString());
    EXPECT_EQ(counts.admit(held[1], crowded, kCashier, kLimits), QString());
    EXPECT_EQ(counts.admit(held[2], crowded, kCashier, kLimits), QString()); // the address is at its bound
    EXPECT_EQ(counts.admit(held[3], test::LoopbackAddress(3), kClerk, kLimits), kServerFull);
    EXPECT_EQ(counts.admit(held[3], crowded, kSuperUser, kLimits), QString());
    EXPECT_EQ(counts.admit(held[4], crowded, kSuperUser, kLimits), QString());
    EXPECT_EQ(counts.admit(held[5], crowded, kSuperUser, kLimits), kOperatorFull);
}

TEST(LoginCountsTest, TheLoggedInBoundHoldsTheSuperUsersLoginsToo)
{
    const ConnectionLimits limits{.maxPerOperator = 3, .maxPerAddress = 3, .maxLoggedIn = 3, .superUserReserve = 1};
    LoginCounts counts;
    std::vector<std::optional<LoginCounts::Entry>> held(5);
    const QHostAddress here = test::LoopbackAddress(1);
    EXPECT_EQ(counts.admit(held[0], here, kClerk, limits), QString());
    EXPECT_EQ(counts.admit(held[1], here, kCashier, limits), QString());
    EXPECT_EQ(counts.admit(held[2], here, kClerk, limits), kServerFull);
    EXPECT_EQ(counts.admit(held[2], here, kSuperUser, limits), QString());
    EXPECT_EQ(counts.admit(held[3], here, kSuperUser, limits), kServerFull);
    counts.release(held[0]);
    EXPECT_EQ(counts.admit(held[3], here, kSuperUser, limits), QString());
}

} // namespace login_counts_test
} // namespace kalvo::remote
