#pragma once
// A chart plan drawn as the series of a Qt chart, and the settings the chart
// window switches on them: point labels, and the stand-in for a 3D view
// (Qt Charts draws flat only): gradient fills with a drop shadow.

#include "client/query/chart/chart_plan.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace kalvo::client {

// Replaces the series and axes of `chart` with those of `plan` as `type`:
// one bar set per series on one bar series, or one line, scatter, area or pie
// series per plan series (pies side by side), each named by its title. The
// x axis of the bar, line, scatter and area types holds the labels (point i
// at x = i).
void DrawPlan(QChart &chart, const ChartPlan &plan, ChartType type);

// The point labels of every series shown or hidden.
void ShowPointLabels(QChart &chart, bool shown);

// Gradient fills of bars, slices, areas and points and a drop shadow under
// the chart's drawing when `on`, the series' own flat colours when off.
void SetRelief(QChart &chart, bool on);

} // namespace kalvo::client
