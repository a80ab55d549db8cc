/*
 * Runs one kind of query in a dialog: the tabs give the conditions, the engine fills the grid, and
 * the result view and status bar show the outcome. The window is itself the `QueryView` that the
 * engine and the operations work on, so they share `state_` and `grid_` through it. `FormShow`
 * sets up the state, the conditions and the kind's rules before `startUp` may run a query. Clicks
 * on the tabs enter through `Guarded`. For kinds other than the eyewear ones, `done` drops the
 * scratch tables and keeps changed column widths.
 */
#include "client/query/window/tfquery.h"

#include "client/print/print_call.h"
#include "client/query/chart/open_chart.h"
#include "client/query/column_settings.h"
#include "client/query/custom_query_run.h"
#include "client/query/price_basis.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/result_widths.h"
#include "client/query/sort_result.h"
#include "client/query/window/action_bar_widgets.h"
#include "client/query/window/common_query_tab.h"
#include "client/query/window/custom_query_tab.h"
#include "client/query/window/query_action_bar.h"
#include "client/query/window/result_view.h"
#include "client/query/window/status_panels.h"
#include "client/query/window_size.h"
#include "client/query/window_start.h"
#include "client/shell/busy_window.h"
#include "client/shell/client_context.h"
#include "client/core/door_opening.h"
#include "client/shell/failure_handler.h"
#include "client/core/print_doors.h"
#include "client/shell/window_registry.h"
#include "common/right_names.h"
#include "platform/db/connection.h"
#include "platform/help/context_help.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kPriceBasisMode = u"价格方式"_s;
const QString kPrintHint = u"       【提示：打印时可按住鼠标左键选择一个区域进行打印。】"_s;
constexpr int kConditionAreaHeight = 156;

} // namespace

// `engine_` is declared after `queryContext_` and so is not yet constructed when passed to it; the
// context may only hold on to it during construction. The engine likewise receives this window
// before `state_` and `grid_` exist.
TFquery::TFquery(ClientContext &context, const WindowRegistry &windows, const QueryOperations &operations,
                 QueryOpening opening, QWidget *parent)
    : FormDialog(parent),
      context_(context),
      windows_(windows),
      operations_(operations),
      opening_(std::move(opening)),
      queryContext_(context, engine_),
      engine_(queryContext_, *this, operations, [&windows](const QString &need) { return windows.hasWindow(need); })
{
    setObjectName(u"Fquery"_s);
    setWindowTitle(u"查询结果"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(620, 450);
    state_.ShowReversed = true;

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setFixedHeight(kConditionAreaHeight);
    common_ = new CommonQueryTab(queryContext_, windows_);
    custom_ = new CustomQueryTab(queryContext_, windows_);
    custom_->setConditionText(opening_.customCondition);
    PageControl1->addTab(common_, u"常用查询"_s);
    PageControl1->addTab(custom_, u"自定义查询"_s);

    grid_.setGridColumns(2);
    grid_.setGridRows(17);
    view_ = new ResultView(grid_);
    ConnectRowDrill(*view_, operationContext());
    // Clicks on the fixed columns land on the overlay, so it needs the drill as well.
    ConnectRowDrill(view_->fixedView(), operationContext());

    statusBar_ = MakeStatusBar();
    actionBar_ = new QueryActionBar(opening_.kind, operationContext());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1);
    layout->addWidget(view_, 1);
    layout->addWidget(statusBar_);
    layout->addWidget(actionBar_);
    connectHandlers();
}

TFquery::~TFquery() = default;

