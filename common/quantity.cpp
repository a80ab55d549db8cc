/*
 * Rounds quantities to six decimals and writes the matching SQL texts.
 */
#include "common/quantity.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo {
namespace {

constexpr double kScale = 1e6;
static_assert(kQuantityDecimals == 6, "kScale is 10 to the power kQuantityDecimals");

} // namespace

double QuantityAtPrecision(double value)
{
    if (!std::isfinite(value))
        return value;
    return std::round(value * kScale) / kScale;
}

QString QuantityAtPrecisionSql(const QString &expression)
{
    return u"(ROUND((%1) * 1000000) / 1000000)"_s.arg(expression);
}

QString QuantitiesDifferSql(const QString &left, const QString &right)
{
    // The limit is half a millionth: 1.000001 differs from 1, while a floating-point remainder of
    // 1e-12 does not count.
    return u"ABS((%1) - (%2)) >= 0.0000005"_s.arg(left, right);
}

} // namespace kalvo
