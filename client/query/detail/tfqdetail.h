#pragma once
// The detail window "查询明细": one detail kind (a `readset` rname) for a row
// chosen elsewhere. The caller's filter values stand read-only in the
// condition strip `ScrollBox1`; the result fills `StringGrid1` (a view over
// the same ResultGrid as the query window's, columns movable by the user);
// the totals of three kinds stand in `StatusBar1`; the kind's buttons in
// `Panel2` (detail_buttons.h), disabled while a window or dialog mode they
// open is not registered. Double click and Enter on the grid run the kind's
// row action; Esc closes. Changed column widths and their order go back to
// `readset` on close.
//
// Opened on a `DetailCall`: modally by OpenDetail (open_detail.h) and
// through the registry by its door `DetailList`.

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/shell/form_dialog.h"

class QScrollArea;

namespace kalvo::client {

class ResultView;
class ClientContext;
struct DetailAction;

class TFqdetail : public FormDialog, public DetailContext, public DetailView
{
    Q_OBJECT

public:
    TFqdetail(ClientContext &context, DetailCall opening, QWidget *parent = nullptr);
    ~TFqdetail() override;

    void FormShow() override;
    void BuildDetailPanel();
    void FormClose();
    // The kind's row action: double click and Enter on the grid.
    void RunRowAction();

    // DetailContext and DetailView
    DetailState &state() override { return state_; }
    ResultGrid &grid() override { return grid_; }
    int currentRow() const override;
    void setCurrentRow(int row) override;
    RemoteData &server() override;
    ClientDataSet &dataSet(int number) override { return number == 2 ? dataSet2_ : dataSet1_; }
    db::Connection &health() override;
    db::Connection &scratch() override;
    const LoginState &login() const override;
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override;
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override;
    bool ShowPrintDialog(const QString &printName, PrintTable &table) override;
    void OpenDetail(const DetailCall &call) override;
    void OpenChart(const ChartSettings &settings) override;
    QStringList StatusPanelTexts() const override;
    void BuildResultColumns() override;
    void RunDetail() override;
    void CloseWindow() override;

    ResultView &resultView() { return *view_; }
    QWidget *statusBar() const { return statusBar_; }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStrip();
    void buildButtons();
    void runDetail();
    bool provided(const DetailAction &action) const;

    ClientContext &context_;
    const DetailCall opening_;
    DetailState state_;
    ResultGrid grid_;
    ClientDataSet dataSet1_;
    ClientDataSet dataSet2_;
    QScrollArea *ScrollBox1;
    QWidget *strip_;
    ResultView *view_;
    QWidget *statusBar_;
    QWidget *Panel2;
    bool closed_ = false;
};

} // namespace kalvo::client
