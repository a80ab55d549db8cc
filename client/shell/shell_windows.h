#pragma once
// The windows of the client shell that the main window opens through its
// window registry: the work chooser "TFworkinfo" (mode field "WorkMode",
// result field "ChosenName") and the operation guide "TFflow".

namespace kalvo::client {

class WindowRegistry;

void RegisterShellWindows(WindowRegistry &windows);

} // namespace kalvo::client
