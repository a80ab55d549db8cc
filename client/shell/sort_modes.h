#pragma once
// The sort and ranking modes of the dialog: radio buttons only (one mode adds
// a check box), so OK never refuses. Each group box answers the word of its
// selected button, group box by group box; the callers make their order or
// ranking from the words.

#include "client/shell/dialog_modes.h"

#include <QHash>

namespace kalvo::client {

void AddSortModes(QHash<QString, DialogModeFactory> &modes);

} // namespace kalvo::client
