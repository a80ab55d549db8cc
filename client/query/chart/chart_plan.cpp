/*
 * Turns chart settings and their rows into plain titles, labels and values that can be drawn
 * without going back to the row set. PlanChart builds the whole plan; the other functions supply
 * the texts shown at points and slices.
 */
#include "client/query/chart/chart_plan.h"

#include "common/decimal_text.h"
#include "platform/db/row_set.h"

#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QStringList DistinctLabels(const QStringList &labels)
{
    QStringList distinct;
    QSet<QString> taken;
    for (QString label : labels) {
        // Zero-width spaces are added until the text is new: three rows "A" become "A", "A" with
        // one and "A" with two, which look alike but compare as different.
        while (taken.contains(label))
            label += u'\u200B';
        taken.insert(label);
        distinct << label;
    }
    return distinct;
}

} // namespace

const QStringList &ChartTypeNames()
{
    static const QStringList names = {u"柱状图"_s, u"单线图"_s, u"饼图"_s, u"离散图"_s, u"区域图"_s};
    return names;
}

ChartPlan PlanChart(const ChartSettings &settings)
{
    ChartPlan plan{settings.Titles.value(0), {}, {}};
    // A negative count becomes 0, and 5 series over 3 value fields become 3, which keeps the
    // indexing of ValueFields below in range.
    const qsizetype seriesCount = std::clamp<qsizetype>(settings.SeriesCount, 0, settings.ValueFields.size());
    // Titles[0] is the chart's own title, so series i is named by Titles[i + 1].
    for (qsizetype i = 0; i < seriesCount; ++i)
        plan.series.append({settings.Titles.value(i + 1), {}});
    if (!settings.ChartSource)
        return plan;
    QStringList labels;
    for (const db::Row &row : *settings.ChartSource) {
        labels << row.text(settings.LabelField);
        // Each row adds one value to each series, so a value's index is also the index of its
        // label.
        for (qsizetype i = 0; i < seriesCount; ++i)
            plan.series[i].values << row.number(settings.ValueFields[i]);
    }
    plan.labels = DistinctLabels(labels);
    return plan;
}

QString PointLabelFormat(ChartType type)
{
    return type == ChartType::Bar ? u"@value"_s : u"@yPoint"_s;
}

QStringList PieSliceLabels(const QStringList &labels, const QList<double> &values)
{
    double total = 0;
    for (double value : values)
        total += std::abs(value);
    QStringList sliceLabels;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Sizes count without their sign: 1 and -3 total 4 and give 25% and 75%. The test for a
        // zero total avoids dividing by it.
        const double share = total > 0 ? std::abs(values[i]) / total * 100 : 0;
        sliceLabels << labels.value(i) + u' ' + PlainDecimalText(std::round(share * 100) / 100) + u'%';
    }
    return sliceLabels;
}

} // namespace kalvo::client
