/*
 * Drives the chart window through its combo box, check boxes and exit button, then reads back what
 * the QChart holds. The fixture opens a TFchart over rows the test made, finds widgets by object
 * name and sorts the drawn series by their Qt class. A type change replaces the series, so the
 * helpers ask the chart again on each call instead of keeping pointers. Options are checked both
 * right after a click and after later type changes. One test goes through OpenChart instead, which
 * runs the window modally and needs a driver to close it.
 */
#include "client/query/chart/tfchart.h"

#include "client/query/chart/open_chart.h"
#include "client/shell/window_registry.h"
#include "tests/client/modal_driver.h"
#include "tests/client/query/chart/chart_rows.h"
#include "tests/client/screenshot.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QScreen>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace tfchart_test {

const QString kBar = u"柱状图"_s;
const QString kLine = u"单线图"_s;
const QString kPie = u"饼图"_s;
const QString kPoint = u"离散图"_s;
const QString kArea = u"区域图"_s;

// The shown rows of 商品分布查询 without its total row, as the detail window charts them.
db::RowSet GoodsDistribution()
{
    return test::ChartRows({u"id"_s, u"storename"_s, u"kcnumber"_s, u"cbjj"_s, u"kcmoney"_s},
                           {
                               {1, u"总店仓库"_s, 120.0, 35.5, 4260.0},
                               {2, u"东街分店"_s, 45.0, 35.5, 1597.5},
                               {3, u"西湖分店"_s, 35.0, 35.5, 1242.5},
                           });
}

// The settings hold the address of `rows`, not a copy, so pass a named row set and not a
// temporary.
ChartSettings GoodsDistributionChart(const db::RowSet &rows)
{
    return test::OneSeries(rows, u"storename"_s, u"kcnumber"_s, {u"依视路钻晶A4镜片库存分布图"_s, u"本月发生额"_s});
}

