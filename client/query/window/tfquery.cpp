#include "client/query/window/tfquery.h"

#include "client/masterdata/list_view.h"
#include "client/print/print_call.h"
#include "client/query/chart/open_chart.h"
#include "client/query/column_settings.h"
#include "client/query/price_basis.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/result_widths.h"
#include "client/query/sort_result.h"
#include "client/query/window/action_bar_widgets.h"
#include "client/query/window/result_view.h"
#include "client/query/window/status_panels.h"
#include "client/query/window_size.h"
#include "client/query/window_start.h"
#include "client/shell/busy_window.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/shell/help_contexts.h"
#include "client/shell/window_registry.h"
#include "common/right_names.h"
#include "platform/db/connection.h"
#include "platform/help/context_help.h"
#include "platform/widgets/enter_key.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kSettingsWindow = u"TFset"_s;
const QString kPriceBasisMode = u"价格方式"_s;
const QString kPrintHint = u"       【提示：打印时可按住鼠标左键选择一个区域进行打印。】"_s;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 24;
constexpr int kConditionAreaHeight = 156;
constexpr int kLevelButtonWidth = 75;

// A button of a tab's column at the right, `index` from the top.
void PlaceInColumn(QToolButton *button, int index)
{
    button->setGeometry(0, 2 + index * (kButtonHeight + 2), kButtonWidth, kButtonHeight);
}

} // namespace

TFquery::TFquery(ClientContext &context, const WindowRegistry &windows, const QueryOperations &operations,
                 QueryOpening opening, QWidget *parent)
    : FormDialog(parent),
      context_(context),
      windows_(windows),
      operations_(operations),
      opening_(std::move(opening)),
      queryContext_(context),
      engine_(*this, operations, [&windows](const QString &need) { return windows.hasWindow(need); })
{
    setObjectName(u"Fquery"_s);
    setWindowTitle(u"查询结果"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(620, 450);
    state_.ShowReversed = true;

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setFixedHeight(kConditionAreaHeight);
    TabSheet1 = makeCommonTab();
    TabSheet2 = makeCustomTab();
    Memo1->setPlainText(opening_.customCondition);
    PageControl1->addTab(TabSheet1, u"常用查询"_s);
    PageControl1->addTab(TabSheet2, u"自定义查询"_s);

    grid_.setGridColumns(2);
    grid_.setGridRows(17);
    view_ = new ResultView(grid_);
    view_->installEventFilter(this);
    ConnectRowDrill(*view_, operationContext());
    ConnectRowDrill(view_->fixedView(), operationContext());

    statusBar_ = MakeStatusBar();

    Panel2 = new QWidget;
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->setFixedHeight(32);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1);
    layout->addWidget(view_, 1);
    layout->addWidget(statusBar_);
    layout->addWidget(Panel2);
}

TFquery::~TFquery() = default;

QToolButton *TFquery::button(QWidget *parent, const QString &name, const QString &caption, void (TFquery::*handler)())
{
    auto *tool = new QToolButton(parent);
    tool->setObjectName(name);
    tool->setText(caption);
    tool->setAutoRaise(true);
    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttons_.insert(name, tool);
    if (handler)
        connect(tool, &QToolButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    return tool;
}

QWidget *TFquery::makeCommonTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(u"TabSheet1"_s);
    help::SetHelpContext(tab, kHelpCommonQuery);
    ScrollBox1 = new QScrollArea(tab);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    conditionPanel_ = new QWidget;
    ScrollBox1->setWidget(conditionPanel_);
    const QList<QToolButton *> column{
        button(tab, u"SpeedButton1"_s, u"查询(&Q)"_s, &TFquery::RunCommonTab),
        button(tab, u"SpeedButton7"_s, u"按类查询(&T)"_s, &TFquery::StartCommonByClass),
        button(tab, u"SpeedButton3"_s, u"条件重置(&R)"_s, &TFquery::ResetConditions),
        button(tab, u"SpeedButton19"_s, u"条件设置(&S)"_s, &TFquery::OpenConditionSettings),
        button(tab, u"SpeedButton9"_s, u"帮助(&H)"_s)};
    for (int i = 0; i < column.size(); ++i)
        PlaceInColumn(column[i], i);
    buttons_[u"SpeedButton9"_s]->hide();
    help::ShowHelpOnClick(buttons_[u"SpeedButton9"_s]);
    return tab;
}

