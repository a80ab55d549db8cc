/*
 * Matches the whole text against a fixed pattern before Qt converts it, so a form the pattern
 * leaves out never reaches the conversion.
 */
#include "client/shell/number_check.h"

#include <QRegularExpression>

namespace kalvo::client {

bool IsDecimalNumber(QStringView text)
{
    // Digits may stand on one side of the point alone: "5." and ".5" match, "." does not.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return number.match(text.toString()).hasMatch();
}

std::optional<double> DecimalNumber(QStringView text)
{
    if (!IsDecimalNumber(text))
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint64> WholeNumber(QStringView text)
{
    static const QRegularExpression whole(QStringLiteral(R"(^[+-]?\d+$)"));
    if (!whole.match(text.toString()).hasMatch())
        return std::nullopt;
    // 9223372036854775808 matches the pattern but overflows qint64, so ok turns false and nullopt
    // comes back.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace kalvo::client
