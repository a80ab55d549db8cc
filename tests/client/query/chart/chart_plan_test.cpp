/*
 * Checks the plan that PlanChart derives from chart settings and a row set, and the slice labels
 * that PieSliceLabels makes, without opening a window. Each test builds its rows in memory and
 * passes the settings a pointer to them, so the row set has to be a local that outlives the call.
 * The plan is then compared field by field: titles, labels and values first, then the number of
 * series and the handling of equal labels.
 */
#include "client/query/chart/chart_plan.h"

#include "tests/client/query/chart/chart_rows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace chart_plan_test {

const QStringList kMonthColumns = {u"yf"_s, u"byxsnumber"_s, u"byxsmoney"_s};

TEST(ChartPlanTest, ReadsOneSeriesPerValueFieldWithMissingValuesAsZero)
{
    // The first row has to be complete, because ChartRows takes the column types from it. The
    // later rows bring the gaps: a null number, an empty text in a money column and a null label.
    const db::RowSet rows = test::ChartRows(kMonthColumns, {
                                                               {u"2024-01"_s, 12.0, 1500.5},
                                                               {u"2024-02"_s, QVariant(), u""_s},
                                                               {QVariant(), 3.0, 99.0},
                                                           });
    // The titles list is one longer than the value fields: entry 0 is the chart's title, entry 1
    // names the first series and entry 2 the second.
    const ChartSettings settings{
        u"yf"_s, {u"byxsnumber"_s, u"byxsmoney"_s}, {u"某商品每月销售情况比较"_s, u"销售量"_s, u"销售额"_s}, 2, &rows};

    const ChartPlan plan = PlanChart(settings);

    EXPECT_EQ(plan.title, u"某商品每月销售情况比较"_s);
    EXPECT_EQ(plan.labels, (QStringList{u"2024-01"_s, u"2024-02"_s, u""_s}));
    ASSERT_EQ(plan.series.size(), 2);
    EXPECT_EQ(plan.series[0].title, u"销售量"_s);
    EXPECT_EQ(plan.series[0].values, (QList<double>{12, 0, 3}));
    EXPECT_EQ(plan.series[1].title, u"销售额"_s);
    EXPECT_EQ(plan.series[1].values, (QList<double>{1500.5, 0, 99}));
}

TEST(ChartPlanTest, DrawsNoMoreSeriesThanCountAndValueFieldsAllow)
{
    const db::RowSet rows = test::ChartRows(kMonthColumns, {{u"2024-01"_s, 1.0, 2.0}});
    struct Case {
        int seriesCount;
        QStringList valueFields;
        qsizetype drawn;
    };
    // The smaller of the two limits wins and a negative count draws nothing: 3 with two fields
    // gives 2, -1 gives 0.
    const QList<Case> cases = {
        {0, {u"byxsnumber"_s}, 0},
        {-1, {u"byxsnumber"_s}, 0},
        {1, {u"byxsnumber"_s, u"byxsmoney"_s}, 1},
        {3, {u"byxsnumber"_s, u"byxsmoney"_s}, 2},
    };
    for (const Case &c : cases) {
        const ChartPlan plan = PlanChart({u"yf"_s, c.valueFields, {u"标题"_s}, c.seriesCount, &rows});
        EXPECT_EQ(plan.title, u"标题"_s);
        EXPECT_EQ(plan.series.size(), c.drawn) << c.seriesCount;
        for (const SeriesPlan &series : plan.series)
            EXPECT_TRUE(series.title.isEmpty()) << "a missing series title stays empty";
    }
}

TEST(ChartPlanTest, RepeatedLabelsStayApartSoThatEveryPointKeepsOne)
{
    const db::RowSet rows = test::ChartRows({u"business"_s, u"number"_s},
                                            {{u"教师"_s, 3.0}, {u"教师"_s, 1.0}, {u""_s, 2.0}, {QVariant(), 5.0}});

    const ChartPlan plan = PlanChart(test::OneSeries(rows, u"business"_s, u"number"_s, {}));

    ASSERT_EQ(plan.labels.size(), 4);
    // A bar category axis takes each category once, so equal labels would leave later points
    // without one. The empty and the null label have to differ too.
    EXPECT_EQ(QSet<QString>(plan.labels.cbegin(), plan.labels.cend()).size(), 4);
    EXPECT_EQ(plan.labels[0], u"教师"_s);
    // The second label may differ only by blanks or zero-width spaces, so the reader still sees
    // the same word.
    EXPECT_EQ(plan.labels[1].trimmed().remove(u'\u200B'), u"教师"_s);
}

TEST(ChartPlanTest, PieSlicesShowTheirShareOfThePie)
{
    struct Case {
        QList<double> values;
        QStringList labels;
    };
    // Shares are taken from absolute values and rounded to two decimals: -10 and 30 give 10/40 =
    // 25% and 30/40 = 75%. A sum of zero gives 0% instead of a division by zero.
    const QList<Case> cases = {
        {{10, 30}, {u"一号仓 25%"_s, u"二号仓 75%"_s}},
        {{1, 2}, {u"一号仓 33.33%"_s, u"二号仓 66.67%"_s}},
        {{0, 0}, {u"一号仓 0%"_s, u"二号仓 0%"_s}},
        {{-10, 30}, {u"一号仓 25%"_s, u"二号仓 75%"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PieSliceLabels({u"一号仓"_s, u"二号仓"_s}, c.values), c.labels) << c.values.value(0);
}

} // namespace chart_plan_test
} // namespace kalvo::client
