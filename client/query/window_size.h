#pragma once
// The size the query and detail windows open at on a screen: 780 by 560,
// and on a screen smaller than 800 by 600 the screen less 10 across and 40
// down (640 by 480 gives 630 by 440).

#include <QSize>

namespace kalvo::client {

QSize QueryWindowSize(const QSize &screen);

} // namespace kalvo::client
