// Totals below the grids and the change of a retail bill.

#include "client/documents/line_totals.h"
#include "client/documents/money_fields.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace line_totals_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

using enum LineRole;

TEST(LineTotals, OnlyLinesWithGoodsOrSubjectCount)
{
    // The third line has both flags false, so its 5, 50 and 10 stay out of the sums although its
    // cells are still filled. The last line counts but adds nothing, since an empty quantity and
    // the text x are both taken as 0. That leaves 2 + 3 = 5 and 20.1 + 0.2 = 20.3.
    const QList<Line> lines{
        {{{Quantity, u"2"_s}, {Money, u"20.1"_s}, {Debit, u"100"_s}}, true, false, {}},
        {{{Quantity, u"3"_s}, {Money, u"0.2"_s}, {Credit, u"90"_s}}, true, false, {}},
        {{{Quantity, u"5"_s}, {Money, u"50"_s}, {Credit, u"10"_s}}, false, false, {}}, // goods removed
        {{{Quantity, {}}, {Money, u"x"_s}}, true, false, {}},
    };
    const LineTotals totals = SumLines(lines);
    EXPECT_EQ(TotalText(totals.quantity), u"5"_s);
    EXPECT_EQ(TotalText(totals.money), u"20.3"_s);
    EXPECT_EQ(TotalText(totals.debit), u"100"_s);
    EXPECT_EQ(TotalText(totals.credit), u"90"_s);
    // With no lines the total is an empty text and not 0.
    EXPECT_EQ(TotalText(SumLines({}).money), QString());
}

TEST(MoneyFields, ChangeIsNeverNegative)
{
    // A basis holds the money total as text, whether the deal amount is shown, that amount, and
    // the money received. The deal amount counts only when shown and not 0: 100 - 80 = 20,
    // otherwise 100 - 86 = 14. 100 - 86.1 is slightly more than 13.9 in binary, so the text has to
    // be rounded. nullopt means the field is not written, unlike a change of 0.
    const struct {
        const char *what;
        QString entry;
        ChangeBasis basis;
        std::optional<QString> change;
    } cases[] = {
        {"on the money total", u"零售单录入"_s, {u"86"_s, false, 0, 100}, u"14"_s},
        {"never below 0", u"零售单录入"_s, {u"86"_s, false, 0, 50}, u"0"_s},
        {"no total", u"零售单录入"_s, {QString(), false, 0, 30}, u"30"_s},
        {"on the shown deal amount", u"批发单录入"_s, {u"86"_s, true, 80, 100}, u"20"_s},
        {"a deal amount of 0 takes the total", u"批发单录入"_s, {u"86.1"_s, true, 0, 100}, u"13.9"_s},
        {"a hidden deal amount takes the total", u"零售单录入"_s, {u"86"_s, false, 80, 100}, u"14"_s},
        {"other kinds write nothing", u"进货单录入"_s, {u"86"_s, false, 0, 100}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChangeToGive(c.entry, c.basis), c.change) << c.what;
}

} // namespace line_totals_test
