#pragma once
// A stock quantity is the decimal a clerk types and sees, held to a fixed
// number of decimals at every change, so that what sums to zero in decimals
// (0.7 + 0.1 − 0.8) is zero for every check, on both engines. Money amounts
// are not rounded (decimal_text.h shows them).

#include <QString>

namespace kalvo {

// The decimals a quantity keeps: more than the windows show (4), so that
// what a clerk types to the gram or the millilitre stays as typed.
inline constexpr int kQuantityDecimals = 6;

// `value` held to kQuantityDecimals: the double nearest to that decimal,
// as (round(value · 10⁶)) / 10⁶ gives it in either engine's SQL too.
double QuantityAtPrecision(double value);

// The SQL of `expression` held to kQuantityDecimals, as QuantityAtPrecision
// computes it (both engines round a double half away from zero, PostgreSQL
// to even; a quantity never lies on a half).
QString QuantityAtPrecisionSql(const QString &expression);

// The SQL condition that two quantity expressions differ at kQuantityDecimals.
QString QuantitiesDifferSql(const QString &left, const QString &right);

} // namespace kalvo
