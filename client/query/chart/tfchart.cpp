#include "client/query/chart/open_chart.h"

namespace kalvo::client {

void OpenChart(const ChartSettings &, QWidget *) {}

void RegisterChartWindow(WindowRegistry &) {}

} // namespace kalvo::client
