#pragma once
// Registers the windows of document entry with the client's window registry.

namespace kalvo::client {

class WindowRegistry;

void RegisterDocumentWindows(WindowRegistry &windows);

} // namespace kalvo::client
