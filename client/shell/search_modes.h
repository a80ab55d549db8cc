#pragma once
// The search modes of the dialog: each filled box becomes one SQL condition
// on the caller's list (typed texts as quoted literals), empty boxes give
// none; OK sets Confirmed, since an accepted search may answer nothing.
// "刷卡" answers the one condition of a swiped card's number.

#include "client/shell/dialog_modes.h"

#include <QHash>

namespace kalvo::client {

void AddSearchModes(QHash<QString, DialogModeFactory> &modes);

} // namespace kalvo::client
