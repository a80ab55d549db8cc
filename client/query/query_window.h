#pragma once
// What the query window offers the code that runs inside it (the reports
// computed in code, the row drill-downs and the actions of its buttons): its
// state, its result grid and cursor, the server's datasets, the local
// databases, and the operations that set up, fill and total the grid and run
// the kind's query again. The window implements it; tests implement it
// without widgets.

#include "client/query/chart_settings.h"
#include "client/query/query_state.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class ClientDataSet;
class PrintTable;
class RemoteData;
class ResultGrid;
struct GridSelection;
struct LoginState;

class QueryWindow
{
public:
    virtual ~QueryWindow() = default;

    virtual QueryState &state() = 0;
    virtual ResultGrid &grid() = 0; // StringGrid1
    // The grid row of the cursor, from 1.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
    // The block of cells the user selected; one cell when nothing more is.
    virtual GridSelection selection() const = 0;
    // The texts of the status bar's panels in order; none while the bar is hidden.
    virtual QStringList StatusPanelTexts() const = 0;

    virtual RemoteData &server() = 0;
    // ClientDataSet1 (the result, on DataSetProvider1), 2 and 3.
    virtual ClientDataSet &dataSet(int number) = 0;
    virtual db::Connection &health() = 0;
    virtual db::Connection &scratch() = 0;
    virtual const LoginState &login() const = 0;
    virtual bool HasRight(const QString &right) = 0;
    // Opens a registered window ("TFqdetail", "TFdialog:设置库存上下限" …) with
    // its mode fields and gives back its result fields.
    virtual QHash<QString, QString> OpenWindow(const QString &window,
                                               const QList<QPair<QString, QString>> &fields) = 0;
    // TFdialog in `mode` with its defaults; its Answers, empty when cancelled.
    virtual QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) = 0;
    // The chart window "TFchart", modal, over rows the caller holds.
    virtual void OpenChart(const ChartSettings &settings) = 0;
    // The print dialog on the layout `printName` with the rows of `table`;
    // whether a page was previewed, printed or written.
    virtual bool ShowPrintDialog(const QString &printName, PrintTable &table) = 0;

    // The first condition control of the common tab tagged `tag` (the row's
    // `ord`): an edit's text, or "true"/"false" for a check box or radio
    // button; none when no control carries the tag.
    virtual std::optional<QString> ConditionValue(int tag) const = 0;
    virtual void FocusCondition(int tag) = 0;
    // The custom tab's condition text (`Memo1`).
    virtual QString CustomConditionText() const = 0;

    // Sets the grid's columns from the shown "查询结果" rows of `rname` and
    // gives the select list (the rows' `efname`, computed columns left out).
    virtual QString SetupResultColumns(const QString &rname) = 0;
    // Writes the rows of the last result from `FillRow` on.
    virtual void FillResultGrid(const QString &classText) = 0;
    virtual void ShowTotals() = 0;
    virtual void RunCommonQuery(const QString &mode) = 0;
    virtual void RunCustomQuery(const QString &mode) = 0;
    // The report of a kind computed in code ("RunSpecialReport" of the
    // operations); nothing while that is not installed.
    virtual void RunSpecialReport(const QString &mode) = 0;
    // "查询(&Q)" of the common tab, exactly as a click.
    virtual void SpeedButton1Click() = 0;
    virtual void BuildConditionPanel() = 0;
    // Runs `work` under the hourglass with the window disabled; both come
    // back also after a failure.
    virtual void RunBusy(const std::function<void()> &work) { work(); }
};

} // namespace kalvo::client
