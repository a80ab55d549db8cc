// The save's rules of a lens's powers, which only the record editor checks.

#include "client/masterdata/record_rules.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace record_rules_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Runs pairs of powers through LensPowerRefusal, where an empty text means accepted. Sign, format
// and quarter step are each tried on both powers.
TEST(RecordRules, LensPowersAreUnsignedTwoDecimalQuarters)
{
    const struct {
        QString qgd;
        QString sgd;
        // The cases tell the checks apart: 1.3 fails on its single decimal, 1.30 has the format
        // but is no quarter, and 1.x5 has the length and point of a power but is no number.
        QString refusal;
    } cases[] = {
        {u"1.25"_s, u"0.50"_s, QString()},
        {u"0.00"_s, u"10.75"_s, QString()},
        {u"+1.25"_s, u"0.50"_s, u"屈光度前不能加正负号。"_s},
        {u"1.25"_s, u"-0.50"_s, u"散光度前不能加正负号。"_s},
        {u"1.3"_s, u"0.50"_s, u"屈光度的格式不对，应为'0.00'"_s},
        {QString(), u"0.50"_s, u"屈光度的格式不对，应为'0.00'"_s},
        {u"1.25"_s, u"0.5"_s, u"散光度的格式不对，应为'0.00'"_s},
        {u"1.30"_s, u"0.50"_s, u"屈光度的度数不对，应为'0.25'的倍数"_s},
        {u"1.25"_s, u"0.60"_s, u"散光度的度数不对，应为'0.25'的倍数"_s},
        {u"1.x5"_s, u"0.50"_s, u"屈光度或散光度输入不正确。"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LensPowerRefusal(c.qgd, c.sgd), c.refusal) << c.qgd.toStdString() << " " << c.sgd.toStdString();
}

} // namespace record_rules_test
