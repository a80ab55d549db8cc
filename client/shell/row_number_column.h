#pragma once
// The caption of the row-number column that the list and result grids show
// before their fields, and that printing a grid prints as it is shown.

#include <QString>

namespace kalvo::client {

inline const QString kRowNumberCaption = QStringLiteral("行号");

} // namespace kalvo::client
