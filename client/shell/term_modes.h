#pragma once
// The dialog modes for partner limits and terms (each with the choice to
// apply them to the whole list), the bonus-point rate, the pay month, a
// user's range of rights, the price basis, the edits of a document header
// and the names of new layout items.

#include "client/shell/dialog_modes.h"

#include <QHash>

namespace kalvo::client {

void AddTermModes(QHash<QString, DialogModeFactory> &modes);

} // namespace kalvo::client
