#pragma once
// The master-data windows that the main window opens through its window
// registry: the record chooser "TFchoose" (fields and results in tfchoose.h)
// and the category chooser "TFcchoose" for choosing (field "ClassKind";
// results "Selected", "true" or "false", and "ChosenPath").

namespace kalvo::client {

class WindowRegistry;

void RegisterMasterDataWindows(WindowRegistry &windows);

} // namespace kalvo::client
