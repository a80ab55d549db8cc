#include "client/exchange/exchange_windows.h"

#include "client/shell/window_registry.h"

namespace kalvo::client {

void RegisterExchangeWindows(WindowRegistry &windows, dialup::DialUpFactory dialUp)
{
    (void)windows;
    (void)dialUp;
}

} // namespace kalvo::client
