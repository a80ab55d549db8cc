#include "client/query/query_engine.h"

#include "client/query/common_query_run.h"
#include "client/query/custom_query_run.h"
#include "client/query/grid_fill.h"
#include "client/query/price_basis.h"
#include "client/query/query_kinds.h"
#include "client/query/query_window.h"
#include "client/query/result_columns.h"
#include "client/query/totals.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kSpecialReport = u"RunSpecialReport"_s;

} // namespace

QueryEngine::QueryEngine(QueryWindow &window, const QueryOperations &operations, NeedCheck isThere)
    : window_(window), operations_(operations), isThere_(std::move(isThere))
{}

QString QueryEngine::SetupResultColumns(const QString &rname)
{
    QString select = SetUpResultColumns(window_, rname);
    window_.ShowResultColumns();
    return select;
}

void QueryEngine::FillResultGrid(const QString &classText)
{
    FillResultRows(window_, classText);
}

void QueryEngine::ShowTotals()
{
    const QueryState &state = window_.state();
    if (auto shown = ResultTotals(state.QueryKind, state.CanSeeCost, window_.grid(), window_.StatusBarWidth()))
        window_.ShowStatusPanels(*shown);
}

void QueryEngine::RunCommonQuery(const QString &mode)
{
    client::RunCommonQuery(window_, mode);
}

void QueryEngine::RunCustomQuery(const QString &mode)
{
    client::RunCustomQuery(window_, mode);
}

bool QueryEngine::CanRunSpecialReport() const
{
    return operations_.runnable(kSpecialReport, isThere_) != nullptr;
}

void QueryEngine::RunSpecialReport(const QString &mode)
{
    if (const QueryOperation *report = operations_.runnable(kSpecialReport, isThere_))
        report->run(window_, mode);
}

void QueryEngine::RunCommonTab()
{
    window_.ShowPlainActionBar();
    window_.RunBusy([this] {
        QueryState &state = window_.state();
        state.QueryMode = kCommonQueryMode;
        if (QueryKindNamed(state.QueryKind).computed)
            RunSpecialReport(kPlainRun);
        else
            client::RunCommonQuery(window_, kPlainRun);
        ShowTotalsAtPriceBasis(window_);
    });
}

} // namespace kalvo::client
