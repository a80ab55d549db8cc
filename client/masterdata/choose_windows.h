#pragma once
// The choosers of master data that the main window opens through its window
// registry: the record chooser "TFchoose" (fields and results in tfchoose.h).

namespace kalvo::client {

class WindowRegistry;

void RegisterChooserWindows(WindowRegistry &windows);

} // namespace kalvo::client
