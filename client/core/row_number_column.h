#pragma once
// The row-number column that the list and result grids show before their
// fields: its caption, which printing a grid prints as it is shown, and its width.

#include <QString>

namespace kalvo::client {

inline const QString kRowNumberCaption = QStringLiteral("行号");
inline constexpr int kRowNumberWidth = 37;

} // namespace kalvo::client
