#include "client/documents/money_fields.h"

#include "common/wire_number.h"

namespace kalvo::client {

std::optional<QString> ChangeToGive(const QString &entryName, const ChangeBasis &basis)
{
    if (entryName != u"零售单录入" && entryName != u"批发单录入")
        return std::nullopt;
    double base = ParseWireNumber(basis.moneyTotalText).value_or(0);
    if (basis.dealAmountShown && basis.dealAmount != 0)
        base = basis.dealAmount;
    const double change = basis.received - base;
    return change >= 0 ? FormatWireNumber(change) : QStringLiteral("0");
}

} // namespace kalvo::client
