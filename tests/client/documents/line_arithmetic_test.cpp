// Completing a line as it is left: money, the discount of a typed money,
// tax and net amounts, points and the defaults of discount and quantity.

#include "client/documents/line_arithmetic.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace line_arithmetic_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

using enum LineRole;

// Goods that take no member discount and have no points rate; a test sets the rate itself where it
// needs one.
Line GoodsLine(LineCells cells)
{
    return {std::move(cells), true, false, QString()};
}

// The cell just left decides the direction. Leaving quantity or price computes money from
// quantity, price and discount, while leaving money computes the discount back: 24 / (3 × 10) =
// 0.8. With quantity 0 there is nothing to divide by, so the discount is emptied.
TEST(LineArithmetic, MoneyAndDiscount)
{
    // Discounts are cut to three decimals: 2 / 3 gives 0.666, not 0.667. The cut works on the
    // decimal text because 1.24 / 1.55 is 0.8, and a binary quotient a hair below that would be
    // cut to 0.799. An unreadable quantity is emptied, an unreadable discount becomes 1, and money
    // typed without quantity or price keeps its text "12.50".
    const struct {
        const char *what;
        LineCells cells;
        LineRole left;
        LineCells expected;
    } cases[] = {
        {"money from quantity × price × discount",
         {{Quantity, u"3"_s}, {Price, u"10"_s}, {Discount, u"0.9"_s}, {Money, {}}},
         Price,
         {{Quantity, u"3"_s}, {Price, u"10"_s}, {Discount, u"0.9"_s}, {Money, u"27"_s}}},
        {"typed money gives the discount",
         {{Quantity, u"3"_s}, {Price, u"10"_s}, {Discount, u"0.9"_s}, {Money, u"24"_s}},
         Money,
         {{Quantity, u"3"_s}, {Price, u"10"_s}, {Discount, u"0.8"_s}, {Money, u"24"_s}}},
        {"no quantity empties the discount",
         {{Quantity, u"0"_s}, {Price, u"10"_s}, {Discount, u"0.9"_s}, {Money, u"24"_s}},
         Money,
         {{Quantity, u"0"_s}, {Price, u"10"_s}, {Discount, {}}, {Money, u"24"_s}}},
        {"a discount cut from its decimal text",
         {{Quantity, u"1"_s}, {Price, u"1.55"_s}, {Discount, u"1"_s}, {Money, u"1.24"_s}},
         Money,
         {{Quantity, u"1"_s}, {Price, u"1.55"_s}, {Discount, u"0.8"_s}, {Money, u"1.24"_s}}},
        {"a discount cut, not rounded",
         {{Quantity, u"3"_s}, {Price, u"1"_s}, {Discount, u"1"_s}, {Money, u"2"_s}},
         Money,
         {{Quantity, u"3"_s}, {Price, u"1"_s}, {Discount, u"0.666"_s}, {Money, u"2"_s}}},
        {"money 0 is shown empty",
         {{Quantity, u"0"_s}, {Price, u"10"_s}, {Money, u"30"_s}},
         Quantity,
         {{Quantity, u"0"_s}, {Price, u"10"_s}, {Money, {}}}},
        {"texts that are no number",
         {{Quantity, u"x"_s}, {Price, u"10"_s}, {Discount, u"y"_s}, {Money, {}}},
         Price,
         {{Quantity, {}}, {Price, u"10"_s}, {Discount, u"1"_s}, {Money, {}}}},
        {"a subject line keeps its typed money", {{Money, u"12.50"_s}}, Money, {{Money, u"12.50"_s}}},
        {"debit and credit in the number form",
         {{Debit, u" 100.0 "_s}, {Credit, u"abc"_s}},
         Debit,
         {{Debit, u"100"_s}, {Credit, {}}}},
    };
    for (const auto &c : cases) {
        Line line = GoodsLine(c.cells);
        CompleteLine(line, {}, c.left);
        // Compares the whole map, so a role the line did not have must not be added either: a line
        // without a discount cell still has none afterwards.
        EXPECT_EQ(line.cells, c.expected) << c.what;
    }
}

