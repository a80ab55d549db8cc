#pragma once
// Installs the query window's drill-downs in its operations, each with the
// windows and dialog modes it opens ("TFqdetail", "TFchart", "TFwcheck",
// "TFwbaseinfo", "TFdialog:日期录入"), so that their buttons stay disabled
// and their double clicks do nothing until those are registered.

namespace kalvo::client {

class QueryOperations;

void InstallDrillDowns(QueryOperations &operations);

} // namespace kalvo::client
