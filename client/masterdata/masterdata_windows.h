#pragma once
// The master-data windows that the main window opens through its window
// registry: the record chooser "TFchoose" (fields and results in tfchoose.h),
// the category chooser "TFcchoose", also registered as "TFcchoose:编辑" for
// the menu's tree editing (field "ClassKind"; results "Selected", "true" or
// "false", and "ChosenPath"), and the record
// editor "TFwbaseinfo" (fields and results in tfwbaseinfo.h).

namespace kalvo::client {

class WindowRegistry;

void RegisterMasterDataWindows(WindowRegistry &windows);

} // namespace kalvo::client
