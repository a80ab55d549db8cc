#pragma once
// The query window: answers one query kind ("进货查询" …) from its `readset`
// definitions. It is the frame, the tabs `PageControl1` and the wiring of its
// parts: the common tab "常用查询" with the kind's condition controls
// (common_query_tab.h), the custom tab "自定义查询" with free conditions in
// `Memo1` (custom_query_tab.h), the result grid `StringGrid1`
// (result_view.h), its totals in the status bar `StatusBar1`
// (status_panels.h) and the kind's buttons in the action bar `Panel2`
// (query_action_bar.h). The reports, drill-downs and actions that run inside
// it take its client (`QueryContext`) and its view (`QueryView`).
//
// Opened on a `QueryOpening`; through the window registry as "TFquery"
// (query_windows.h) with the fields "QueryKind", "QueryPreset" and "Memo1";
// nothing is given back. It
// opens "TFchoose", "TFcchoose", "TFworkinfo" and "TFset", whose buttons stay
// disabled until they are registered; the twelve kinds computed in code run
// only once the operation "RunSpecialReport" is installed.
//
// Keys: Esc closes; Enter in a condition edit moves on or opens its chooser.

#include "client/query/class_walk.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/query/totals.h"
#include "client/query/window/client_query_context.h"
#include "client/shell/form_dialog.h"

class QTabWidget;

namespace kalvo::client {

class CommonQueryTab;
class CustomQueryTab;
class QueryActionBar;
class QueryOperations;
class ResultView;
class ClientContext;
class WindowRegistry;
struct QueryOperationContext;

// What the window opens on.
struct QueryOpening {
    QString kind;
    // A preset of the menu ("查询今天生日的客户"), or the values a drill hands
    // over separated by ':' (a customer's number and name).
    QString preset = {};
    QString customCondition = {}; // the custom tab's condition text
};

class TFquery : public FormDialog, public QueryView
{
    Q_OBJECT

public:
    TFquery(ClientContext &context, const WindowRegistry &windows, const QueryOperations &operations,
            QueryOpening opening, QWidget *parent = nullptr);
    ~TFquery() override;

    void FormShow() override;
    void RunCommonTab();        // "查询(&Q)" of the common tab
    void StartCommonByClass();  // "按类查询(&T)" of the common tab
    void ChooseResultColumns(); // "显示设置(&X)"
    void ChoosePriceBasis();    // "价格方式(&J)"
    void SortResult();          // "排序(&V)" and the ranking drills

    // The client the code running inside works with; a kind's report
    // computed in code runs only once "RunSpecialReport" is installed and
    // what it opens is registered.
    QueryContext &context() { return queryContext_; }

    // QueryView
    QueryState &state() override { return state_; }
    ResultGrid &grid() override { return grid_; }
    void ShowResultColumns() override;
    int currentRow() const override;
    void setCurrentRow(int row) override;
    GridSelection selection() const override;
    int StatusBarWidth() const override;
    void ShowStatusPanels(const QList<TotalPanel> &panels) override;
    QStringList StatusPanelTexts() const override;
    void ShowPlainActionBar() override;
    std::optional<QString> ConditionValue(int tag) const override;
    void FocusCondition(int tag) override;
    QString CustomConditionText() const override;
    void OpenChart(const ChartSettings &settings) override;
    bool ShowPrintDialog(const QString &printName, PrintTable &table) override;
    void RunBusy(const std::function<void()> &work) override;

    ResultView &resultView() { return *view_; }
    QWidget *statusBar() const { return statusBar_; }

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectHandlers();
    void showConditions();
    void applyKindRules();
    void startUp();
    void setSize();
    void layOutTabs();
    void closeQuery();
    void dropScratchTables();
    void storeWidths();
    QueryOperationContext operationContext();

    void resetConditions();       // "条件重置(&R)"
    void openConditionSettings(); // "条件设置(&S)"
    void runCustomTab();          // "查询(&Q)" of the custom tab
    void resetCustomConditions(); // "重置(&R)" of the custom tab
    void startCustomByClass();    // "按类查询(&T)" of the custom tab
    // "按类查询(&T)" puts the by-class bar up; its level buttons walk on the same tab.
    void walkByClass(QueryTab tab, const QString &caption);

    ClientContext &context_;
    const WindowRegistry &windows_;
    const QueryOperations &operations_;
    const QueryOpening opening_;
    ClientQueryContext queryContext_;
    QueryEngine engine_;
    QueryState state_;
    ResultGrid grid_;

    QTabWidget *PageControl1;
    CommonQueryTab *common_;
    CustomQueryTab *custom_;
    ResultView *view_;
    QWidget *statusBar_;
    QueryActionBar *actionBar_;
    bool closed_ = false;
};

} // namespace kalvo::client
