#pragma once
// The query window without widgets: the engine's runs, fill and totals on a
// grid in memory, the condition values given by tag. It is its own client:
// the server and local databases it is given, no window or dialog opens. The
// benchmarks run queries through it, as the command-line reports do.

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/query/totals.h"
#include "client/core/client_dataset.h"
#include "client/core/login_state.h"

#include <QMap>
#include <QStringList>

namespace kalvo::client {

class HeadlessQueryWindow : public QueryView, public QueryContext
{
public:
    HeadlessQueryWindow(RemoteData &server, db::Connection &health, db::Connection &scratch, LoginState login,
                        const QueryOperations &operations, const QString &kind);

    QueryState &state() override { return state_; }
    ResultGrid &grid() override { return grid_; }
    int currentRow() const override { return currentRow_; }
    void setCurrentRow(int row) override { currentRow_ = row; }
    GridSelection selection() const override { return {0, currentRow_, 0, currentRow_}; }
    int StatusBarWidth() const override { return barWidth; }
    void ShowStatusPanels(const QList<TotalPanel> &shown) override { panels = shown; }
    QStringList StatusPanelTexts() const override;
    std::optional<QString> ConditionValue(int tag) const override;
    void FocusCondition(int) override {}
    QString CustomConditionText() const override { return customText; }
    // No window opens without a screen.
    void OpenChart(const ChartSettings &) override {}
    bool ShowPrintDialog(const QString &, PrintTable &) override { return false; }

    QueryEngine &engine() override { return engine_; }
    RemoteData &server() override { return server_; }
    ClientDataSet &dataSet(int number) override;
    db::Connection &health() override { return health_; }
    db::Connection &scratch() override { return scratch_; }
    const LoginState &login() const override { return login_; }
    bool HasRight(const QString &right) override { return rights.contains(right); }
    QHash<QString, QString> OpenWindow(const QString &, const QList<QPair<QString, QString>> &) override { return {}; }
    QStringList ShowDialog(const QString &, const QStringList & = {}) override { return {}; }

    QMap<int, QString> conditions; // tag → an edit's text, or "true"/"false" for a box
    QString customText;
    QStringList rights;
    int barWidth = 780;       // of the status bar the totals are laid out on
    QList<TotalPanel> panels; // the totals of the last run

private:
    RemoteData &server_;
    db::Connection &health_;
    db::Connection &scratch_;
    LoginState login_;
    QueryState state_;
    ResultGrid grid_;
    int currentRow_ = 1;
    ClientDataSet dataSet1_{server_, DataSetProvider1};
    ClientDataSet dataSet2_{server_, DataSetProvider2};
    ClientDataSet dataSet3_{server_, DataSetProvider3};
    QueryEngine engine_; // every window a report needs counts as there
};

} // namespace kalvo::client
