#pragma once
// Small rules of the record editor that need no window: what a chosen value
// makes of a field, what the cost box of an opening lending record shows,
// and which kinds print their record.

#include <QString>

namespace kalvo::client {

// A chosen value for a one-column field: an empty field takes it; a filled
// supplier (`ghs`) or origin (`cd`) field gets it after ","; any other
// filled field is replaced.
QString ChosenFieldText(const QString &column, const QString &current, const QString &chosen);

// The cost box "cbdj": empty for a new record, else the loaded amount over
// the loaded quantity, "0" for no quantity.
QString CostBoxText(bool adding, double oldQuantity, double oldAmount);

// The kinds whose record prints; never a pick-list entry (`systemparam`).
bool RecordPrintAllowed(const QString &entryName, const QString &tableName);

} // namespace kalvo::client