void TFquery::connectHandlers()
{
    const auto guarded = [this](void (TFquery::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(common_, &CommonQueryTab::runClicked, this, guarded(&TFquery::RunCommonTab));
    connect(common_, &CommonQueryTab::byClassClicked, this, guarded(&TFquery::StartCommonByClass));
    connect(common_, &CommonQueryTab::resetClicked, this, guarded(&TFquery::resetConditions));
    connect(common_, &CommonQueryTab::settingsClicked, this, guarded(&TFquery::openConditionSettings));
    connect(custom_, &CustomQueryTab::runClicked, this, guarded(&TFquery::runCustomTab));
    connect(custom_, &CustomQueryTab::byClassClicked, this, guarded(&TFquery::startCustomByClass));
    connect(custom_, &CustomQueryTab::resetClicked, this, guarded(&TFquery::resetCustomConditions));
    connect(actionBar_, &QueryActionBar::levelClicked, this,
            [this](QueryTab tab, const QString &caption) { Guarded([&] { walkByClass(tab, caption); }); });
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
    // Kinds that do not ask for the cost right leave the flag false, whatever the user's rights.
    state_.CanSeeCost = rules.asksCostRight && queryContext_.HasRight(kCostRight);
    state_.ClassTree = StoredClassTree(queryContext_.server(), rules.classTree);
    state_.CurrentClass = -1;
    setSize();
    // Set ahead of `showConditions`, which changes it to the custom mode for kinds without a
    // common tab.
    state_.QueryMode = kCommonQueryMode;
    state_.ClassFilter.clear();
    state_.PriceBasis = u"成本均价"_s;
    showConditions();
    PageControl1->setCurrentWidget(common_);
    // The title is built in layers: `showConditions` has put the kind there, the hint is appended
    // to it, and a title from the rules replaces both.
    if (rules.eyewear)
        setWindowTitle(windowTitle() + kPrintHint);
    if (!rules.title.isEmpty())
        setWindowTitle(rules.title);
    applyKindRules();
    startUp();
    // Measured last, once a start-up run has had its chance to change the columns; `closeQuery`
    // compares against it to tell whether widths changed.
    state_.ShownColumnWidth = grid_.widthSum();
}

// Both tabs for the kind, the grid empty with the kind's columns.
void TFquery::showConditions()
{
    if (!QueryKindNamed(opening_.kind).commonTab)
        state_.QueryMode = kCustomQueryMode;
    setWindowTitle(opening_.kind);
    help::SetHelpContext(this, opening_.kind); // a kind with a page of its own ("商品价格查询") leads there
    common_->showConditions(opening_.kind);
    grid_.clearRows(1);
    engine_.SetupResultColumns(opening_.kind);
    custom_->showItems(opening_.kind);
}

void TFquery::setSize()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    resize(QueryWindowSize(area.size()));
    // Needs the new size, so the resize comes first. On a 1920 by 1080 screen at the origin, a
    // 1000 by 700 window would go to 959 - 499 = 460 and 539 - 349 = 190.
    move(area.center() - rect().center());
    // Applies the pending geometry now, so that the tabs are laid out at their final size.
    layout()->activate();
    layOutTabs();
}

// The tabs, by-class buttons and status bar the kind offers.
void TFquery::applyKindRules()
{
    const QueryKind &rules = QueryKindNamed(opening_.kind);
    // Kinds computed in code depend on the engine's answer; for the others this is true.
    const bool runs = !rules.computed || engine_.CanRunSpecialReport();
    PageControl1->setTabVisible(PageControl1->indexOf(custom_), rules.customTab);
    PageControl1->setTabVisible(PageControl1->indexOf(common_), rules.commonTab);
    // `FormShow` has selected the common tab, which was just hidden.
    if (!rules.commonTab)
        PageControl1->setCurrentWidget(custom_);
    PageControl1->setVisible(rules.conditionArea);
    common_->enableButtons(runs, rules.commonByClass && runs, windows_.hasWindow(ColumnSettings::kWindow));
    custom_->enableByClass(rules.customByClass);
    statusBar_->setVisible(rules.statusBar);
    view_->setCellSelection(rules.eyewear);
    view_->setReversedRowsRed(rules.reversals);
}

// The runs a kind starts with by itself; a kind computed in code runs only
// once its report is there.
void TFquery::startUp()
{
    const StartUp start = StartUpOf(opening_.kind, opening_.preset);
    // Filled before the run, which reads the conditions from the tab.
    common_->fillAfterLabels(start.fills);
    if (start.run == StartUpRun::Common && common_->canRun())
        RunCommonTab();
    else if (start.run == StartUpRun::Custom)
        runCustomTab();
}

void TFquery::done(int result)
{
    Guarded([this] { closeQuery(); });
    FormDialog::done(result);
}

// The eyewear kinds keep their widths and the scratch tables.
void TFquery::closeQuery()
{
    if (closed_ || QueryKindNamed(opening_.kind).eyewear)
        return;
    // Set before the work below, so a second `done` neither drops the tables nor stores the widths
    // again, even after a failure.
    closed_ = true;
    state_.ClassTree = {};
    state_.CurrentClass = -1;
    dropScratchTables();
    // A sum of 900 after `FormShow` and 940 now means changed widths; equal sums store nothing.
    if (grid_.widthSum() != state_.ShownColumnWidth)
        storeWidths();
}

void TFquery::dropScratchTables()
{
    // A window closed before a run may have made neither table, which `IF EXISTS` allows for.
    for (const QString &table : {u"temptable"_s, u"readtemp"_s})
        queryContext_.scratch().executeDirect(u"DROP TABLE IF EXISTS \""_s + table + u'"');
}

void TFquery::storeWidths()
{
    // Widths are kept by caption, taken from row 0 of the grid, under a name that depends on the
    // kind and the current mode. Fixed columns are left out; hidden ones go along with their
    // negative widths.
    QList<QPair<QString, int>> widths;
    for (int column = grid_.fixedColumns(); column < grid_.gridColumns(); ++column)
        widths << qMakePair(grid_.cell(column, 0), grid_.columnWidth(column));
    StoreResultWidths(queryContext_.health(), ResultRowsName(opening_.kind, state_.QueryMode), widths);
}

void TFquery::resizeEvent(QResizeEvent *event)
{
    FormDialog::resizeEvent(event);
    layOutTabs();
}

void TFquery::layOutTabs()
{
    common_->layOut();
    custom_->layOut();
}

void TFquery::RunCommonTab()
{
    engine_.RunCommonTab();
}

void TFquery::StartCommonByClass()
{
    walkByClass(QueryTab::Common, kByClassCaption);
}

void TFquery::walkByClass(QueryTab tab, const QString &caption)
{
    // The caption is captured by reference, which holds because `RunBusy` finishes the work before
    // it returns.
    RunBusy([this, tab, &caption] {
        // The level buttons also come here with their own captions; the bar is already up for
        // them, so only the starting caption builds it.
        if (caption == kByClassCaption)
            actionBar_->showByClassButtons(tab);
        ByClassButtonClick(queryContext_, *this, tab, caption);
    });
}

// "条件重置(&R)": the edits emptied, the boxes as they are, the grid empty.
void TFquery::resetConditions()
{
    common_->clearEdits();
    grid_.clearRows(1, QueryKindNamed(opening_.kind).eyewear);
    // Comes after the clearing, so that the totals do not stay those of the former rows.
    engine_.ShowTotals();
}

// "条件设置(&S)": the condition rows in the settings window; the tabs again after a change.
void TFquery::openConditionSettings()
{
    if (Open<ColumnSettings>(queryContext_,
                             {.setKind = u"查询"_s, .setName = opening_.kind, .queryPart = kConditionRows})
            .changed)
        showConditions();
}

// "查询(&Q)" of the custom tab: the custom run, then the totals (库存查询 at its chosen price).
void TFquery::runCustomTab()
{
    // An earlier walk by class may have left its buttons in the bar.
    ShowPlainActionBar();
    RunBusy([this] {
        // Later steps such as `ChooseResultColumns` and `storeWidths` pick their column set by
        // this mode.
        state_.QueryMode = kCustomQueryMode;
        engine_.RunCustomQuery(kPlainRun);
        ShowTotalsAtPriceBasis(queryContext_, *this);
    });
}

// "按类查询(&T)" of the custom tab: the top classes of the kind, one custom run each.
void TFquery::startCustomByClass()
{
    walkByClass(QueryTab::Custom, kByClassCaption);
}

// "重置(&R)" of the custom tab: no conditions, the grid empty.
void TFquery::resetCustomConditions()
{
    custom_->setConditionText({});
    ResetCustomQuery(queryContext_, *this);
}

QueryOperationContext TFquery::operationContext()
{
    // The context refers to this window and its members, so whoever keeps it must not outlive the
    // window.
    return {queryContext_, *this, operations_, [this](const QString &need) { return windows_.provides(need); }};
}

// "显示设置(&X)": the result columns of the current mode, then the same run again.
void TFquery::ChooseResultColumns()
{
    const ColumnSettings::Args columns = {
        .setKind = u"查询"_s, .setName = ResultRowsName(opening_.kind, state_.QueryMode), .queryPart = kResultRows};
    if (Open<ColumnSettings>(queryContext_, columns).changed)
        RunBusy([this] { RerunInCurrentMode(queryContext_, *this, operations_); });
}

// "价格方式(&J)": 库存查询 valued at the price chosen in the dialog.
void TFquery::ChoosePriceBasis()
{
    const QStringList answers = context_.ShowDialog(kPriceBasisMode);
    // An empty answer leaves the current price basis in place.
    if (!answers.isEmpty())
        ChangePriceBasis(queryContext_, *this, answers.first());
}

// The order chosen in the kind's sort dialog, then the result again under the hourglass.
void TFquery::SortResult()
{
    if (ChooseSortOrder(queryContext_, *this))
        RunBusy([this] { RerunSorted(queryContext_, *this); });
}

// QueryView

int TFquery::currentRow() const
{
    // Converts from view to grid rows: view row 4 is grid row 5. Without a current cell the first
    // row below the captions counts.
    return view_->currentIndex().isValid() ? view_->currentIndex().row() + 1 : 1;
}

void TFquery::setCurrentRow(int row)
{
    // The first column after the fixed ones becomes current, not one that lies under the overlay.
    view_->setCurrentIndex(grid_.index(row - 1, qMax(grid_.fixedColumns(), 0)));
}

GridSelection TFquery::selection() const
{
    // Asked of the selection model, which also reports cells in hidden columns; the table's own
    // `selectedIndexes` leaves those out.
    const QModelIndexList cells = view_->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        const int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
        return {column, currentRow(), column, currentRow()};
    }
    // The block grows to the smallest rectangle around the cells. View cells at column 2, row 3
    // and column 5, row 7 give left 2, top 4, right 5, bottom 8.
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

void TFquery::ShowStatusPanels(const QList<TotalPanel> &panels)
{
    SetStatusPanels(*statusBar_, panels);
}

QStringList TFquery::StatusPanelTexts() const
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return client::StatusPanelTexts(*statusBar_);
}

void TFquery::ShowPlainActionBar()
{
    actionBar_->showPlainButtons();
}

std::optional<QString> TFquery::ConditionValue(int tag) const
{
    return common_->value(tag);
}

void TFquery::FocusCondition(int tag)
{
    common_->focus(tag);
}

QString TFquery::CustomConditionText() const
{
    return custom_->conditionText();
}

void TFquery::OpenChart(const ChartSettings &settings)
{
    client::OpenChart(settings, this);
}

bool TFquery::ShowPrintDialog(const QString &printName, PrintTable &table)
{
    return client::ShowPrintDialog(context_, {.layoutName = printName, .table = &table}, this);
}

void TFquery::RunBusy(const std::function<void()> &work)
{
    // Destroyed when the work returns or throws, so the busy state does not outlast a failure.
    BusyWindow busy(*this);
    work();
}

void TFquery::ShowResultColumns()
{
    view_->showColumns();
}

} // namespace kalvo::client