void TFquery::FormShow()
{
    const QueryKind &rules = QueryKindNamed(opening_.kind);
    state_.QueryKind = opening_.kind;
    state_.QueryPreset = opening_.preset;
    const QueryWindowSettings settings = ReadQueryWindowSettings(queryContext_.server());
    if (settings.largeFont) {
        for (QWidget *widget : {static_cast<QWidget *>(PageControl1), static_cast<QWidget *>(view_)}) {
            QFont font = widget->font();
            font.setPointSize(12);
            widget->setFont(font);
        }
        view_->setRowHeight(22);
        state_.LargeFont = u"true"_s;
    }
    state_.ShowZeroBalances = settings.showZeroBalances;
    state_.CanSeeCost = rules.asksCostRight && queryContext_.HasRight(kCostRight);
    state_.ClassTree = StoredClassTree(queryContext_.server(), rules.classTree);
    state_.CurrentClass = -1;
    setSize();
    state_.QueryMode = kCommonQueryMode;
    state_.ClassFilter.clear();
    state_.PriceBasis = u"成本均价"_s;
    BuildConditionPanel();
    PageControl1->setCurrentWidget(TabSheet1);
    if (QueryKindNamed(opening_.kind).eyewear)
        setWindowTitle(windowTitle() + kPrintHint);
    if (opening_.kind == qkind::kFittings)
        setWindowTitle(u"购买记录查询"_s);
    applyKindRules();
    startUp();
    state_.ShownColumnWidth = grid_.widthSum();
}

void TFquery::setSize()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    resize(QueryWindowSize(area.size()));
    move(area.center() - rect().center());
    layout()->activate();
    FormResize();
}

// The tabs, by-class buttons and status bar the kind offers.
void TFquery::applyKindRules()
{
    const QueryKind &rules = QueryKindNamed(opening_.kind);
    const bool computed = rules.computed;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), rules.customTab);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), rules.commonTab);
    if (!rules.commonTab)
        PageControl1->setCurrentWidget(TabSheet2);
    PageControl1->setVisible(rules.conditionArea);
    buttons_[u"SpeedButton1"_s]->setEnabled(!computed || engine_.CanRunSpecialReport());
    buttons_[u"SpeedButton7"_s]->setEnabled(rules.commonByClass && (!computed || engine_.CanRunSpecialReport()));
    buttons_[u"SpeedButton12"_s]->setEnabled(rules.customByClass);
    buttons_[u"SpeedButton19"_s]->setEnabled(windows_.hasWindow(kSettingsWindow));
    statusBar_->setVisible(rules.statusBar);
    view_->setCellSelection(QueryKindNamed(opening_.kind).eyewear);
    view_->setReversedRowsRed(opening_.kind == qkind::kBusinessHistory);
}

// The runs a kind starts with by itself; a kind computed in code runs only
// once its report is there.
void TFquery::startUp()
{
    const StartUp start = StartUpOf(opening_.kind, opening_.preset);
    fillAfterLabels(start.fills);
    if (start.run == StartUpRun::Common && buttons_[u"SpeedButton1"_s]->isEnabled())
        RunCommonTab();
    else if (start.run == StartUpRun::Custom)
        RunCustomTab();
}

void TFquery::done(int result)
{
    Guarded([this] { FormClose(); });
    FormDialog::done(result);
}

void TFquery::closeEvent(QCloseEvent *event)
{
    FormDialog::closeEvent(event);
}

// The eyewear kinds keep their widths and the scratch tables.
void TFquery::FormClose()
{
    if (closed_ || QueryKindNamed(opening_.kind).eyewear)
        return;
    closed_ = true;
    state_.ClassTree = {};
    state_.CurrentClass = -1;
    dropScratchTables();
    if (grid_.widthSum() != state_.ShownColumnWidth)
        storeWidths();
}

