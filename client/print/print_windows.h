#pragma once
// Registers the print and layout windows in the client's window registry.

namespace kalvo::client {

class WindowRegistry;

void RegisterPrintWindows(WindowRegistry &windows);

} // namespace kalvo::client
