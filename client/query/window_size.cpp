/*
 * Fits each axis by itself, so a 1024 by 500 screen gives 780 by 460.
 */
#include "client/query/window_size.h"

namespace kalvo::client {

QSize QueryWindowSize(const QSize &screen)
{
    return {screen.width() >= 800 ? 780 : screen.width() - 10, screen.height() >= 600 ? 560 : screen.height() - 40};
}

} // namespace kalvo::client
