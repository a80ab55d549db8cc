#include "client/query/headless_query_window.h"

#include "client/query/common_query_run.h"
#include "client/query/custom_query_run.h"
#include "client/query/grid_fill.h"
#include "client/query/query_button.h"
#include "client/query/query_operations.h"
#include "client/query/result_columns.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

HeadlessQueryWindow::HeadlessQueryWindow(RemoteData &server, db::Connection &health, db::Connection &scratch,
                                         LoginState login, const QueryOperations &operations, const QString &kind)
    : operations_(operations), server_(server), health_(health), scratch_(scratch), login_(std::move(login))
{
    state_.QueryKind = kind;
    state_.QueryMode = kCommonQueryMode;
    state_.PriceBasis = u"成本均价"_s;
}

ClientDataSet &HeadlessQueryWindow::dataSet(int number)
{
    return number == 2 ? dataSet2_ : number == 3 ? dataSet3_ : dataSet1_;
}

std::optional<QString> HeadlessQueryWindow::ConditionValue(int tag) const
{
    const auto it = conditions.constFind(tag);
    return it == conditions.cend() ? std::nullopt : std::optional<QString>(*it);
}

QStringList HeadlessQueryWindow::StatusPanelTexts() const
{
    QStringList texts;
    for (const TotalPanel &panel : panels)
        texts << panel.text;
    return texts;
}

QString HeadlessQueryWindow::SetupResultColumns(const QString &rname)
{
    return SetUpResultColumns(*this, rname);
}

void HeadlessQueryWindow::FillResultGrid(const QString &classText)
{
    FillResultRows(*this, classText);
}

void HeadlessQueryWindow::ShowTotals()
{
    if (auto shown = ResultTotals(state_.QueryKind, state_.CanSeeCost, grid_, barWidth))
        panels = *shown;
}

void HeadlessQueryWindow::RunCommonQuery(const QString &mode)
{
    client::RunCommonQuery(*this, mode);
}

void HeadlessQueryWindow::RunCustomQuery(const QString &mode)
{
    client::RunCustomQuery(*this, mode);
}

void HeadlessQueryWindow::RunSpecialReport(const QString &mode)
{
    if (const QueryOperation *report = operations_.find(u"RunSpecialReport"_s))
        report->run(*this, mode);
}

void HeadlessQueryWindow::SpeedButton1Click()
{
    RunQueryButton(*this);
}

} // namespace kalvo::client
