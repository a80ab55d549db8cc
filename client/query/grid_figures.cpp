#include "client/query/grid_figures.h"

#include "common/decimal_text.h"
#include "common/wire_number.h"
#include "platform/db/db_error.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::client {

namespace {

constexpr double kSmallest = 0.00001;

// The figure of a cell as the grid writes it ("-123.45": digits, at most one
// point between digits, a leading minus), read straight; other texts: none.
std::optional<double> WrittenFigure(const QString &text)
{
    char chars[32];
    const qsizetype size = text.size();
    if (size == 0 || size > qsizetype(sizeof chars))
        return std::nullopt;
    bool digitBefore = false;
    bool point = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            digitBefore = true;
        else if (c == u'.' && digitBefore && !point && i + 1 < size)
            point = true;
        else if (!(c == u'-' && i == 0 && size > 1))
            return std::nullopt;
        chars[i] = char(c);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(chars, chars + size, value);
    if (error != std::errc() || end != chars + size)
        return std::nullopt;
    return value;
}

} // namespace

QString FigureText(double value)
{
    return std::abs(value) < kSmallest ? u"0"_s : PlainDecimalText(value);
}

QString CellFigureText(double value)
{
    return std::abs(value) < kSmallest ? u"0"_s : CutDecimalText(PlainDecimalText(value), 2);
}

QString PriceMarginText(double retail, double purchase, int moneyDecimals)
{
    return retail != 0 && purchase != 0 ? MoneyText(retail - purchase, moneyDecimals) : u"0"_s;
}

// A double nearest to k / 10^decimals, with k of at most 15 digits, prints
// to 15 significant digits as that very decimal, and reads back as itself.
std::optional<double> UnchangedFigure(double value, int decimals)
{
    // the powers a figure's decimals take, exact as pow() gives them, without its cost per cell
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double scale =
        decimals >= 0 && decimals < int(std::size(kPowersOfTen)) ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!(std::abs(scaled) < 1e15) || std::round(scaled) / scale != value)
        return std::nullopt;
    return value;
}

double CellNumber(const QString &text)
{
    if (const auto figure = WrittenFigure(text))
        return *figure;
    if (const auto number = ParseWireNumber(text))
        return *number;
    throw db::DbError(db::ErrorKind::Conversion, u"'%1' is not a valid floating point value"_s.arg(text));
}

} // namespace kalvo::client
