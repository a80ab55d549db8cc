/*
 * Works out the change as text, taking a shown, non-zero deal amount in place of the parsed money
 * total: 100 received against a deal of 95 leaves 5.
 */
#include "client/documents/money_fields.h"

#include "common/document_kinds.h"
#include "common/wire_number.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

std::optional<QString> ChangeToGive(const QString &entryName, const ChangeBasis &basis)
{
    if (!KindOfEntryName(entryName).salesBill)
        return std::nullopt;
    double base = ParseWireNumber(basis.moneyTotalText).value_or(0);
    if (basis.dealAmountShown && basis.dealAmount != 0)
        base = basis.dealAmount;
    const double change = basis.received - base;
    return change >= 0 ? FormatWireNumber(change) : u"0"_s;
}

} // namespace kalvo::client
