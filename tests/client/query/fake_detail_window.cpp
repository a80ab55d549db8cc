/*
 * Stands in for the detail window in tests: it starts with a fixed state and an empty grid, and
 * logs what is opened as text beside the full arguments.
 */
#include "tests/client/query/fake_detail_window.h"

namespace kalvo::test {

using namespace Qt::StringLiterals;

FakeDetailWindow::FakeDetailWindow(client::Tdata &data, client::LoginState login, const QString &kind)
    : data_(data), login_(std::move(login))
{
    state_.DetailKind = kind;
    state_.PriceBasis = u"成本均价"_s;
    grid_.setGridColumns(2);
    grid_.setGridRows(17);
}

void FakeDetailWindow::OpenDetail(const client::DetailCall &call)
{
    calls_ << u"OpenDetail "_s + call.DetailKind;
    openedDetails_ << call;
}

void FakeDetailWindow::OpenChart(const client::ChartSettings &settings)
{
    calls_ << u"OpenChart "_s + settings.Titles.value(0);
    charts_ << settings;
    QStringList labels;
    // Labels are read now because the rows may be gone later; a chart without a source still adds
    // an empty list, keeping chartLabels_ in step with charts_.
    if (settings.ChartSource)
        for (const db::Row &row : *settings.ChartSource)
            labels << row.text(settings.LabelField);
    chartLabels_ << labels;
}

} // namespace kalvo::test
