#pragma once
// The runs of a query window: the kind's query in a mode on either tab, the
// report computed in code, "查询(&Q)", and the steps each run ends with (the
// grid's columns, its rows, the totals). The window's buttons and the code
// running inside it (sorting, the by-class walk, actions) call them here; they
// work on the window's view and its context. Tests record them by overriding.

#include "client/query/query_operations.h"

#include <QString>

namespace kalvo::client {

class QueryContext;
class QueryView;

class QueryEngine
{
public:
    // A computed kind's report runs when "RunSpecialReport" is installed and
    // `isThere` finds every window it needs.
    QueryEngine(QueryContext &context, QueryView &view, const QueryOperations &operations, NeedCheck isThere);
    virtual ~QueryEngine() = default;
    QueryEngine(const QueryEngine &) = delete;
    QueryEngine &operator=(const QueryEngine &) = delete;

    // Sets the grid's columns from the shown "查询结果" rows of `rname` and
    // gives the select list (the rows' `efname`, computed columns left out).
    virtual QString SetupResultColumns(const QString &rname);
    // Writes the rows of the last result from `FillRow` on.
    virtual void FillResultGrid(const QString &classText);
    // The kind's totals into the status bar, when the kind has any.
    virtual void ShowTotals();
    virtual void RunCommonQuery(const QString &mode);
    virtual void RunCustomQuery(const QString &mode);
    // The report of a kind computed in code; nothing while it cannot run.
    virtual void RunSpecialReport(const QString &mode);
    bool CanRunSpecialReport() const;
    // "查询(&Q)" of the common tab, exactly as a click: the plain action bar,
    // then under the hourglass the kind's run in the plain mode (its report
    // for a computed kind) and the totals, or for 库存查询 off the average
    // cost the re-pricing, which ends with them.
    virtual void RunCommonTab();

private:
    QueryContext &context_;
    QueryView &view_;
    const QueryOperations &operations_;
    NeedCheck isThere_;
};

} // namespace kalvo::client