void TFquery::dropScratchTables()
{
    for (const QString &table : {u"temptable"_s, u"readtemp"_s})
        queryContext_.scratch().executeDirect(u"DROP TABLE IF EXISTS \""_s + table + u'"');
}

void TFquery::storeWidths()
{
    QList<QPair<QString, int>> widths;
    for (int column = grid_.fixedColumns(); column < grid_.gridColumns(); ++column)
        widths << qMakePair(grid_.cell(column, 0), grid_.columnWidth(column));
    StoreResultWidths(queryContext_.health(), ResultRowsName(opening_.kind, state_.QueryMode), widths);
}

void TFquery::resizeEvent(QResizeEvent *event)
{
    FormDialog::resizeEvent(event);
    FormResize();
}

void TFquery::FormResize()
{
    int left = TabSheet1->width();
    for (const QString &name :
         {u"SpeedButton1"_s, u"SpeedButton7"_s, u"SpeedButton3"_s, u"SpeedButton19"_s, u"SpeedButton9"_s}) {
        QToolButton *tool = buttons_[name];
        left = TabSheet1->width() - tool->width() - 3;
        tool->move(left, tool->y());
    }
    ScrollBox1->setGeometry(0, 0, qMax(left - 5, 0), TabSheet1->height());

    const int width = TabSheet2->width();
    QToolButton *add = buttons_[u"SpeedButton4"_s];
    QToolButton *byClass = buttons_[u"SpeedButton12"_s];
    QToolButton *run = buttons_[u"SpeedButton6"_s];
    add->move(width - add->width() - 5, add->y());
    byClass->move(width - byClass->width() - 3, byClass->y());
    run->move(width - run->width() - byClass->width() - 5, run->y());
    for (const QString &name : {u"SpeedButton5"_s, u"SpeedButton13"_s, u"SpeedButton8"_s})
        buttons_[name]->move(run->x(), buttons_[name]->y());
    buttons_[u"SpeedButton2"_s]->move(byClass->x(), buttons_[u"SpeedButton2"_s]->y());
    Memo1->resize(qMax(run->x() - Memo1->x() - 5, 0), Memo1->height());
    Bevel1->resize(qMax(width - Bevel1->x() - 3, 0), Bevel1->height());
}

bool TFquery::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (widgets::IsEnterKey(key) && conditionControls_.contains(watched)) {
            Guarded([this, watched] { ConditionEditKeyDown(static_cast<QWidget *>(watched)); });
            return true;
        }
    }
    return FormDialog::eventFilter(watched, event);
}

void TFquery::CustomTextChanged()
{
    const bool text = !Memo1->toPlainText().isEmpty();
    RadioButton1->setEnabled(text);
    RadioButton2->setEnabled(text);
}

void TFquery::runBusy(const std::function<void()> &run)
{
    BusyWindow busy(*this);
    run();
}

void TFquery::RunCommonTab()
{
    engine_.RunCommonTab();
}

void TFquery::StartCommonByClass()
{
    byClassClick(QueryTab::Common, kByClassCaption);
}

// "按类查询(&T)" puts the by-class bar up; its two buttons walk on the same tab.
void TFquery::byClassClick(QueryTab tab, const QString &caption)
{
    runBusy([this, tab, &caption] {
        if (caption == kByClassCaption)
            buildByClassBar(tab);
        ByClassButtonClick(*this, tab, caption);
    });
}

QueryOperationContext TFquery::operationContext()
{
    return {*this, operations_, [this](const QString &need) { return windows_.provides(need); }};
}

void TFquery::buildActionBar()
{
    ClearActionPanel(*Panel2);
    AddActionButtons(*Panel2, ActionBarButtons(opening_.kind, kActionBarTop, kCommonFirstLeft, {}), operationContext());
}

