#pragma once
// What the chart window draws of the caller's rows, worked out without
// widgets: the title, one label per row (the x axis or the pie's slices) and
// one series of values per value field; and how a type labels its points.

#include "client/query/chart_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::client {

// The types of "图形类型：", in the order of its list.
enum class ChartType { Bar, Line, Pie, Point, Area };

// "柱状图", "单线图", "饼图", "离散图", "区域图".
const QStringList &ChartTypeNames();

struct SeriesPlan {
    QString title;
    QList<double> values; // one per row; NULL and empty read as 0
};

struct ChartPlan {
    QString title;
    // One per row, made distinct (a repeated text gets invisible spaces), as
    // category axes keep only the first of equal texts.
    QStringList labels;
    QList<SeriesPlan> series;
};

// The plan of `settings`: no more series than there are value fields.
ChartPlan PlanChart(const ChartSettings &settings);

// The chart's placeholder for the value a point label shows; a pie's slices
// are labelled by PieSliceLabels instead.
QString PointLabelFormat(ChartType type);

// The label of each slice of a pie: the point's label and its share of the
// pie ("一号仓 25%"), to two decimals; a pie of zeros shows 0%.
QStringList PieSliceLabels(const QStringList &labels, const QList<double> &values);

} // namespace kalvo::client
