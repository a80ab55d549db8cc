#pragma once
// The query window without widgets, for the tests of the engine: a logged-in
// client on a real server (the window its own context), the state and grid of
// a window of `kind`, the condition controls as a map of tag → value, and the
// engine's runs recorded rather than run.

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/login_state.h"
#include "client/core/tdata.h"
#include "tests/client/query/window_recorder.h"

#include <QMap>
#include <QStringList>

namespace kalvo::test {

class FakeQueryWindow;

// The engine of a FakeQueryWindow: each run goes to the window's recording
// method of the same name.
class FakeQueryEngine : public client::QueryEngine
{
public:
    explicit FakeQueryEngine(FakeQueryWindow &window);

    QString SetupResultColumns(const QString &rname) override;
    void FillResultGrid(const QString &classText) override;
    void ShowTotals() override;
    void RunCommonQuery(const QString &mode) override;
    void RunCustomQuery(const QString &mode) override;
    void RunSpecialReport(const QString &mode) override;
    void RunCommonTab() override;

private:
    FakeQueryWindow &fake_;
};

class FakeQueryWindow : public client::QueryView, public client::QueryContext, public WindowRecorder
{
public:
    FakeQueryWindow(client::Tdata &data, client::LoginState login, const QString &kind);

    client::QueryState &state() override { return state_; }
    client::ResultGrid &grid() override { return grid_; }
    int currentRow() const override { return currentRow_; }
    void setCurrentRow(int row) override { currentRow_ = row; }
    client::GridSelection selection() const override;
    int StatusBarWidth() const override { return 780; }
    void ShowStatusPanels(const QList<client::TotalPanel> &panels) override;
    QStringList StatusPanelTexts() const override { return panelTexts_; }
    client::QueryEngine &engine() override { return engine_; }
    client::RemoteData &server() override { return data_; }
    client::ClientDataSet &dataSet(int number) override;
    db::Connection &health() override { return data_.Dbsetdata(); }
    db::Connection &scratch() override { return data_.Dbywdata(); }
    const client::LoginState &login() const override { return login_; }
    bool HasRight(const QString &right) override { return rights_.contains(right); }
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override
    {
        return recordWindow(window, fields);
    }
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override
    {
        return recordDialog(mode, defaults);
    }
    // Records "OpenChart <title>" and what the chart was given.
    void OpenChart(const client::ChartSettings &settings) override;
    bool ShowPrintDialog(const QString &printName, client::PrintTable &table) override
    {
        return recordPrint(printName, table);
    }

    std::optional<QString> ConditionValue(int tag) const override;
    void FocusCondition(int tag) override { focused_ = tag; }
    QString CustomConditionText() const override { return customText_; }

    // The engine's runs, recorded; tests override them.
    virtual QString SetupResultColumns(const QString &rname);
    virtual void FillResultGrid(const QString &classText);
    virtual void ShowTotals() { calls_ << QStringLiteral("ShowTotals"); }
    virtual void RunCommonQuery(const QString &mode) { calls_ << QStringLiteral("RunCommonQuery ") + mode; }
    virtual void RunCustomQuery(const QString &mode) { calls_ << QStringLiteral("RunCustomQuery ") + mode; }
    virtual void RunSpecialReport(const QString &mode) { calls_ << QStringLiteral("RunSpecialReport ") + mode; }
    virtual void RunCommonTab() { calls_ << QStringLiteral("RunCommonTab"); }

    // Test set-up and what the window saw.
    QMap<int, QString> conditions_; // tag → an edit's text, or "true"/"false"
    QString customText_;
    QStringList rights_;
    int focused_ = 0;
    // Recorded besides the windows, dialogs and prints: "SetupResultColumns 进货查询",
    // "FillResultGrid <class>", "RunCommonQuery <mode>" …
    // With a column named, each fill records its class text, ":" and that
    // column of the rows it reads (the local copy when there is one), joined by ",".
    QString fillColumn_;
    QStringList filled_;
    std::optional<client::GridSelection> selection_; // none: the current cell
    QStringList panelTexts_;                         // the status bar's panels
    client::ChartSettings chart_;                    // of the last chart; ChartSource not kept
    qsizetype chartedRows_ = -1;                     // the rows of its source

private:
    client::Tdata &data_;
    client::LoginState login_;
    client::QueryState state_;
    client::ResultGrid grid_;
    int currentRow_ = 1;
    client::ClientDataSet dataSet1_{data_, client::DataSetProvider1};
    client::ClientDataSet dataSet2_{data_, client::DataSetProvider2};
    client::ClientDataSet dataSet3_{data_, client::DataSetProvider3};
    FakeQueryEngine engine_{*this};
};

// Three goods in two stores, the stock rows the engine's tests query:
// 可乐 (/饮料/汽水) 5 in 一店 and 7 in 二店, 橙汁 (/饮料) 3 in 一店, 饼干
// (/食品) 2 in 二店.
void AddStockRows(db::Connection &accountSet);

} // namespace kalvo::test
