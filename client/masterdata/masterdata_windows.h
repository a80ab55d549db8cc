#pragma once
// The master-data windows that the main window opens through its window
// registry: the record chooser "TFchoose" and the category chooser
// "TFcchoose" through their doors (client/core/chooser_doors.h), the latter
// also registered as "TFcchoose:编辑" for the menu's tree editing, and the record
// editor "TFwbaseinfo" (fields and results in tfwbaseinfo.h).

namespace kalvo::client {

class WindowRegistry;

void RegisterMasterDataWindows(WindowRegistry &windows);

} // namespace kalvo::client
