#pragma once
// The dialog modes of the lens features: "度数范围录入" turns a range of
// sphere powers and one of cylinder powers, each with its interval, into
// counts of steps for a batch of lens records; "镜片数量价格录入" asks for
// a quantity and a price.

#include "client/shell/dialog_modes.h"

#include <QHash>

namespace kalvo::client {

void AddLensModes(QHash<QString, DialogModeFactory> &modes);

} // namespace kalvo::client
