/*
 * Draws a chart plan with Qt Charts and restyles what is drawn. DrawPlan empties the chart, makes
 * the series for the chosen type, hands them to the chart and, except for a pie, ties them to a
 * category axis and a value axis. ShowPointLabels and SetRelief work on the series the chart holds
 * at that moment. DrawPlan replaces those series, so both have to be applied again after each
 * drawing.
 */
#include "client/query/chart/chart_series.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsDropShadowEffect>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPieSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace kalvo::client {
namespace {

// Bar labels show the stored figures in full, not to Qt's six digits.
constexpr int kBarLabelPrecision = 15;

// The property that keeps an item's own colour while a gradient fills it.
constexpr char kFlatColour[] = "kalvoFlatColour";

// The x value is the row's index, because a category axis centres its categories on 0, 1, 2 and so
// on; the third row's point at x = 2 thus stands over the third label.
void FillPoints(QXYSeries &series, const QList<double> &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        series.append(double(i), values[i]);
}

// All planned series become sets of one bar series, which makes Qt place them side by side within
// each category.
QAbstractSeries *BarSeries(const ChartPlan &plan)
{
    auto *bars = new QBarSeries;
    for (const SeriesPlan &series : plan.series) {
        auto *set = new QBarSet(series.title);
        set->append(series.values);
        // With the labels outside the bar's end, the text lies on the chart's background and not
        // on the bar's fill.
        set->setLabelColor(Qt::black);
        bars->append(set);
    }
    bars->setLabelsFormat(PointLabelFormat(ChartType::Bar));
    bars->setLabelsPrecision(kBarLabelPrecision);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    return bars;
}

// Serves types derived from QXYSeries, as FillPoints and the point label setters require; each
// planned series becomes a separate chart series.
template <typename Series>
QList<QAbstractSeries *> PointSeries(const ChartPlan &plan, ChartType type)
{
    QList<QAbstractSeries *> made;
    for (const SeriesPlan &planned : plan.series) {
        auto *series = new Series;
        series->setName(planned.title);
        FillPoints(*series, planned.values);
        series->setPointLabelsFormat(PointLabelFormat(type));
        // Without this, labels of points near the edge of the plot area would be cut off.
        series->setPointLabelsClipping(false);
        made << series;
    }
    return made;
}

QList<QAbstractSeries *> AreaSeries(const ChartPlan &plan)
{
    QList<QAbstractSeries *> made;
    for (const SeriesPlan &planned : plan.series) {
        auto *area = new QAreaSeries;
        // An area series does not own its upper line, so the line is made its child and is deleted
        // along with it.
        auto *upper = new QLineSeries(area);
        FillPoints(*upper, planned.values);
        area->setUpperSeries(upper);
        area->setName(planned.title);
        area->setPointLabelsFormat(PointLabelFormat(ChartType::Area));
        area->setPointLabelsClipping(false);
        made << area;
    }
    return made;
}

// A pie cannot draw a negative share: a slice is as large as the value's size.
QList<QAbstractSeries *> PieSeries(const ChartPlan &plan)
{
    QList<QAbstractSeries *> made;
    const qsizetype count = plan.series.size();
    for (qsizetype i = 0; i < count; ++i) {
        const SeriesPlan &planned = plan.series[i];
        auto *pie = new QPieSeries;
        pie->setName(planned.title);
        const QStringList labels = PieSliceLabels(plan.labels, planned.values);
        for (qsizetype row = 0; row < planned.values.size(); ++row)
            pie->append(labels[row], std::abs(planned.values[row]));
        // Positions and sizes are fractions of the plot area, which the pies share side by side.
        // One pie sits at 0.5 with size 0.7; two sit at 0.25 and 0.75 with size 0.45, leaving a
        // gap between them.
        pie->setHorizontalPosition((i + 0.5) / count);
        pie->setPieSize(std::min(0.7, 0.9 / count));
        made << pie;
    }
    return made;
}

QList<QAbstractSeries *> MakeSeries(const ChartPlan &plan, ChartType type)
{
    switch (type) {
    case ChartType::Bar: return {BarSeries(plan)};
    case ChartType::Line: return PointSeries<QLineSeries>(plan, type);
    case ChartType::Point: return PointSeries<QScatterSeries>(plan, type);
    case ChartType::Area: return AreaSeries(plan);
    case ChartType::Pie: return PieSeries(plan);
    }
    // Reached only by a value outside the enumeration; the cases name each type, so a compiler can
    // warn when a new one is not handled.
    return {};
}

void ClearChart(QChart &chart)
{
    // This also deletes the series, so pointers to them must not be kept across a redraw.
    chart.removeAllSeries();
    // Unlike the series, a removed axis passes back to the caller and would leak unless deleted.
    // The loop runs over a list returned by value, so removing axes does not disturb it.
    for (QAbstractAxis *axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

// The colour an item had before the first gradient, kept on the item.
QColor FlatColour(QObject &item, const QColor &current)
{
    // Only the first call stores the colour. Once a gradient is set the brush no longer reports
    // it, so the first call must come while the fill is still flat; later calls ignore `current`.
    if (!item.property(kFlatColour).isValid())
        item.setProperty(kFlatColour, current);
    return item.property(kFlatColour).value<QColor>();
}

QBrush Fill(const QColor &colour, bool relief)
{
    if (!relief)
        return colour;
    QLinearGradient gradient(0, 0, 1, 0);
    // Coordinates run from 0 to 1 across each item, so a narrow bar and a wide one both get the
    // full shading, from dark at the left edge over a highlight at 40% to dark at the right.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, colour.darker(130));
    gradient.setColorAt(0.4, colour.lighter(140));
    gradient.setColorAt(1, colour.darker(150));
    return gradient;
}

// Item must be a QObject with a brush, since the flat colour is kept as a dynamic property.
// Switching relief off restores that colour.
template <typename Item>
void SetFill(Item &item, bool relief)
{
    item.setBrush(Fill(FlatColour(item, item.brush().color()), relief));
}

// The type tag decides the cast. Bars and slices are filled one by one because each has its own
// colour, while an area or scatter series has a single brush.
void SetSeriesFill(QAbstractSeries &series, bool relief)
{
    switch (series.type()) {
    case QAbstractSeries::SeriesTypeBar:
        for (QBarSet *set : static_cast<QBarSeries &>(series).barSets())
            SetFill(*set, relief);
        break;
    case QAbstractSeries::SeriesTypePie:
        for (QPieSlice *slice : static_cast<QPieSeries &>(series).slices())
            SetFill(*slice, relief);
        break;
    case QAbstractSeries::SeriesTypeArea: SetFill(static_cast<QAreaSeries &>(series), relief); break;
    case QAbstractSeries::SeriesTypeScatter: SetFill(static_cast<QScatterSeries &>(series), relief); break;
    default: // a line has no fill
        break;
    }
}

QGraphicsDropShadowEffect *DropShadow()
{
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(3, 3);
    shadow->setBlurRadius(6);
    shadow->setColor(QColor(0, 0, 0, 70));
    return shadow;
}

} // namespace

void DrawPlan(QChart &chart, const ChartPlan &plan, ChartType type)
{
    ClearChart(chart);
    // A plan without series leaves the chart empty, with the old drawing and axes already gone.
    if (plan.series.isEmpty())
        return;
    const QList<QAbstractSeries *> series = MakeSeries(plan, type);
    for (QAbstractSeries *one : series)
        chart.addSeries(one);
    if (type == ChartType::Pie)
        return;
    auto *labels = new QBarCategoryAxis;
    labels->append(plan.labels);
    auto *values = new QValueAxis;
    // Axes must belong to the chart before a series can be attached to them, and the series were
    // added above for the same reason.
    chart.addAxis(labels, Qt::AlignBottom);
    chart.addAxis(values, Qt::AlignLeft);
    for (QAbstractSeries *one : series) {
        one->attachAxis(labels);
        one->attachAxis(values);
    }
    // Comes last because the value range is known only once the series are attached; it then
    // rounds the range and tick steps to even figures.
    values->applyNiceNumbers();
}

void ShowPointLabels(QChart &chart, bool shown)
{
    for (QAbstractSeries *series : chart.series()) {
        // Qt has no common label switch for the series types, so each family is tried in turn.
        // Line and scatter both match QXYSeries; an area does not, although it is built on a line.
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series))
            bars->setLabelsVisible(shown);
        else if (auto *points = qobject_cast<QXYSeries *>(series))
            points->setPointLabelsVisible(shown);
        else if (auto *area = qobject_cast<QAreaSeries *>(series))
            area->setPointLabelsVisible(shown);
        else if (auto *pie = qobject_cast<QPieSeries *>(series))
            pie->setLabelsVisible(shown);
    }
}

void SetRelief(QChart &chart, bool on)
{
    for (QAbstractSeries *series : chart.series())
        SetSeriesFill(*series, on);
    // The chart takes ownership of the effect and deletes the one it replaces, so a fresh shadow
    // is made each time and a null pointer removes it.
    chart.setGraphicsEffect(on ? DropShadow() : nullptr);
}

} // namespace kalvo::client
