/*
 * Shows one kind of detail query as a dialog: a read-only condition strip, the result grid, a
 * status bar for totals and a row of buttons. The constructor builds only the empty frame;
 * FormShow copies the caller's fields into the state, sizes the window, lays out strip, columns
 * and buttons from the kind, and then runs the query. Buttons, Enter and double click start
 * actions that receive the window itself as both their context and their view, and so share its
 * state and grid. On closing, changed column widths go back to the settings database.
 */
#include "client/query/detail/tfqdetail.h"

#include "client/masterdata/list_view.h"
#include "client/print/print_call.h"
#include "client/query/chart/open_chart.h"
#include "client/query/detail/detail_build.h"
#include "client/query/detail/detail_buttons.h"
#include "client/query/detail/detail_run.h"
#include "client/query/detail/detail_widths.h"
#include "client/query/detail/open_detail.h"
#include "client/query/readset_rows.h"
#include "client/query/result_columns.h"
#include "client/query/window/result_view.h"
#include "client/query/window/status_panels.h"
#include "client/query/window_size.h"
#include "client/query/window_start.h"
#include "client/shell/busy_window.h"
#include "client/shell/client_context.h"
#include "client/core/detail_kinds.h"
#include "client/shell/failure_handler.h"
#include "client/shell/window_registry.h"
#include "common/right_names.h"
#include "platform/help/context_help.h"
#include "platform/widgets/enter_key.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Holds only until buildStrip sets the height its layout worked out.
constexpr int kStripDesignHeight = 87;
constexpr int kBoxHeight = 21;

void UseLargeFont(QWidget &widget)
{
    QFont font = widget.font();
    font.setPointSize(12);
    widget.setFont(font);
}

} // namespace

TFqdetail::TFqdetail(ClientContext &context, DetailCall opening, QWidget *parent)
    : FormDialog(parent),
      context_(context),
      opening_(std::move(opening)),
      dataSet1_(context.data(), DataSetProvider1),
      dataSet2_(context.data(), DataSetProvider2)
{
    setObjectName(u"Fqdetail"_s);
    setWindowTitle(u"查询明细"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(626, 430);

    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setFixedHeight(kStripDesignHeight);
    ScrollBox1->setEnabled(false);
    strip_ = new QWidget;
    ScrollBox1->setWidget(strip_);

    grid_.setGridColumns(2);
    grid_.setGridRows(17);
    view_ = new ResultView(grid_);
    view_->setColumnMoving(true);
    // The fixed columns are a table view of their own, so both views need the filter and the
    // connection for a row to react wherever it is hit.
    for (QTableView *grid : {static_cast<QTableView *>(view_), &view_->fixedView()}) {
        grid->installEventFilter(this);
        connect(grid, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { RunRowAction(); }); });
    }

    statusBar_ = MakeStatusBar();
    statusBar_->hide();

    Panel2 = new QWidget;
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->setFixedHeight(32);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ScrollBox1);
    layout->addWidget(view_, 1);
    layout->addWidget(statusBar_);
    layout->addWidget(Panel2);
}

TFqdetail::~TFqdetail() = default;

// The order matters: the window takes its final size before the strip is laid out, and the panel
// is built before the run, which needs the grid's columns and the strip's deal amount.
void TFqdetail::FormShow()
{
    // Only the caller's part of the state is replaced; `opening_` itself stays unchanged.
    static_cast<DetailCall &>(state_) = opening_;
    if (ReadQueryWindowSettings(server()).largeFont) {
        UseLargeFont(*ScrollBox1);
        UseLargeFont(*view_);
        view_->setRowHeight(22);
    }
    statusBar_->setVisible(!DetailKindNamed(opening_.DetailKind).summed.isEmpty());
    state_.CanSeeCost = context_.HasRight(kCostRight, false);
    // Taken on every way out, exceptions included, because FormClose compares against it; a
    // baseline left at 0 would make an untouched grid look changed.
    const auto shown = qScopeGuard([this] { state_.ShownWidth = grid_.widthSum(); });
    BusyWindow busy(*this);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    resize(QueryWindowSize(screen->geometry().size()));
    move(screen->geometry().center() - rect().center());
    // Applies the new size to the children at once, since the strip is laid out to the width of
    // ScrollBox1 and the totals to that of the status bar.
    layout()->activate();
    BuildDetailPanel();
    runDetail();
}

void TFqdetail::BuildDetailPanel()
{
    setWindowTitle(DetailCaption(state_.DetailKind));
    help::SetHelpContext(this, state_.DetailKind); // a kind with a page of its own ("盘盈盘亏") leads there
    buildStrip();
    BuildResultColumns();
    buildButtons();
}

