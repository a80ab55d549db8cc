#pragma once
// The query window: answers one query kind ("进货查询" …) from its `readset`
// definitions. The common tab "常用查询" shows the kind's condition controls
// (flowed by condition_layout.h), the custom tab "自定义查询" free conditions
// in `Memo1`; the result fills the grid `StringGrid1`, its totals the status
// bar `StatusBar1`, the kind's buttons the action bar `Panel2`. The reports,
// drill-downs and actions that run inside it reach it as a `QueryWindow`.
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
#include "client/query/condition_layout.h"
#include "client/query/operation_run.h"
#include "client/query/query_engine.h"
#include "client/query/query_window.h"
#include "client/query/result_grid.h"
#include "client/query/totals.h"
#include "client/query/window/client_query_context.h"
#include "client/shell/form_dialog.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace kalvo::client {

class QueryOperations;
class ResultView;
class ClientContext;
class WindowRegistry;
struct ChooserCall;
enum class ValueEditorKind;

// What the window opens on.
struct QueryOpening {
    QString kind;
    // A preset of the menu ("查询今天生日的客户"), or the values a drill hands
    // over separated by ':' (a customer's number and name).
    QString preset = {};
    QString customCondition = {}; // the custom tab's condition text
};

class TFquery : public FormDialog, public QueryWindow
{
    Q_OBJECT

public:
    TFquery(ClientContext &context, const WindowRegistry &windows, const QueryOperations &operations,
            QueryOpening opening, QWidget *parent = nullptr);
    ~TFquery() override;

    QPlainTextEdit *Memo1; // the custom tab's condition text

    void FormShow() override;
    void FormClose();
    void FormResize();
    void CustomTextChanged();
    void RunCommonTab();          // "查询(&Q)" of the common tab
    void ResetConditions();       // "条件重置(&R)"
    void OpenConditionSettings(); // "条件设置(&S)"
    void StartCommonByClass();    // "按类查询(&T)" of the common tab
    void AddCustomClause();       // "添加(&I)"
    void RunCustomTab();          // "查询(&Q)" of the custom tab
    void ResetCustomConditions(); // "重置(&R)" of the custom tab
    void StartCustomByClass();    // "按类查询(&T)" of the custom tab
    void SaveCustomConditions();  // "保存条件(&S)"
    void LoadCustomConditions();  // "装入条件(&O)"
    void ChooseResultColumns();   // "显示设置(&X)"
    void ChoosePriceBasis();      // "价格方式(&J)"
    void SortResult();            // "排序(&V)" and the ranking drills

    // QueryWindow; a kind's report computed in code runs only once
    // "RunSpecialReport" is installed and what it opens is registered.
    QueryContext &context() override { return queryContext_; }
    QueryEngine &engine() override { return engine_; }
    QueryState &state() override { return state_; }
    ResultGrid &grid() override { return grid_; }
    void ShowResultColumns() override;
    int currentRow() const override;
    void setCurrentRow(int row) override;
    GridSelection selection() const override;
    int StatusBarWidth() const override;
    void ShowStatusPanels(const QList<TotalPanel> &panels) override;
    QStringList StatusPanelTexts() const override;
    void ShowPlainActionBar() override { buildActionBar(); }
    std::optional<QString> ConditionValue(int tag) const override;
    void FocusCondition(int tag) override;
    QString CustomConditionText() const override;
    void OpenChart(const ChartSettings &settings) override;
    bool ShowPrintDialog(const QString &printName, PrintTable &table) override;
    void RunBusy(const std::function<void()> &work) override { runBusy(work); }

    ResultView &resultView() { return *view_; }
    QWidget *statusBar() const { return statusBar_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeCommonTab();
    QWidget *makeCustomTab();
    QToolButton *button(QWidget *parent, const QString &name, const QString &caption,
                        void (TFquery::*handler)() = nullptr);
    void applyKindRules();
    void startUp();
    void setSize();
    void dropScratchTables();
    void storeWidths();

    // Condition panel (tfquery_conditions.cpp).
    void BuildConditionPanel();
    void clearConditionPanel();
    void makeConditionControls();
    QWidget *makeConditionControl(const ConditionControl &place);
    ReadsetRow *conditionRow(int tag);
    QWidget *conditionControl(int tag) const;
    void ConditionButtonClick(QWidget *control);
    void ConditionEditKeyDown(QWidget *edit);
    void ChooseConditionValue(int tag, QWidget *sender);
    std::optional<QString> runChooser(ReadsetRow &row, const ChooserCall &call);
    void fillAfterLabels(const QList<QPair<QString, QString>> &fills);
    void focusNext(int steps);

    // Custom tab (tfquery_custom.cpp).
    void fillCustomItems();
    void CustomItemChosen();
    void CustomOperatorChosen();
    void buildValueEditor();
    QWidget *makeValueCompanion(ValueEditorKind kind, QWidget *editor);
    void dropValueEditor();
    QString customValueText() const;
    ReadsetRow *customItemOfTag(int tag);
    void CustomValueKeyDown(QWidget *edit);
    void ChooseCustomValue(int tag);

    // Action bar (`Panel2`) and the by-class walk.
    QueryOperationContext operationContext();
    void buildActionBar();
    void buildByClassBar(QueryTab tab);
    void byClassClick(QueryTab tab, const QString &caption);

    void runBusy(const std::function<void()> &run);

    ClientContext &context_;
    const WindowRegistry &windows_;
    const QueryOperations &operations_;
    const QueryOpening opening_;
    ClientQueryContext queryContext_;
    QueryEngine engine_;
    QueryState state_;
    ResultGrid grid_;
    QHash<QString, QToolButton *> buttons_;

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QScrollArea *ScrollBox1;
    QWidget *conditionPanel_;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLabel *valueLabel_;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QFrame *Bevel1;
    ResultView *view_;
    QWidget *statusBar_;
    QWidget *Panel2;

    QList<ReadsetRow> conditionRows_;        // the common tab's rows (Qgetset)
    QList<QWidget *> conditionControls_;     // in creation order
    QList<ReadsetRow> customItems_;          // the custom tab's items (Qgetset3)
    const ReadsetRow *customItem_ = nullptr; // the item last chosen
    bool closed_ = false;
};

} // namespace kalvo::client