void TFquery::buildByClassBar(QueryTab tab)
{
    ClearActionPanel(*Panel2);
    int left = kCommonFirstLeft;
    for (const QString &caption : {kLevelUpCaption, kLevelDownCaption}) {
        QToolButton *level = FlatButton({}, caption);
        level->setParent(Panel2);
        level->setGeometry(left, kActionBarTop, kLevelButtonWidth, kActionButtonHeight);
        connect(level, &QToolButton::clicked, this,
                [this, tab, caption] { Guarded([&] { byClassClick(tab, caption); }); });
        level->show();
        left += kLevelButtonWidth;
    }
    AddActionButtons(*Panel2, ActionBarButtons(opening_.kind, kActionBarTop, kByClassFirstLeft, kByClassModeWord),
                     operationContext());
}

// "条件设置(&S)": the condition rows in the settings window; the panel again after a change.
void TFquery::OpenConditionSettings()
{
    const QHash<QString, QString> result = queryContext_.OpenWindow(
        kSettingsWindow, {{u"SetKind"_s, u"查询"_s}, {u"SetName"_s, opening_.kind}, {u"QueryPart"_s, kConditionRows}});
    if (result.value(u"Changed"_s) == u"true"_s)
        BuildConditionPanel();
}

// "显示设置(&X)": the result columns of the current mode, then the same run again.
void TFquery::ChooseResultColumns()
{
    const QHash<QString, QString> result =
        queryContext_.OpenWindow(kSettingsWindow, {{u"SetKind"_s, u"查询"_s},
                                                   {u"SetName"_s, ResultRowsName(opening_.kind, state_.QueryMode)},
                                                   {u"QueryPart"_s, kResultRows}});
    if (result.value(u"Changed"_s) == u"true"_s)
        runBusy([this] { RerunInCurrentMode(*this, operations_); });
}

// "价格方式(&J)": 库存查询 valued at the price chosen in the dialog.
void TFquery::ChoosePriceBasis()
{
    const QStringList answers = context_.ShowDialog(kPriceBasisMode);
    if (!answers.isEmpty())
        ChangePriceBasis(*this, answers.first());
}

// The order chosen in the kind's sort dialog, then the result again under the hourglass.
void TFquery::SortResult()
{
    if (ChooseSortOrder(*this))
        runBusy([this] { RerunSorted(*this); });
}

// QueryWindow

int TFquery::currentRow() const
{
    return view_->currentIndex().isValid() ? view_->currentIndex().row() + 1 : 1;
}

void TFquery::setCurrentRow(int row)
{
    view_->setCurrentIndex(grid_.index(row - 1, qMax(grid_.fixedColumns(), 0)));
}

GridSelection TFquery::selection() const
{
    const QModelIndexList cells = view_->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        const int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
        return {column, currentRow(), column, currentRow()};
    }
    GridSelection block{cells.first().column(), cells.first().row() + 1, cells.first().column(),
                        cells.first().row() + 1};
    for (const QModelIndex &cell : cells) {
        block.left = qMin(block.left, cell.column());
        block.right = qMax(block.right, cell.column());
        block.top = qMin(block.top, cell.row() + 1);
        block.bottom = qMax(block.bottom, cell.row() + 1);
    }
    return block;
}

int TFquery::StatusBarWidth() const
{
    return statusBar_->width();
}

// One panel without a width gets the default width, or the whole bar when it
// is the only one.
void TFquery::ShowStatusPanels(const QList<TotalPanel> &panels)
{
    SetStatusPanels(*statusBar_, panels);
}

QStringList TFquery::StatusPanelTexts() const
{
    return client::StatusPanelTexts(*statusBar_);
}

void TFquery::OpenChart(const ChartSettings &settings)
{
    client::OpenChart(settings, this);
}

bool TFquery::ShowPrintDialog(const QString &printName, PrintTable &table)
{
    return client::ShowPrintDialog(context_, {.layoutName = printName, .table = &table}, this);
}

QString TFquery::CustomConditionText() const
{
    return Memo1->toPlainText();
}

void TFquery::ShowResultColumns()
{
    view_->showColumns();
}

} // namespace kalvo::client
