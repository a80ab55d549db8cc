#pragma once
// What the query window shows and asks, as the code running inside it (the
// engine's runs, the reports computed in code, the row drill-downs and the
// actions of its buttons) sees it: its state, its result grid and cursor, the
// status bar, the condition controls, and the chart and print dialogs. That
// code takes the client around the window and its runs (query_context.h)
// beside it. The window implements it; the query window without a screen and
// tests without widgets.

#include "client/query/chart_settings.h"
#include "client/query/query_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kalvo::client {

class PrintTable;
class ResultGrid;
struct GridSelection;
struct TotalPanel;

class QueryView
{
public:
    virtual ~QueryView() = default;

    virtual QueryState &state() = 0;
    virtual ResultGrid &grid() = 0; // StringGrid1
    // After the grid's columns were set up: the view shows them.
    virtual void ShowResultColumns() {}
    // The grid row of the cursor, from 1.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
    // The block of cells the user selected; one cell when nothing more is.
    virtual GridSelection selection() const = 0;

    // The width the status bar's panels are laid out on.
    virtual int StatusBarWidth() const = 0;
    virtual void ShowStatusPanels(const QList<TotalPanel> &panels) = 0;
    // The texts of the status bar's panels in order; none while the bar is hidden.
    virtual QStringList StatusPanelTexts() const = 0;
    // Before "查询(&Q)" runs: the kind's action bar of the plain mode again.
    virtual void ShowPlainActionBar() {}

    // The first condition control of the common tab tagged `tag` (the row's
    // `ord`): an edit's text, or "true"/"false" for a check box or radio
    // button; none when no control carries the tag.
    virtual std::optional<QString> ConditionValue(int tag) const = 0;
    virtual void FocusCondition(int tag) = 0;
    // The custom tab's condition text (`Memo1`).
    virtual QString CustomConditionText() const = 0;

    // The chart window "TFchart", modal, over rows the caller holds.
    virtual void OpenChart(const ChartSettings &settings) = 0;
    // The print dialog on the layout `printName` with the rows of `table`;
    // whether a page was previewed, printed or written.
    virtual bool ShowPrintDialog(const QString &printName, PrintTable &table) = 0;
    // Runs `work` under the hourglass with the window disabled; both come
    // back also after a failure.
    virtual void RunBusy(const std::function<void()> &work) { work(); }
};

} // namespace kalvo::client
