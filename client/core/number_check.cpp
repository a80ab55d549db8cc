#include "client/core/number_check.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kalvo::client {

bool IsDecimalNumber(QStringView text)
{
    static const QRegularExpression number(uR"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"_s);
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
    static const QRegularExpression whole(uR"(^[+-]?\d+$)"_s);
    if (!whole.match(text.toString()).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace kalvo::client
