// The member discount of a retail customer by level or by points.

#include "client/documents/member_discount.h"

#include <gtest/gtest.h>

namespace member_discount_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The order of these rows matters to the tests, which cut the list by position: the switch is
// first and the basis second. Between the discount rows sit one that is no threshold, one whose
// threshold is no number and one whose rate is no number.
QList<SettingRow> DiscountRows(const QString &basis)
{
    return {
        {u"自动打折"_s, u"true"_s}, {u"打折依据"_s, basis}, {u"1000"_s, u"0.95"_s}, {u"购买次数积分率"_s, u"0.5"_s},
        {u"3000"_s, u"0.9"_s},      {u"3000"_s, u"0.85"_s}, {u"vip"_s, u"0.7"_s},   {u"5000"_s, u"none"_s},
    };
}

TEST(MemberDiscount, ByLevelTakesTheRowOfTheLevel)
{
    // The level's numeral counts through the discount rows, passing over the points rate of 0.5
    // and the rate none, so the fourth is vip with 0.7. A level without a numeral gives rate 1,
    // which is still a value and not nullopt.
    const struct {
        QString level;
        double rate;
    } cases[] = {
        {u"一级会员"_s, 0.95}, {u"二级会员"_s, 0.9}, {u"三级会员"_s, 0.85},
        {u"四级会员"_s, 0.7},  {u"七级会员"_s, 0.7}, // beyond the rows: the last row
        {u"普通"_s, 1},        {QString(), 1},
    };
    const QList<SettingRow> rows = DiscountRows(u"按会员级别打折"_s);
    for (const auto &c : cases)
        EXPECT_EQ(MemberDiscountRate(rows, c.level, 0), c.rate) << c.level.toStdString();

    // The first five rows hold just two discounts, 0.95 and 0.9, so level three takes the last
    // one.
    const QList<SettingRow> twoRows = rows.first(5);
    EXPECT_EQ(MemberDiscountRate(twoRows, u"三级会员"_s, 0), 0.9);
}

TEST(MemberDiscount, ByPointsTakesTheHighestThresholdReached)
{
    // By points the vip row cannot be compared and is skipped, though it counts by level.
    const struct {
        double points;
        double rate;
    } cases[] = {
        {999, 1},      {1000, 0.95}, {2999.5, 0.95}, {3000, 0.9}, // the first of equal thresholds
        {100000, 0.9},                                            // rows with no number are skipped
    };
    const QList<SettingRow> rows = DiscountRows(u"按积分打折"_s);
    for (const auto &c : cases)
        EXPECT_EQ(MemberDiscountRate(rows, u"一级会员"_s, c.points), c.rate) << c.points;
}

TEST(MemberDiscount, NothingWithoutAutomaticDiscountOrBasis)
{
    // Three ways to get no rate: the switch is false, its row is gone, or the basis row is gone.
    // Each gives nullopt, so a caller can tell this from a rate of 1.
    QList<SettingRow> off = DiscountRows(u"按会员级别打折"_s);
    off[0].value = u"false"_s;
    EXPECT_EQ(MemberDiscountRate(off, u"一级会员"_s, 0), std::nullopt);
    EXPECT_EQ(MemberDiscountRate(DiscountRows(u"x"_s).mid(1), u"一级会员"_s, 5000), std::nullopt);
    QList<SettingRow> noBasis = DiscountRows(u"x"_s);
    noBasis.removeAt(1);
    EXPECT_EQ(MemberDiscountRate(noBasis, u"一级会员"_s, 5000), std::nullopt);
    EXPECT_EQ(MemberDiscountRate({}, u"一级会员"_s, 5000), std::nullopt);
}

} // namespace member_discount_test
