#pragma once
// The dialog modes that ask for numbers of goods, stock and opening values:
// a cost price, counted quantities, a goods number, prices and discount rates
// of goods, stock limits (of all stores or of one), and the opening values of
// goods, partners and subjects.

#include "client/shell/dialog_modes.h"

#include <QHash>

namespace kalvo::client {

void AddGoodsModes(QHash<QString, DialogModeFactory> &modes);

} // namespace kalvo::client
