/*
 * Judges two lens powers in three passes, sign, decimals and quarter steps, and answers with the
 * first message or an empty text. Each pass looks at the sphere and then the cylinder before the
 * next begins, so a sign on the cylinder is named before a wrong decimal count on the sphere. The
 * first two passes work on the raw text, and parsing comes after them.
 */
#include "client/masterdata/record_rules.h"

#include "common/wire_number.h"

#include <cmath>
#include <functional>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// One power's step of the checks, for the sphere and then the cylinder.
QString PowerRefusal(const QString &qgd, const QString &sgd, const std::function<bool(const QString &)> &holds,
                     const QString &sphereMessage, const QString &cylinderMessage)
{
    if (!holds(qgd))
        return sphereMessage;
    if (!holds(sgd))
        return cylinderMessage;
    return {};
}

bool Unsigned(const QString &power)
{
    return !power.startsWith(u'+') && !power.startsWith(u'-');
}

bool TwoDecimals(const QString &power)
{
    // Counts the characters after the first point, digits or not: "1.5" has one and fails, "ab.cd"
    // passes and is left to the parse.
    const qsizetype point = power.indexOf(u'.');
    return point >= 0 && power.size() - point - 1 == 2;
}

bool QuarterSteps(double power)
{
    const double quarters = power / 0.25;
    // 1.25 gives 5 and passes; 1.30 gives 5.2, too far from 5, and fails.
    return std::abs(quarters - std::round(quarters)) < 1e-9;
}

} // namespace

QString LensPowerRefusal(const QString &qgd, const QString &sgd)
{
    QString refusal = PowerRefusal(qgd, sgd, Unsigned, u"屈光度前不能加正负号。"_s, u"散光度前不能加正负号。"_s);
    if (refusal.isEmpty())
        refusal =
            PowerRefusal(qgd, sgd, TwoDecimals, u"屈光度的格式不对，应为'0.00'"_s, u"散光度的格式不对，应为'0.00'"_s);
    if (!refusal.isEmpty())
        return refusal;
    const auto sphere = ParseWireNumber(qgd);
    const auto cylinder = ParseWireNumber(sgd);
    if (!sphere || !cylinder)
        return u"屈光度或散光度输入不正确。"_s;
    if (!QuarterSteps(*sphere))
        return u"屈光度的度数不对，应为'0.25'的倍数"_s;
    if (!QuarterSteps(*cylinder))
        return u"散光度的度数不对，应为'0.25'的倍数"_s;
    return {};
}

} // namespace kalvo::client
