#pragma once
// The query window "TFquery" in the window registry (its door `QueryForm`,
// client/core/query_doors.h); registering it enables the query items of the
// main window. Its buttons and row drills call the operations of `operations`,
// which the reports, drill-downs and actions install; it installs the
// window's own "ChoosePriceBasis" (dialog mode "价格方式") and
// "ChooseResultColumns" ("TFset").

namespace kalvo::client {

class QueryOperations;
class WindowRegistry;

void RegisterQueryWindows(WindowRegistry &windows, QueryOperations &operations);

} // namespace kalvo::client
