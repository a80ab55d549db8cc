/*
 * Recomputes one grid line each time a cell is left. CompleteLine fills blank cells with defaults,
 * reads the cells as numbers, settles either the money or the discount, and writes the derived
 * amounts back. The steps share one cell map and rely on their order: a default has to be in its
 * cell before that cell is read. A role absent from the map is never added, so the caller gets
 * back only the columns it sent.
 */
#include "client/documents/line_arithmetic.h"

#include "common/decimal_text.h"
#include "common/wire_number.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Cut for the tax, the discounted price and the net amounts. The money itself is written uncut.
constexpr int kCutDecimals = 4;
constexpr int kDiscountDecimals = 3;
const QString kNoDiscount = u"1"_s;

bool IsEmpty(const LineCells &cells, LineRole role)
{
    return cells.value(role).trimmed().isEmpty();
}

// The cell's number; an absent or empty cell gives `fallback`, a text that is
// no number is replaced by `replacement` and gives `fallback` too.
double ReadCell(LineCells &cells, LineRole role, double fallback, const QString &replacement = QString())
{
    // Testing for the role first matters because cells[role] on a QMap would insert the missing
    // entry.
    if (!cells.contains(role) || IsEmpty(cells, role))
        return fallback;
    if (const std::optional<double> number = ParseWireNumber(cells[role]))
        return *number;
    cells[role] = replacement;
    return fallback;
}

// A number rewritten in the number form, or the cell emptied.
void NormaliseCell(LineCells &cells, LineRole role)
{
    if (!cells.contains(role))
        return;
    const std::optional<double> number = ParseWireNumber(cells[role]);
    cells[role] = number ? FormatWireNumber(*number) : QString();
}

QString TextOrEmpty(double value)
{
    return value == 0 ? QString() : FormatWireNumber(value);
}

void SetIfPresent(LineCells &cells, LineRole role, const QString &text)
{
    if (cells.contains(role))
        cells[role] = text;
}

// Only a blank cell on a line with an item takes the default, so typed values and unused lines
// stay as they are.
void FillDefault(Line &line, LineRole role, const QString &def)
{
    if (line.cells.contains(role) && !def.isEmpty() && line.hasItem && IsEmpty(line.cells, role))
        line.cells[role] = def;
}

void FillDiscount(Line &line, const LineRules &rules)
{
    if (!line.cells.contains(LineRole::Discount) || !line.hasItem)
        return;
    // A blank cell takes the member discount first, then the layout's default, then 1. With a
    // member discount of 0.9 the layout's default is therefore not reached.
    QString &cell = line.cells[LineRole::Discount];
    if (line.takesMemberDiscount) {
        if (rules.memberDiscount != 0 && cell.trimmed().isEmpty())
            cell = FormatWireNumber(rules.memberDiscount);
        if (!rules.discountDefault.isEmpty() && cell.trimmed().isEmpty())
            cell = rules.discountDefault;
    } else if (rules.retailBill) {
        // Overwrites even a typed discount: on a retail bill, goods outside the member discount
        // are held at 1.
        cell = kNoDiscount;
    }
    if (cell.trimmed().isEmpty())
        cell = kNoDiscount;
}

// The discount a typed money gives on quantity × price, cut to three
// decimals, or no discount (an empty cell) when there is no quantity × price.
double DiscountOfMoney(LineCells &cells, double quantityTimesPrice, double money)
{
    if (quantityTimesPrice == 0) {
        cells[LineRole::Discount].clear();
        // A factor of 1 makes the discounted price equal the price although the cell is empty.
        return 1;
    }
    // A money of 85 on 3 × 30 gives 85 / 90, cut to 0.944.
    const double discount = CutToDecimals(money / quantityTimesPrice, kDiscountDecimals);
    cells[LineRole::Discount] = FormatWireNumber(discount);
    return discount;
}

// Points from the goods' rate per hundred of money, whole; a goods without a
// rate keeps its cell.
void UpdatePoints(Line &line, std::optional<LineRole> left, double money)
{
    if (!line.cells.contains(LineRole::Points))
        return;
    if (IsEmpty(line.cells, LineRole::Points))
        line.cells[LineRole::Points] = u"0"_s;
    // Leaving any other cell, the money included, keeps the points as they are. A rate of 1 on a
    // money of 240 gives 2.4, written as 2.
    if (left != LineRole::Quantity && left != LineRole::Price && left != LineRole::Discount)
        return;
    if (const std::optional<double> rate = ParseWireNumber(line.pointRate))
        line.cells[LineRole::Points] = TextOrEmpty(CutToDecimals(*rate * money / 100, 0));
}

} // namespace

void CompleteLine(Line &line, const LineRules &rules, std::optional<LineRole> left)
{
    LineCells &cells = line.cells;
    FillDefault(line, LineRole::TaxRate, rules.taxRateDefault);
    FillDiscount(line, rules);
    FillDefault(line, LineRole::Quantity, rules.quantityDefault);

    NormaliseCell(cells, LineRole::Debit);
    NormaliseCell(cells, LineRole::Credit);
    // Called only for its side effect: text that is no number is emptied, so that UpdatePoints
    // then puts 0 there.
    ReadCell(cells, LineRole::Points, 0);
    const double quantity = ReadCell(cells, LineRole::Quantity, 0);
    const double price = ReadCell(cells, LineRole::Price, 0);
    double discount = ReadCell(cells, LineRole::Discount, 1, kNoDiscount);
    double money = ReadCell(cells, LineRole::Money, 0);
    // A typed money stands as typed and is not recomputed from the cut discount: 85 stays 85,
    // though 90 × 0.944 is 84.96.
    if (left != LineRole::Money)
        money = quantity * price * discount;
    else if (cells.contains(LineRole::Discount))
        discount = DiscountOfMoney(cells, quantity * price, money);

    // The rate is a percentage contained in the money; -100 contains nothing.
    const double rate = ReadCell(cells, LineRole::TaxRate, 0);
    // At a rate of 13 a money of 113 contains 13 / 113 × 113 = 13 of tax.
    const double tax = rate == -100 ? 0 : rate / (rate + 100) * money;

    // Without both factor columns the product is 0, and writing it would empty a typed money.
    if (cells.contains(LineRole::Price) && cells.contains(LineRole::Quantity))
        SetIfPresent(cells, LineRole::Money, TextOrEmpty(money));
    UpdatePoints(line, left, money);
    SetIfPresent(cells, LineRole::Tax, TextOrEmpty(CutToDecimals(tax, kCutDecimals)));
    SetIfPresent(cells, LineRole::DiscountedPrice, TextOrEmpty(CutToDecimals(price * discount, kCutDecimals)));
    // Uses the uncut tax; cutting happens only as each cell is written.
    const double netMoney = money - tax;
    const double netPrice = quantity == 0 ? 0 : netMoney / quantity;
    SetIfPresent(cells, LineRole::NetPrice, TextOrEmpty(CutToDecimals(netPrice, kCutDecimals)));
    SetIfPresent(cells, LineRole::NetMoney, TextOrEmpty(CutToDecimals(netMoney, kCutDecimals)));
}

bool DropsLine(const QString &caption, const QString &cellText)
{
    return (caption == u"商品全名" || caption == u"科目全名") && cellText.trimmed().isEmpty();
}

} // namespace kalvo::client