void TFqdetail::buildStrip()
{
    // Direct children only: a box deletes its own inner widgets, and listing those too would
    // delete them twice.
    qDeleteAll(strip_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const QFontMetrics metrics(ScrollBox1->font());
    const ConditionStrip strip = LayOutConditionStrip(
        state_.DetailKind, ShownReadsetRows(health(), state_.DetailKind, kConditionRows), ScrollBox1->width(),
        [&metrics](const QString &caption) { return metrics.horizontalAdvance(caption); });
    // The furthest right edge of the boxes gives the strip its width: boxes at 60 and 200, 100 and
    // 80 wide, make it 280.
    int right = 0;
    for (const StripItem &item : strip.items) {
        auto *label = new QLabel(item.caption, strip_);
        label->adjustSize();
        label->move(item.labelLeft, item.labelTop);
        auto *box = new QLineEdit(item.text, strip_);
        box->setReadOnly(true); // drawn read-only by the application
        box->setGeometry(item.boxLeft, item.boxTop, item.boxWidth, kBoxHeight);
        box->setCursorPosition(0);
        // Children added to a parent already on screen stay hidden until shown.
        label->show();
        box->show();
        right = qMax(right, item.boxLeft + item.boxWidth);
    }
    strip_->resize(right, strip.height);
    ScrollBox1->setFixedHeight(strip.height);
    state_.ConditionValue = strip.conditionValue;
    state_.DealAmount = strip.dealAmount;
}

// Buttons stand side by side without gaps: after widths of 90 and 75 the third starts 165 right of
// kDetailButtonsLeft.
void TFqdetail::buildButtons()
{
    qDeleteAll(Panel2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    int left = kDetailButtonsLeft;
    for (const DetailButton &button : DetailButtons(state_.DetailKind)) {
        QToolButton *tool = FlatButton({}, button.caption);
        tool->setParent(Panel2);
        tool->setGeometry(left, kDetailButtonTop, button.width, kDetailButtonHeight);
        // A button whose action needs a window that is not registered stays in its place, but
        // disabled.
        tool->setEnabled(provided(button.action));
        // `run` is copied into the handler, as `button` is out of scope by the time of a click.
        connect(tool, &QToolButton::clicked, this,
                [this, run = button.action.run] { Guarded([this, run] { run(*this, *this); }); });
        tool->show();
        left += button.width;
    }
}

// An action without needs counts as provided.
bool TFqdetail::provided(const DetailAction &action) const
{
    return std::all_of(action.needs.begin(), action.needs.end(),
                       [this](const QString &need) { return context_.windows().provides(need); });
}

// Does nothing, without a message, when the kind has no row action or a window it needs is not
// registered.
void TFqdetail::RunRowAction()
{
    if (const std::optional<DetailAction> action = DetailRowAction(state_.DetailKind); action && provided(*action))
        action->run(*this, *this);
}

void TFqdetail::BuildResultColumns()
{
    LayOutResultColumns(grid_, ShownReadsetRows(health(), state_.DetailKind, kResultRows));
    view_->showColumns();
}

// The entry for the actions, with its own busy state; FormShow calls runDetail directly because it
// already holds one.
void TFqdetail::RunDetail()
{
    BusyWindow busy(*this);
    runDetail();
}

void TFqdetail::runDetail()
{
    // A run that stopped before querying answers none, and the panels keep their earlier texts.
    if (const auto panels = RunDetailQuery(*this, *this, statusBar_->width()))
        SetStatusPanels(*statusBar_, *panels);
}

void TFqdetail::CloseWindow()
{
    reject();
}

// Closing through CloseWindow also passes here, as reject ends in done, so the widths are stored
// while the grid still stands.
void TFqdetail::done(int result)
{
    Guarded([this] { FormClose(); });
    FormDialog::done(result);
}

void TFqdetail::FormClose()
{
    // The sum of the widths is the test: widening a column from 80 to 100 raises it by 20 and
    // stores the layout, while moving columns alone does not.
    if (closed_ || grid_.widthSum() == state_.ShownWidth)
        return;
    // Set before the write, so a second call to done does not store again.
    closed_ = true;
    QList<QPair<QString, int>> columns;
    for (const int column : view_->shownOrder())
        if (column > grid_.rowNumberColumn())
            columns << qMakePair(grid_.cell(column, 0), grid_.columnWidth(column));
    StoreDetailColumns(health(), state_.DetailKind, columns);
}

bool TFqdetail::eventFilter(QObject *watched, QEvent *event)
{
    if (widgets::IsEnterPress(*event)) {
        Guarded([this] { RunRowAction(); });
        // Enter is used up here, so neither the grid nor a default button of the dialog acts on it
        // as well.
        return true;
    }
    return FormDialog::eventFilter(watched, event);
}

// DetailContext and DetailView

int TFqdetail::currentRow() const
{
    // The view counts data rows from 0 while grid row 0 holds the captions: view row 4 is grid row
    // 5. Without a current cell the first data row counts as current.
    return view_->currentIndex().isValid() ? view_->currentIndex().row() + 1 : 1;
}

void TFqdetail::setCurrentRow(int row)
{
    // The reverse of currentRow, placing the cursor in the first column after the fixed ones.
    view_->setCurrentIndex(grid_.index(row - 1, qMax(grid_.fixedColumns(), 0)));
}

RemoteData &TFqdetail::server()
{
    return context_.data();
}

db::Connection &TFqdetail::health()
{
    return context_.settingsDatabase();
}

db::Connection &TFqdetail::scratch()
{
    return context_.scratchDatabase();
}

const LoginState &TFqdetail::login() const
{
    return context_.login();
}

QHash<QString, QString> TFqdetail::OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields)
{
    return context_.OpenWindow({window, fields});
}

QStringList TFqdetail::ShowDialog(const QString &mode, const QStringList &defaults)
{
    return context_.ShowDialog(mode, defaults);
}

bool TFqdetail::ShowPrintDialog(const QString &printName, PrintTable &table)
{
    // The `client::` is needed here and in the members below: a bare name would find the member
    // itself, which hides the free function.
    return client::ShowPrintDialog(context_, {.layoutName = printName, .table = &table}, this);
}

void TFqdetail::OpenDetail(const DetailCall &call)
{
    client::OpenDetail(context_, call, this);
}

void TFqdetail::OpenChart(const ChartSettings &settings)
{
    client::OpenChart(settings, this);
}

QStringList TFqdetail::StatusPanelTexts() const
{
    return client::StatusPanelTexts(*statusBar_);
}

} // namespace kalvo::client