class TFchartTest : public testing::Test
{
protected:
    void open(const ChartSettings &settings)
    {
        window_ = std::make_unique<TFchart>(settings);
        window_->show();
    }
    // Choosing the type that is already current changes no index, so Qt signals nothing and the
    // chart stays as it was drawn.
    void choose(const QString &type) { child<QComboBox>(u"ComboBox1"_s).setCurrentText(type); }
    // A click toggles, so this unticks only a box that is ticked, as all three are when the window
    // opens. The same click on an unticked box ticks it again.
    void untick(const QString &box) { child<QCheckBox>(box).click(); }
    // The search goes through the whole widget tree below the window, so the caller needs the
    // object name but not the panel that holds the widget.
    template <typename Widget>
    Widget &child(const QString &name) const
    {
        auto *found = window_->findChild<Widget *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
    QChart &chart() const { return window_->chart(); }
    QList<QAbstractSeries *> series() const { return chart().series(); }

    // The cast accepts subclasses as well: asking for QXYSeries finds line and scatter series
    // alike, which lets one loop check both.
    template <typename Series>
    QList<Series *> seriesOf() const
    {
        QList<Series *> found;
        for (QAbstractSeries *one : series())
            if (auto *typed = qobject_cast<Series *>(one))
                found << typed;
        return found;
    }
    // Gives an empty list both when there is no horizontal axis, as with pies, and when the first
    // one is not a category axis.
    QStringList categories() const
    {
        const QList<QAbstractAxis *> axes = chart().axes(Qt::Horizontal);
        auto *axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
        return axis ? axis->categories() : QStringList();
    }
    QStringList sliceLabels() const
    {
        QStringList labels;
        for (QPieSeries *pie : seriesOf<QPieSeries>())
            for (QPieSlice *slice : pie->slices())
                labels << slice->label();
        return labels;
    }
    bool labelsShown() const;
    bool filledWithGradients() const;

    std::unique_ptr<TFchart> window_;
};

// True only if every series shows its labels, so a false result proves no more than one hidden
// label. A chart without series counts as not shown, or an empty chart would pass. Area series
// need their own branch because QAreaSeries does not derive from QXYSeries.
bool TFchartTest::labelsShown() const
{
    bool shown = !series().isEmpty();
    for (QAbstractSeries *one : series()) {
        if (auto *bars = qobject_cast<QBarSeries *>(one))
            shown &= bars->isLabelsVisible();
        else if (auto *points = qobject_cast<QXYSeries *>(one))
            shown &= points->pointLabelsVisible();
        else if (auto *area = qobject_cast<QAreaSeries *>(one))
            shown &= area->pointLabelsVisible();
        else if (auto *pie = qobject_cast<QPieSeries *>(one))
            for (QPieSlice *slice : pie->slices())
                shown &= slice->isLabelVisible();
    }
    return shown;
}

// The chart's graphics effect and the gradient fills have to be there together. Without the effect
// the result is false whatever the fills are, so tests of flat fills look at the brushes
// themselves. Line and scatter series are not inspected; for them the effect alone decides.
bool TFchartTest::filledWithGradients() const
{
    bool gradients = chart().graphicsEffect() != nullptr;
    for (QBarSeries *bars : seriesOf<QBarSeries>())
        for (QBarSet *set : bars->barSets())
            gradients &= set->brush().gradient() != nullptr;
    for (QPieSeries *pie : seriesOf<QPieSeries>())
        for (QPieSlice *slice : pie->slices())
            gradients &= slice->brush().gradient() != nullptr;
    for (QAreaSeries *area : seriesOf<QAreaSeries>())
        gradients &= area->brush().gradient() != nullptr;
    return gradients;
}

TEST_F(TFchartTest, OpensScreenSizedAsBarsWithValuesLegendAndTheBottomPanel)
{
    const db::RowSet rows = GoodsDistribution();
    open(GoodsDistributionChart(rows));

    EXPECT_EQ(window_->windowTitle(), u"图表"_s);
    const QSize screen = window_->screen()->size();
    // The size follows the screen: 1920 by 1080 would give a window of 1910 by 1050.
    EXPECT_EQ(window_->size(), QSize(screen.width() - 10, screen.height() - 30));
    EXPECT_EQ(child<QComboBox>(u"ComboBox1"_s).currentText(), kBar);
    EXPECT_EQ(child<QWidget>(u"Panel1"_s).height(), 73);
    for (const QString &box : {u"CheckBox1"_s, u"CheckBox2"_s, u"CheckBox3"_s})
        EXPECT_TRUE(child<QCheckBox>(box).isChecked()) << box.toStdString();
    EXPECT_EQ(chart().title(), u"依视路钻晶A4镜片库存分布图"_s);
    EXPECT_EQ(chart().titleBrush().color(), QColor(Qt::blue));

    const QList<QBarSeries *> bars = seriesOf<QBarSeries>();
    ASSERT_EQ(bars.size(), 1);
    ASSERT_EQ(bars[0]->count(), 1);
    const QBarSet &set = *bars[0]->barSets()[0];
    EXPECT_EQ(set.label(), u"本月发生额"_s);
    // The values stand in row order, so the bar at index i belongs to category i below.
    EXPECT_EQ((QList<double>{set.at(0), set.at(1), set.at(2)}), (QList<double>{120, 45, 35}));
    EXPECT_EQ(categories(), (QStringList{u"总店仓库"_s, u"东街分店"_s, u"西湖分店"_s}));
    EXPECT_EQ(bars[0]->labelsFormat(), u"@value"_s);
    EXPECT_TRUE(labelsShown());
    EXPECT_TRUE(filledWithGradients());
    EXPECT_TRUE(chart().legend()->isVisible());
}

TEST_F(TFchartTest, EachTypeDrawsOneSeriesOfItsKindPerValueField)
{
    const db::RowSet rows = test::ChartRows({u"yf"_s, u"byxsnumber"_s, u"byxsmoney"_s},
                                            {{u"2024-01"_s, 12.0, 1500.0}, {u"2024-02"_s, 8.0, 980.0}});
    open({u"yf"_s, {u"byxsnumber"_s, u"byxsmoney"_s}, {u"每月销售情况比较"_s, u"销售量"_s, u"销售额"_s}, 2, &rows});
    struct Case {
        QString type;
        QAbstractSeries::SeriesType series;
        qsizetype count;
    };
    // Two value fields make two series of each type except bars, where a single QBarSeries holds
    // both fields as bar sets. Bars come last because the window already opens with them; this way
    // each choice is a real change.
    const QList<Case> cases = {
        {kLine, QAbstractSeries::SeriesTypeLine, 2},     {kPie, QAbstractSeries::SeriesTypePie, 2},
        {kPoint, QAbstractSeries::SeriesTypeScatter, 2}, {kArea, QAbstractSeries::SeriesTypeArea, 2},
        {kBar, QAbstractSeries::SeriesTypeBar, 1},
    };
    for (const Case &c : cases) {
        choose(c.type);
        ASSERT_EQ(series().size(), c.count) << c.type.toStdString();
        QStringList names;
        for (QAbstractSeries *one : series()) {
            EXPECT_EQ(one->type(), c.series) << c.type.toStdString();
            names << one->name();
        }
        // Pies have no axes, so their labels are not categories, and two pies have to differ in
        // position or they would cover each other.
        if (c.type == kPie) {
            EXPECT_TRUE(chart().axes().isEmpty());
            EXPECT_LT(seriesOf<QPieSeries>()[0]->horizontalPosition(), seriesOf<QPieSeries>()[1]->horizontalPosition())
                << "pies stand side by side";
        } else {
            EXPECT_EQ(categories(), (QStringList{u"2024-01"_s, u"2024-02"_s})) << c.type.toStdString();
        }
        // The lone bar series is left out here, since the field titles belong to its bar sets and
        // not to the series.
        if (c.count == 2) {
            EXPECT_EQ(names, (QStringList{u"销售量"_s, u"销售额"_s})) << c.type.toStdString();
        }
    }
    // The loop drew scatter series on its way and ended on bars, so one found here would be a
    // leftover.
    const QList<QScatterSeries *> none = seriesOf<QScatterSeries>();
    EXPECT_TRUE(none.isEmpty()) << "a type change frees the series before";
}

TEST_F(TFchartTest, PointsLieAtTheirRowIndexWithTheirValue)
{
    const db::RowSet rows = GoodsDistribution();
    open(GoodsDistributionChart(rows));
    for (const QString &type : {kLine, kPoint}) {
        choose(type);
        const QList<QXYSeries *> points = seriesOf<QXYSeries>();
        ASSERT_EQ(points.size(), 1);
        // The x value is the row index because a category axis centres category i on i; the point
        // {1, 45} thus lies over the second store.
        EXPECT_EQ(points[0]->points(), (QList<QPointF>{{0, 120}, {1, 45}, {2, 35}})) << type.toStdString();
        EXPECT_EQ(points[0]->pointLabelsFormat(), u"@yPoint"_s);
    }
    choose(kArea);
    ASSERT_EQ(seriesOf<QAreaSeries>().size(), 1);
    // An area series has no points of its own; its upper line carries the values.
    EXPECT_EQ(seriesOf<QAreaSeries>()[0]->upperSeries()->points(), (QList<QPointF>{{0, 120}, {1, 45}, {2, 35}}));
}

TEST_F(TFchartTest, PieShowsPercentagesAndBarsShowValuesAgain)
{
    const db::RowSet rows = GoodsDistribution();
    open(GoodsDistributionChart(rows));

    choose(kPie);
    // The three stock numbers add up to 200, so the shares are 120/200 = 60%, 45/200 = 22.5% and
    // 35/200 = 17.5%.
    EXPECT_EQ(sliceLabels(), (QStringList{u"总店仓库 60%"_s, u"东街分店 22.5%"_s, u"西湖分店 17.5%"_s}));
    EXPECT_TRUE(labelsShown());
    const QList<QLegendMarker *> markers = chart().legend()->markers();
    // A pie gets one legend marker per slice, not one per series, hence three markers for one pie.
    ASSERT_EQ(markers.size(), 3);
    EXPECT_EQ(markers[0]->label(), u"总店仓库 60%"_s) << "the legend shows the percentage too";

    choose(kBar);
    ASSERT_EQ(seriesOf<QBarSeries>().size(), 1);
    EXPECT_EQ(seriesOf<QBarSeries>()[0]->labelsFormat(), u"@value"_s);
    EXPECT_TRUE(labelsShown());
    EXPECT_TRUE(sliceLabels().isEmpty());
}

TEST_F(TFchartTest, UntickedOptionsActAtOnceAndStaySoAcrossTypeChanges)
{
    const db::RowSet rows = GoodsDistribution();
    open(GoodsDistributionChart(rows));

    // Each box is checked right after its click with no type change in between, which proves that
    // the option acts on the chart already drawn.
    untick(u"CheckBox2"_s);
    EXPECT_FALSE(labelsShown());
    untick(u"CheckBox1"_s);
    EXPECT_FALSE(filledWithGradients());
    EXPECT_EQ(chart().graphicsEffect(), nullptr);
    untick(u"CheckBox3"_s);
    EXPECT_FALSE(chart().legend()->isVisible());

    // Each new type builds new series, so the options have to be applied again each time. The loop
    // ends on bars because the check of the fills below reads bar sets.
    for (const QString &type : {kPie, kLine, kPoint, kArea, kBar}) {
        choose(type);
        EXPECT_FALSE(labelsShown()) << type.toStdString();
        EXPECT_EQ(chart().graphicsEffect(), nullptr) << type.toStdString();
        EXPECT_FALSE(chart().legend()->isVisible()) << type.toStdString();
    }
    for (QBarSet *set : seriesOf<QBarSeries>()[0]->barSets())
        EXPECT_EQ(set->brush().gradient(), nullptr) << "flat fills";

    // The legend box stays unticked; neither helper below depends on it.
    child<QCheckBox>(u"CheckBox1"_s).click();
    child<QCheckBox>(u"CheckBox2"_s).click();
    EXPECT_TRUE(filledWithGradients());
    EXPECT_TRUE(labelsShown());
}

TEST_F(TFchartTest, NoSeriesDrawsTheTitleAloneAlsoAfterATypeChange)
{
    const db::RowSet rows = GoodsDistribution();
    ChartSettings settings = GoodsDistributionChart(rows);
    // The value field, its title and the rows stay in place, so the count alone keeps the series
    // away.
    settings.SeriesCount = 0;
    open(settings);

    // The first pass chooses the type the window opened with and so checks the untouched chart;
    // the last returns to bars after two real changes.
    for (const QString &type : {kBar, kPie, kArea, kBar}) {
        choose(type);
        EXPECT_EQ(chart().title(), u"依视路钻晶A4镜片库存分布图"_s);
        EXPECT_TRUE(series().isEmpty()) << type.toStdString();
        EXPECT_TRUE(chart().axes().isEmpty()) << type.toStdString();
    }
}

TEST_F(TFchartTest, CustomerOccupationsChartBusinessAgainstNumber)
{
    // The numbers are ints here, unlike in the other tests, and still have to arrive as doubles.
    // The last row has an empty occupation and keeps its place as a category with an empty name.
    const db::RowSet rows =
        test::ChartRows({u"business"_s, u"number"_s}, {{u"教师"_s, 12}, {u"医生"_s, 7}, {u"学生"_s, 30}, {u""_s, 2}});
    open(test::OneSeries(rows, u"business"_s, u"number"_s, {u"客户职业统计图"_s, u"人数"_s}));

    EXPECT_EQ(chart().title(), u"客户职业统计图"_s);
    EXPECT_EQ(categories(), (QStringList{u"教师"_s, u"医生"_s, u"学生"_s, u""_s}));
    const QBarSet &set = *seriesOf<QBarSeries>().at(0)->barSets().at(0);
    EXPECT_EQ(set.label(), u"人数"_s);
    EXPECT_EQ((QList<double>{set.at(0), set.at(1), set.at(2), set.at(3)}), (QList<double>{12, 7, 30, 2}));
}

TEST_F(TFchartTest, ExitStaysAtTheRightAndEscapeOrExitCloses)
{
    const db::RowSet rows = GoodsDistribution();
    open(GoodsDistributionChart(rows));
    const auto &exit = child<QToolButton>(u"SpeedButton1"_s);
    const auto &panel = child<QWidget>(u"Panel1"_s);
    EXPECT_EQ(exit.text(), u"退出(&Q)"_s);
    EXPECT_EQ(exit.size(), QSize(70, 25));
    for (const int width : {700, 1000}) {
        window_->resize(width, 500);
        // Lets pending resize and layout work finish before the geometry is read.
        QCoreApplication::processEvents();
        // QRect::right() is left + width - 1, so the 1 gives the true edge. The button keeps 7
        // pixels free beside it: in a panel 700 wide it ends at 693.
        EXPECT_EQ(exit.geometry().right() + 1, panel.width() - 7) << width;
    }

    // The event goes straight to the window, so the test does not depend on which widget has the
    // keyboard focus.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &escape);
    EXPECT_FALSE(window_->isVisible());

    // Escape only hides the window, which the fixture still owns, so it can be shown again to try
    // the button.
    window_->show();
    child<QToolButton>(u"SpeedButton1"_s).click();
    EXPECT_FALSE(window_->isVisible());
}

TEST(ChartWindowTest, OpensModallyAndIsRegisteredForItsCallers)
{
    const db::RowSet rows = GoodsDistribution();
    QString shownTitle;
    test::ModalDriver driver;
    // The step has to be queued before OpenChart, which does not return until the dialog closes.
    // It closes the dialog itself and copies the title while the dialog is open.
    driver.then([&shownTitle](QDialog &dialog) {
        shownTitle = dialog.windowTitle();
        dialog.reject();
    });
    OpenChart(GoodsDistributionChart(rows));
    EXPECT_EQ(shownTitle, u"图表"_s);
    EXPECT_TRUE(driver.done());

    WindowRegistry windows;
    RegisterChartWindow(windows);
    EXPECT_TRUE(windows.provides(u"TFchart"_s));
}

// The pictures show the stores' bars, then their pie, with their labels,
// under the chart's title, the exit at the bottom panel's right.
TEST_F(TFchartTest, ScreenshotsOfTheGoodsDistribution)
{
    const db::RowSet rows = GoodsDistribution();
    open(GoodsDistributionChart(rows));
    // A fixed size keeps the pictures independent of the screen the test runs on.
    window_->resize(900, 560);
    QCoreApplication::processEvents();
    const QStringList stores = {u"总店仓库"_s, u"东街分店"_s, u"西湖分店"_s};
    EXPECT_EQ(chart().title(), u"依视路钻晶A4镜片库存分布图"_s);
    EXPECT_EQ(categories(), stores);
    EXPECT_TRUE(labelsShown());
    const auto &exit = child<QToolButton>(u"SpeedButton1"_s);
    EXPECT_TRUE(exit.isVisible());
    // The button's position is relative to its parent, so it is mapped to window coordinates
    // before the comparison.
    EXPECT_TRUE(window_->rect().contains(QRect(exit.mapTo(window_.get(), QPoint()), exit.size())));
    test::SaveScreenshot(*window_, u"chart-goods-distribution-bar.png"_s);

    choose(kPie);
    // A plain processEvents call does not carry out pending deleteLater requests, so they are run
    // explicitly for all objects before the picture is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(sliceLabels().size(), stores.size());
    // The size check above does not stop the test when it fails, so the loop is bounded by both
    // lists.
    for (qsizetype i = 0; i < stores.size() && i < sliceLabels().size(); ++i)
        EXPECT_TRUE(sliceLabels()[i].contains(stores[i])) << sliceLabels()[i].toStdString();
    EXPECT_TRUE(labelsShown());
    test::SaveScreenshot(*window_, u"chart-goods-distribution-pie.png"_s);
}

} // namespace tfchart_test
} // namespace kalvo::client
