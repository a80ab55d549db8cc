#pragma once
// The windows of the client shell that the main window opens through its
// window registry: the work chooser "TFworkinfo" (its door `WorkChooser`,
// work_chooser_door.h) and the operation guide "TFflow".

namespace kalvo::client {

class WindowRegistry;

void RegisterShellWindows(WindowRegistry &windows);

} // namespace kalvo::client
