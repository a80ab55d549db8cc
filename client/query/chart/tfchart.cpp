/*
 * Lays a caller's rows out as a Qt chart in a modal window whose bottom panel redraws or restyles
 * it. The constructor only builds and connects the controls; the first drawing happens in
 * FormShow. A change of type makes a new plan from the stored settings and replaces the chart's
 * series and axes, after which the axis fonts and the three switches must be applied again to the
 * new objects. A click on a switch changes the existing chart without a redraw, and the check
 * boxes themselves are the only place where their settings are kept.
 */
#include "client/query/chart/tfchart.h"

#include "client/query/chart/chart_series.h"
#include "client/query/chart/open_chart.h"
#include "client/shell/failure_handler.h"
#include "client/shell/window_registry.h"
#include "platform/report/report_fonts.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

constexpr int kPanelHeight = 73;
constexpr int kTitlePixels = 12;

QFont ChartFont()
{
    return QFont(report::InstalledFamily(u"宋体"_s));
}

} // namespace

TFchart::TFchart(const ChartSettings &settings, QWidget *parent)
    : FormDialog(parent),
      settings_(settings),
      DBChart1(new QChartView),
      ComboBox1(new QComboBox),
      CheckBox1(addCheckBox(u"CheckBox1"_s, u"三维"_s)),
      CheckBox2(addCheckBox(u"CheckBox2"_s, u"显示值"_s)),
      CheckBox3(addCheckBox(u"CheckBox3"_s, u"显示图例"_s))
{
    setWindowTitle(u"图表"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(585, 404);
    DBChart1->setObjectName(u"DBChart1"_s);
    DBChart1->setRenderHint(QPainter::Antialiasing);
    // The white back wall lies under the chart, so that the 3D stand-in's
    // shadow falls on it.
    DBChart1->setBackgroundBrush(Qt::white);
    // With the chart's own background hidden, the white brush of the view shows through behind the
    // plot.
    chart().setBackgroundVisible(false);
    chart().legend()->setFont(ChartFont());
    chart().legend()->setLabelColor(Qt::black);
    applyTitleFont();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DBChart1, 1);
    layout->addWidget(makePanel());
}

QChart &TFchart::chart() const
{
    return *DBChart1->chart();
}

// Runs from the constructor's initialiser list, before the later members exist, so it must not use
// them. The box starts without a parent and gets one when makePanel puts it in the row layout.
QCheckBox *TFchart::addCheckBox(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

QWidget *TFchart::makePanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"Panel1"_s);
    panel->setFixedHeight(kPanelHeight);
    auto *label = new QLabel(u"图形类型："_s);
    label->setObjectName(u"Label1"_s);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems(ChartTypeNames());
    auto *exit = new QToolButton;
    exit->setObjectName(u"SpeedButton1"_s);
    exit->setText(u"退出(&Q)"_s);
    exit->setFixedSize(70, 25);

    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 0, 7, 0);
    row->setSpacing(16);
    row->addWidget(label);
    row->addWidget(ComboBox1);
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3})
        row->addWidget(box);
    row->addStretch(1);
    row->addWidget(exit);

    // Connected after the items are added: filling an empty combo box moves its index from -1 to
    // 0, which would otherwise draw the chart from inside the constructor.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { ComboBox1Change(); }); });
    // The clicked signal comes from the user's action and not from setChecked, so setting a box in
    // code changes the chart only if the handler is called as well.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { Guarded([this] { CheckBox1Click(); }); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { Guarded([this] { CheckBox2Click(); }); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { Guarded([this] { CheckBox3Click(); }); });
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    return panel;
}

void TFchart::applyTitleFont()
{
    QFont font = ChartFont();
    font.setPixelSize(kTitlePixels);
    chart().setTitleFont(font);
    chart().setTitleBrush(Qt::blue);
}

// Works on the axes the chart has at this moment, so it has to follow DrawPlan. On a chart without
// axes it does nothing.
void TFchart::applyAxisFonts()
{
    for (QAbstractAxis *axis : chart().axes()) {
        axis->setLabelsFont(ChartFont());
        axis->setLabelsColor(Qt::black);
    }
}

void TFchart::FormShow()
{
    if (const QScreen *shown = screen())
        resize(shown->size().width() - 10, shown->size().height() - 30);
    // An empty title list gives an empty title, as value(0) returns a default string when there is
    // no item 0.
    chart().setTitle(settings_.Titles.value(0));
    // The blocker keeps setCurrentIndex from drawing through the signal; the direct call below
    // then draws exactly once, whether or not the index changed.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
}

void TFchart::ComboBox1Change()
{
    // The combo index is cast straight to ChartType, so the order of ChartTypeNames() must match
    // the enumerators.
    DrawPlan(chart(), PlanChart(settings_), ChartType(ComboBox1->currentIndex()));
    applyAxisFonts();
    CheckBox1Click();
    CheckBox2Click();
    CheckBox3Click();
}

void TFchart::CheckBox1Click()
{
    SetRelief(chart(), CheckBox1->isChecked());
}

void TFchart::CheckBox2Click()
{
    ShowPointLabels(chart(), CheckBox2->isChecked());
}

void TFchart::CheckBox3Click()
{
    chart().legend()->setVisible(CheckBox3->isChecked());
}

// The window copies the settings but not the rows behind ChartSource. As exec() returns only when
// the window closes, those rows must stay alive for the length of this call.
void OpenChart(const ChartSettings &settings, QWidget *parent)
{
    TFchart window(settings, parent);
    window.exec();
}

// The chart draws rows a caller already holds, which the registry's string
// fields cannot carry: callers open it by OpenChart, and the registration
// tells the buttons that need it that it is there.
void RegisterChartWindow(WindowRegistry &windows)
{
    windows.addFeature(u"TFchart"_s);
}

} // namespace kalvo::client
