#pragma once
// The detail window without widgets, for the tests of its handlers and its
// print: a logged-in client on a real server, the state and grid of a window
// of `kind`, and what it opens recorded rather than shown.

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/login_state.h"
#include "client/core/tdata.h"
#include "tests/client/query/window_recorder.h"

namespace kalvo::test {

class FakeDetailWindow : public client::DetailContext, public client::DetailView, public WindowRecorder
{
public:
    FakeDetailWindow(client::Tdata &data, client::LoginState login, const QString &kind);

    client::DetailState &state() override { return state_; }
    client::ResultGrid &grid() override { return grid_; }
    int currentRow() const override { return currentRow_; }
    void setCurrentRow(int row) override { currentRow_ = row; }
    client::RemoteData &server() override { return data_; }
    client::ClientDataSet &dataSet(int number) override { return number == 2 ? dataSet2_ : dataSet1_; }
    db::Connection &health() override { return data_.Dbsetdata(); }
    db::Connection &scratch() override { return data_.Dbywdata(); }
    const client::LoginState &login() const override { return login_; }

    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override
    {
        return recordWindow(window, fields);
    }
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override
    {
        return recordDialog(mode, defaults);
    }
    bool ShowPrintDialog(const QString &printName, client::PrintTable &table) override
    {
        return recordPrint(printName, table);
    }
    void OpenDetail(const client::DetailCall &call) override;
    void OpenChart(const client::ChartSettings &settings) override;

    QStringList StatusPanelTexts() const override { return panelTexts_; }
    void BuildResultColumns() override { calls_ << QStringLiteral("BuildResultColumns"); }
    void RunDetail() override { calls_ << QStringLiteral("RunDetail"); }
    void CloseWindow() override { calls_ << QStringLiteral("CloseWindow"); }

    // Recorded besides the windows, dialogs and prints: "OpenDetail <kind>", "OpenChart <title>".
    QList<client::DetailCall> openedDetails_;
    QList<client::ChartSettings> charts_;
    QList<QStringList> chartLabels_; // each chart's label field, read from its rows while open
    QStringList panelTexts_;

private:
    client::Tdata &data_;
    client::LoginState login_;
    client::DetailState state_;
    client::ResultGrid grid_;
    int currentRow_ = 1;
    client::ClientDataSet dataSet1_{data_, client::DataSetProvider1};
    client::ClientDataSet dataSet2_{data_, client::DataSetProvider2};
};

} // namespace kalvo::test