// The price includes tax and the rate is a percentage: 4 × 29.25 = 117, net money 117 / 1.17 =
// 100, tax 17, net price 100 / 4 = 25. The empty rate and discount cells are filled first, with 17
// and 1, because the amounts depend on them.
TEST(LineArithmetic, TaxAndNetAmounts)
{
    Line line = GoodsLine({{Quantity, u"4"_s},
                           {Price, u"29.25"_s},
                           {Money, {}},
                           {TaxRate, {}},
                           {Tax, {}},
                           {NetPrice, {}},
                           {NetMoney, {}},
                           {DiscountedPrice, {}},
                           {Discount, {}}});
    CompleteLine(line, {.taxRateDefault = u"17"_s}, Price);
    EXPECT_EQ(line.cells[Money], u"117"_s);
    EXPECT_EQ(line.cells[TaxRate], u"17"_s);
    EXPECT_EQ(line.cells[Tax], u"17"_s);
    EXPECT_EQ(line.cells[NetMoney], u"100"_s);
    EXPECT_EQ(line.cells[NetPrice], u"25"_s);
    EXPECT_EQ(line.cells[DiscountedPrice], u"29.25"_s);
    EXPECT_EQ(line.cells[Discount], u"1"_s);

    // The same line again, now without a default rate. "none" is no number, so rate and tax end up
    // empty and the net amounts equal the gross ones. They are cut to four decimals: 3 × 1.23456 =
    // 3.70368 gives 3.7036, where rounding would give 3.7037.
    line.cells[TaxRate] = u"none"_s;
    line.cells[Quantity] = u"3"_s;
    line.cells[Price] = u"1.23456"_s;
    CompleteLine(line, {}, Price);
    EXPECT_EQ(line.cells[TaxRate], QString());
    EXPECT_EQ(line.cells[Tax], QString());
    EXPECT_EQ(line.cells[NetMoney], u"3.7036"_s);
    EXPECT_EQ(line.cells[NetPrice], u"1.2345"_s);
}

// Points are money / 100 × rate, and the fraction is dropped at the end: 250 at rate 2 gives 5,
// whereas cutting 2.5 first would give 4. An empty rate or a typed money leaves the 7 in place,
// which shows that the cell was not touched.
TEST(LineArithmetic, PointsFromTheGoodsRate)
{
    const struct {
        const char *what;
        QString rate;
        QString money;
        LineRole left;
        QString points;
    } cases[] = {
        {"fraction dropped", u"1"_s, u"250"_s, Price, u"2"_s},
        {"left from the quantity", u"2"_s, u"250"_s, Quantity, u"5"_s},
        {"money 0 empties", u"1"_s, u"0"_s, Discount, QString()},
        {"no rate keeps the cell", QString(), u"250"_s, Price, u"7"_s},
        {"typed money leaves the points", u"1"_s, u"250"_s, Money, u"7"_s},
    };
    for (const auto &c : cases) {
        // Quantity 1 and a price equal to the money make the recomputed money come out the same.
        Line line = GoodsLine({{Quantity, u"1"_s}, {Price, c.money}, {Money, c.money}, {Points, u"7"_s}});
        line.pointRate = c.rate;
        CompleteLine(line, {}, c.left);
        EXPECT_EQ(line.cells[Points], c.points) << c.what;
    }
    // Without a rate an empty points cell still becomes 0, though a filled one is kept.
    Line empty = GoodsLine({{Money, u"5"_s}, {Points, {}}});
    CompleteLine(empty, {}, Money);
    EXPECT_EQ(empty.cells[Points], u"0"_s);
}

// The member discount of 0.9 goes before the row default of 0.95, and both fill an empty cell
// only. On a retail bill, goods that take no member discount are forced to 1, even over a typed
// 0.85. Goods with no default get 1; a line without goods gets neither discount nor quantity.
TEST(LineArithmetic, DiscountAndQuantityDefaults)
{
    const LineRules retail{
        .discountDefault = u"0.95"_s, .quantityDefault = u"1"_s, .retailBill = true, .memberDiscount = 0.9};
    const struct {
        const char *what;
        LineRules rules;
        bool hasItem;
        bool takesMemberDiscount;
        QString typed;
        QString discount;
    } cases[] = {
        {"member discount on an empty cell", retail, true, true, QString(), u"0.9"_s},
        {"a typed discount stays", retail, true, true, u"0.85"_s, u"0.85"_s},
        {"goods without member discount on a retail bill", retail, true, false, u"0.85"_s, u"1"_s},
        {"the row default without a member discount", {.discountDefault = u"0.95"_s}, true, true, QString(), u"0.95"_s},
        {"no default", {}, true, false, QString(), u"1"_s},
        {"a line without goods", retail, false, true, QString(), QString()},
    };
    for (const auto &c : cases) {
        Line line{{{Discount, c.typed}, {Quantity, {}}}, c.hasItem, c.takesMemberDiscount, QString()};
        // No cell was left here, so only the defaults are at work.
        CompleteLine(line, c.rules, std::nullopt);
        EXPECT_EQ(line.cells[Discount], c.discount) << c.what;
        EXPECT_EQ(line.cells[Quantity], c.hasItem ? c.rules.quantityDefault : QString()) << c.what;
    }
}

// A name of blanks counts as empty. Only the full-name columns drop a line; emptying the goods
// number does not.
TEST(LineArithmetic, EmptiedNameDropsTheLine)
{
    EXPECT_TRUE(DropsLine(u"商品全名"_s, u" "_s));
    EXPECT_TRUE(DropsLine(u"科目全名"_s, QString()));
    EXPECT_FALSE(DropsLine(u"商品全名"_s, u"商品A"_s));
    EXPECT_FALSE(DropsLine(u"商品编号"_s, QString()));
}

} // namespace line_arithmetic_test
