#pragma once
// The chart window "图表": the caller's rows drawn as a bar, line, pie,
// point or area chart of one series per value field, above a bottom panel
// that picks the type and switches the stand-in for 3D, the point labels and
// the legend. Nothing is written anywhere; the rows are only read.

#include "client/query/chart/chart_plan.h"
#include "client/shell/form_dialog.h"

class QCheckBox;
class QComboBox;
class QWidget;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace kalvo::client {

class TFchart : public FormDialog
{
    Q_OBJECT

public:
    explicit TFchart(const ChartSettings &settings, QWidget *parent = nullptr);

    // Screen-sized, "柱状图" with the title and a bar series per value field.
    void FormShow() override;
    void ComboBox1Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();

    QChart &chart() const;

private:
    QWidget *makePanel();
    QCheckBox *addCheckBox(const QString &name, const QString &caption);
    void applyTitleFont();
    void applyAxisFonts();

    const ChartSettings settings_;
    QChartView *DBChart1;
    QComboBox *ComboBox1;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
};

} // namespace kalvo::client
