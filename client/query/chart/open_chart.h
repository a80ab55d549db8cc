#pragma once
// The chart window "图表" (TFchart), shown modally over the caller's rows,
// and its registration under "TFchart".

#include "client/query/chart_settings.h"

class QWidget;

namespace kalvo::client {

class WindowRegistry;

void OpenChart(const ChartSettings &settings, QWidget *parent = nullptr);
void RegisterChartWindow(WindowRegistry &windows);

} // namespace kalvo::client
