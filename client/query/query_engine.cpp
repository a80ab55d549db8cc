/*
 * Carries out the runs of a query window by passing its context and view to the free functions
 * that set up columns, fill rows and execute queries. The special report is looked up among the
 * installed operations at each call. RunCommonTab strings the steps together: action bar, mode,
 * run, then the totals, which need the filled grid.
 */
#include "client/query/query_engine.h"

#include "client/query/common_query_run.h"
#include "client/query/custom_query_run.h"
#include "client/query/grid_fill.h"
#include "client/query/price_basis.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/result_columns.h"
#include "client/query/totals.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kSpecialReport = u"RunSpecialReport"_s;

} // namespace

// The context, view and operations are kept by reference and must outlive the engine.
QueryEngine::QueryEngine(QueryContext &context, QueryView &view, const QueryOperations &operations, NeedCheck isThere)
    : context_(context), view_(view), operations_(operations), isThere_(std::move(isThere))
{}

QString QueryEngine::SetupResultColumns(const QString &rname)
{
    QString select = SetUpResultColumns(context_, view_, rname);
    view_.ShowResultColumns();
    return select;
}

void QueryEngine::FillResultGrid(const QString &classText)
{
    FillResultRows(context_, view_, classText);
}

void QueryEngine::ShowTotals()
{
    const QueryState &state = view_.state();
    // A kind without totals leaves the status panels as they are.
    if (auto shown = ResultTotals(state.QueryKind, state.CanSeeCost, view_.grid(), view_.StatusBarWidth()))
        view_.ShowStatusPanels(*shown);
}

void QueryEngine::RunCommonQuery(const QString &mode)
{
    // Qualified, since the member of the same name hides the free function.
    client::RunCommonQuery(context_, view_, mode);
}

void QueryEngine::RunCustomQuery(const QString &mode)
{
    client::RunCustomQuery(context_, view_, mode);
}

bool QueryEngine::CanRunSpecialReport() const
{
    return operations_.runnable(kSpecialReport, isThere_) != nullptr;
}

void QueryEngine::RunSpecialReport(const QString &mode)
{
    if (const QueryOperation *report = operations_.runnable(kSpecialReport, isThere_))
        report->run(context_, view_, mode);
}

void QueryEngine::RunCommonTab()
{
    view_.ShowPlainActionBar();
    view_.RunBusy([this] {
        QueryState &state = view_.state();
        // Set before the run, so that code reading the mode during it finds the common one.
        state.QueryMode = kCommonQueryMode;
        if (QueryKindNamed(state.QueryKind).computed)
            RunSpecialReport(kPlainRun);
        else
            client::RunCommonQuery(context_, view_, kPlainRun);
        ShowTotalsAtPriceBasis(context_, view_);
    });
}

} // namespace kalvo::client
