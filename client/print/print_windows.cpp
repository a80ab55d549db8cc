#include "client/print/print_windows.h"

#include "client/shell/window_registry.h"

namespace kalvo::client {

void RegisterPrintWindows(WindowRegistry &windows)
{
    (void)windows;
}

} // namespace kalvo::client
