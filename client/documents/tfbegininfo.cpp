/*
 * Shows one kind of opening balances in a grid and routes each change through a dialog, the record
 * editor or a delete. FormShow finds the kind, then BuildGrid lays out the columns, loads the
 * lines and adds totals and tool buttons; done() stores the column widths. lines_ holds the data
 * and the grid is painted from it, so grid row n is lines_[n], with its cells in the order of
 * captions_. layOut therefore has to run before load, and ShowTotals after either, since neither
 * refreshes the totals. For stock, storeId_ and queryConditions_ together decide what is listed.
 */
#include "client/documents/tfbegininfo.h"

#include "client/core/account_settings.h"
#include "client/documents/opening_changes.h"
#include "client/masterdata/large_font.h"
#include "client/print/list_print.h"
#include "client/core/chooser_doors.h"
#include "client/shell/client_context.h"
#include "client/core/delete_question.h"
#include "client/shell/failure_handler.h"
#include "client/core/record_doors.h"
#include "client/shell/tfdialog.h"
#include "client/shell/window_door.h"
#include "common/document_kinds.h"
#include "common/wire_lists.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/enter_key.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kStoreMode = u"分店仓库选择"_s;
const QString kPartnerClass = u"客商类别"_s;
constexpr int kOpeningKeyColumn = 0;
// Column 0 is the hidden key and column 1 the line number, so captions_[k] stands in column 2 + k;
// the fourth caption, k = 3, is in column 5.
constexpr int kFirstCellColumn = 2;
constexpr int kLinesBeforeFilling = 16;

QTableWidgetItem *Item(const QString &text)
{
    // The item has no owner until setItem hands it to the grid.
    return new QTableWidgetItem(text);
}

} // namespace

// statusPanels_ is built on statusBar_, so the header must keep declaring statusBar_ first:
// members are initialised in the order of declaration, not in the order written here.
TFbegininfo::TFbegininfo(ClientContext &context, const WindowRegistry &windows, QWidget *parent)
    : FormDialog(parent),
      context_(context),
      windows_(windows),
      toolBar_(new QWidget),
      grid_(new QTableWidget),
      statusBar_(new QWidget),
      statusPanels_(new QHBoxLayout(statusBar_))
{
    setObjectName(u"Fbegininfo"_s);
    setWindowTitle(u"期初建帐"_s);
    toolBar_->setObjectName(u"Panel1"_s);
    toolBar_->setFixedHeight(32);
    grid_->setObjectName(u"StringGrid1"_s);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(17);
    // Moving a header section changes only its visual place. The logical column numbers stay, so
    // the 2 + k arithmetic holds after a move.
    grid_->horizontalHeader()->setSectionsMovable(true);
    grid_->setWordWrap(false); // a long number stays on its line
    // Lets eventFilter see Enter before the grid handles it.
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Guarded([this] { EditOpening(); }); });
    statusBar_->setObjectName(u"StatusBar1"_s);
    statusPanels_->setContentsMargins(2, 2, 2, 2);
    // The widgets made without a parent become children of the dialog once this layout is
    // installed and takes them, and are destroyed with it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(statusBar_);
}

QToolButton *TFbegininfo::button(const QString &caption) const
{
    return buttons_.value(caption);
}

QStringList TFbegininfo::statusTexts() const
{
    QStringList texts;
    for (const QLabel *panel : panels_)
        texts << panel->text();
    return texts;
}

void TFbegininfo::FormShow()
{
    if (AccountSettings(context_.data()).largeFont())
        ApplyLargeFont(*grid_);
    // A new showing starts without store or conditions; for stock, showStock reads both.
    storeId_.clear();
    queryConditions_.clear();
    kind_ = FindOpeningKind(OpeningKind);
    // For an unknown OpeningKind nothing is built, neither columns nor tool buttons, and done()
    // writes no widths.
    if (!kind_)
        return;
    BuildGrid();
}

void TFbegininfo::BuildGrid()
{
    // A screen of 1024 by 768 gives a window of 780 by 560, one of 640 by 480 gives 630 by 440.
    // The fallback of 800 by 600 just reaches the full size.
    const QSize screen = this->screen() ? this->screen()->size() : QSize(800, 600);
    resize(screen.width() > 799 ? 780 : screen.width() - 10, screen.height() > 599 ? 560 : screen.height() - 40);
    const db::RowSet tables = context_.settingsDatabase().query(
        u"select etname from writeset where wname=? and setname='主表名'"_s, {OpeningKind});
    table_ = tables.isEmpty() ? QString() : tables.first().text(0);
    const QList<OpeningField> fields = readFields(false);
    listSql_ = ShownListSql(*kind_, table_, fields);
    setWindowTitle(kind_->caption);
    layOut(fields);
    // Stock lays out again with the queried fields and replaces listSql_; the other kinds load
    // with the layout and statement made above.
    if (kind_->isStock())
        showStockAtOpening();
    else
        load(listSql_, {.keyed = true, .cutFields = true});
    ShowTotals();
    buildToolBar();
}

// The stock opens as a query without conditions shows it: the one store's
// rows, ready to be changed, where the account set has one; else all
// stores summed.
void TFbegininfo::showStockAtOpening()
{
    const db::RowSet stores = context_.data().open(DataSetProvider3, u"select id,name from store"_s);
    // showStore has to come before showStock, which reads storeId_ to choose between one store and
    // the sum.
    if (stores.size() == 1)
        showStore(stores.first().text(u"id"), stores.first().text(u"name"));
    showStock(false);
}

void TFbegininfo::showStore(const QString &id, const QString &name)
{
    storeId_ = id;
    setWindowTitle(u"期初库存商品［"_s + name + u"］"_s);
}

// The stock rows of the chosen store, or all stores summed, under the last query's conditions.
void TFbegininfo::showStock(bool cutFields)
{
    const std::optional<qint64> store = ParseWireInteger(storeId_);
    // Lines are keyed only for a single store. This matches EditOpening, which refuses to change
    // stock while storeId_ is empty.
    listSql_ = store ? StoreStockSql(*store, queryConditions_) : AllStoresSql(queryConditions_);
    layOut(readFields(true));
    load(listSql_, {.keyed = store.has_value(), .cutFields = cutFields});
}

void TFbegininfo::buildToolBar()
{
    auto *bar = new QHBoxLayout(toolBar_);
    bar->setContentsMargins(5, 5, 5, 5);
    bar->setSpacing(0);
    for (const OpeningButton &made : kind_->buttons) {
        auto *button = new QToolButton;
        button->setText(made.caption);
        button->setAutoRaise(true);
        button->setFixedSize(made.width, 22);
        buttons_.insert(made.caption, button);
        bar->addWidget(button);
        // A tool without an action keeps a visible button that is disabled and not connected. A
        // tool whose window is not registered is connected but disabled.
        const Action action = actionOf(made.tool);
        button->setEnabled(action && canRun(made.tool));
        if (action)
            connect(button, &QToolButton::clicked, this,
                    [this, action] { Guarded([this, action] { (this->*action)(); }); });
    }
    bar->addStretch();
}

TFbegininfo::Action TFbegininfo::actionOf(OpeningTool tool)
{
    switch (tool) {
    case OpeningTool::Change: return &TFbegininfo::EditOpening;
    case OpeningTool::ChooseStore: return &TFbegininfo::ChooseStore;
    case OpeningTool::Query: return &TFbegininfo::QueryOpening;
    case OpeningTool::Close: return &TFbegininfo::CloseWindow;
    case OpeningTool::Add: return &TFbegininfo::AddOpening;
    case OpeningTool::Delete: return &TFbegininfo::DeleteOpening;
    case OpeningTool::Print: return &TFbegininfo::PrintOpening;
    }
    return nullptr;
}

// Whether the windows a tool opens are registered: the store chooser, and the
// record editor of the borrowed lines.
bool TFbegininfo::canRun(OpeningTool tool) const
{
    if (tool == OpeningTool::ChooseStore)
        return windows_.hasWindow(kRecordChooser);
    // Only adding and changing borrowed lines need the editor. Without it a borrowed kind still
    // offers Delete, Query and Print, and the other kinds lose nothing.
    const bool editor = tool == OpeningTool::Add || tool == OpeningTool::Change;
    return !kind_->isBorrowed() || !editor || windows_.hasWindow(RecordEditor::kWindow);
}

QList<OpeningField> TFbegininfo::readFields(bool queried) const
{
    // The queried form keeps only the rows marked ifw. The order by ord decides the column order,
    // since layOut takes the fields as they come.
    const QString sql = u"select efname,cfname,ord,width from writeset where wname=? and setname='主表字段'"_s +
                        (queried ? u" and ifw='true'"_s : QString()) + u" order by ord"_s;
    QList<OpeningField> fields;
    for (const db::Row &row : context_.settingsDatabase().query(sql, {OpeningKind}))
        fields.append({row.text(0), row.text(1), int(row.integer(2)), int(row.integer(3))});
    return fields;
}

void TFbegininfo::layOut(const QList<OpeningField> &fields)
{
    captions_.clear();
    QList<int> widths;
    // A field with ord 0 or less gets no column, though it is still in the list handed to the SQL
    // builders. Fields with ord 0, 1 and 2 give two columns, 2 and 3 in the grid.
    for (const OpeningField &field : fields)
        if (field.ord > 0) {
            captions_ << field.cfname;
            widths << field.width;
        }
    // clear() drops the items and headers but keeps the dimensions, so the column count is set
    // before the new labels go in.
    grid_->clear();
    grid_->setColumnCount(int(kFirstCellColumn + captions_.size()));
    grid_->setHorizontalHeaderLabels(QStringList{QString(), u"行号"_s} + captions_);
    grid_->setColumnHidden(kOpeningKeyColumn, true);
    grid_->setColumnWidth(1, 37);
    for (int k = 0; k < widths.size(); ++k)
        grid_->setColumnWidth(kFirstCellColumn + k, widths[k]);
    // The old lines hold cells in the order of the old captions and must not be painted under the
    // new ones. Until load runs, the grid shows blank rows only.
    lines_.clear();
    showLines();
}

void TFbegininfo::load(const QString &sql, LineFill fill)
{
    lines_ = OpeningLines(context_.data().open(DataSetProvider1, sql), captions_, *kind_, fill);
    showLines();
}

void TFbegininfo::showLines()
{
    grid_->clearContents();
    // Five lines still give 16 rows, the last 11 of them blank, while 40 lines give 40. A grid row
    // may thus lie beyond lines_, which currentLine checks for.
    grid_->setRowCount(std::max(int(lines_.size()), kLinesBeforeFilling));
    for (int row = 0; row < lines_.size(); ++row)
        showLine(row);
}

void TFbegininfo::showLine(int row)
{
    const OpeningLine &line = lines_[row];
    // setItem deletes the item it replaces, so one row can be painted again after a change without
    // clearing the grid.
    grid_->setItem(row, kOpeningKeyColumn, Item(line.key));
    grid_->setItem(row, 1, Item(QString::number(row + 1)));
    for (int k = 0; k < line.cells.size(); ++k)
        grid_->setItem(row, kFirstCellColumn + k, Item(line.cells[k].shown));
}

void TFbegininfo::ShowTotals()
{
    // Deleting a label also takes it out of the status layout. The list must be cleared right
    // after, as it still holds the dead pointers.
    for (QLabel *panel : panels_)
        delete panel;
    panels_.clear();
    for (const QString &text : TotalTexts(*kind_, captions_, lines_)) {
        auto *panel = new QLabel(text);
        panel->setFrameShape(QFrame::StyledPanel);
        statusPanels_->addWidget(panel, 1);
        panel->show();
        panels_ << panel;
    }
}

// The list with its totals below it; columns that left the layout leave the print.
void TFbegininfo::PrintOpening()
{
    const QString layoutName = EntryStem(OpeningKind) + u"打印"_s;
    // The rows come from the grid and the totals from the status panels, so the print follows what
    // the window shows.
    PrintList(context_, {layoutName, GoneColumns::Deleted, false, statusTexts()}, PrintedListOf(*grid_, 1), this);
}

void TFbegininfo::ChooseStore()
{
    const RecordChooser::Result chosen = Open<RecordChooser>(context_, {.chooseMode = kStoreMode});
    if (!chosen.selected || chosen.rows.isEmpty())
        return;
    const db::Row &store = chosen.rows.first();
    // A row without an id column gives an empty text here, and the store shown so far is kept.
    const std::optional<qint64> id = ParseWireInteger(store.has(u"id"_s) ? store.text(u"id"_s) : QString());
    if (!id)
        return;
    showStore(QString::number(*id), store.has(u"name"_s) ? store.text(u"name"_s) : QString());
    // queryConditions_ is left alone, so the last query goes on filtering the newly chosen store.
    showStock(true);
    ShowTotals();
}

void TFbegininfo::QueryOpening()
{
    // The dialog context borrows this window through its lambdas, which holds because the dialog
    // lives and ends inside this method.
    const DialogContext context{context_.data(), context_.login().WorkDate,
                                [this](const WindowCall &call) { return context_.OpenWindow(call); },
                                [this](const QString &window) { return windows_.hasWindow(window); }};
    TFdialog dialog(context, this);
    dialog.DialogMode = kind_->isStock() ? u"商品查询"_s : u"客商查询"_s;
    dialog.exec();
    if (!dialog.Confirmed)
        return;
    if (kind_->isStock()) {
        // Kept as a member so that a later ChooseStore applies the same conditions; each confirmed
        // query replaces them entirely. The partner query below is built once and its answers are
        // not kept.
        queryConditions_ = QueryConditions(dialog.Answers);
        showStock(false);
    } else {
        const QList<OpeningField> fields = readFields(true);
        listSql_ = PartnerQuerySql(*kind_, fields, dialog.Answers);
        layOut(fields);
        load(listSql_, {});
    }
    ShowTotals();
}

OpeningLine *TFbegininfo::currentLine()
{
    const int row = grid_->currentRow();
    // A blank filler row or a line without a key gives nullptr. The pointer leads into lines_, so
    // it must not be used after a load, a layOut or a removal.
    return row >= 0 && row < lines_.size() && !lines_[row].key.isEmpty() ? &lines_[row] : nullptr;
}

qsizetype TFbegininfo::cellIndex(const QString &caption) const
{
    return captions_.indexOf(caption);
}

void TFbegininfo::EditOpening()
{
    if (kind_->isBorrowed()) {
        if (const OpeningLine *line = currentLine(); line && windows_.hasWindow(RecordEditor::kWindow)) {
            const int row = grid_->currentRow();
            // openRecordEditor reloads lines_ and leaves line dangling, so row and key are copied
            // beforehand.
            const QString key = line->key;
            openRecordEditor(u"修改"_s, key);
            moveDown(row);
        }
        return;
    }
    if (kind_->isStock() && storeId_.isEmpty()) {
        ui::ShowMessage(u"现为全部仓库合计值，请先选中某一仓库，再进行修改。"_s);
        return;
    }
    if (currentLine())
        changeOpening();
}

void TFbegininfo::changeOpening()
{
    // Relies on EditOpening having checked currentLine(); the row is used as an index without a
    // further test.
    const int row = grid_->currentRow();
    OpeningLine &line = lines_[row];
    QStringList values;
    for (const QString &caption : kind_->offeredCells) {
        const qsizetype k = cellIndex(caption);
        // If the present layout lacks one of the offered cells, the change ends before any dialog
        // appears.
        if (k < 0)
            return;
        // An empty cell becomes 0 in the line itself, and the showLine below paints it even if the
        // dialog is then cancelled. Nothing is sent to the server for it.
        if (line.cells[k].value.isEmpty())
            line.cells[k] = {u"0"_s, u"0"_s};
        values << line.cells[k].value;
    }
    showLine(row);
    const OpeningOffer offer = OfferFor(*kind_, values, lastCostPrice_);
    QStringList defaults = offer.defaults;
    // The name goes after the offered values, so their positions in the dialog stay the same with
    // or without it.
    if (!kind_->namingCells.isEmpty())
        defaults << LineName(*kind_, captions_, line);
    const QStringList answers = context_.ShowDialog(kind_->dialogMode, defaults);
    if (answers.isEmpty())
        return;
    // The second answer is remembered for the next OfferFor, even when nothing changed or the
    // server refuses below. A text that is no number counts as 0.
    if (kind_->isStock())
        lastCostPrice_ = ParseWireNumber(answers.value(1)).value_or(0);
    // Unchanged answers skip the server call, but the selection still moves on to the next row.
    if (!ChangesNothing(offer, answers)) {
        const QString reply = context_.data().call(
            u"writebegininfo"_s, {OpeningKind, u"修改"_s, line.key, QString(), WritePipeList(answers)});
        // A message means the write did not go through as asked: the line keeps its old cells and
        // the selection stays on it.
        if (const QString message = ChangeReplyMessage(reply); !message.isEmpty()) {
            ui::ShowMessage(message);
            return;
        }
        // The class is read before the loop, which may overwrite cells of this line.
        const qsizetype classCell = cellIndex(kPartnerClass);
        const QString partnerClass = classCell < 0 ? QString() : line.cells[classCell].value;
        // The line is updated from the answers instead of being read again; a written cell that
        // has no column in the present layout is skipped.
        for (const auto &[caption, value] : WrittenCells(*kind_, answers, partnerClass))
            if (const qsizetype k = cellIndex(caption); k >= 0)
                line.cells[k] = {value, value};
        showLine(row);
        ShowTotals();
    }
    moveDown(row);
}

void TFbegininfo::AddOpening()
{
    if (!windows_.hasWindow(RecordEditor::kWindow))
        return;
    openRecordEditor(u"添加"_s, {});
    // The lines have just been read again, so this selects the last of them, whether or not the
    // editor added one.
    if (!lines_.isEmpty())
        selectRow(int(lines_.size() - 1));
}

// The record editor stores the line itself; the lines are read again whether it saved or not.
void TFbegininfo::openRecordEditor(const QString &action, const QString &key)
{
    // An empty key converts to 0, so adding passes recordId 0.
    Open<RecordEditor>(context_, {.entryName = OpeningKind, .action = action, .recordId = key.toLongLong()});
    reloadBorrowed();
}

void TFbegininfo::reloadBorrowed()
{
    layOut(readFields(false));
    listSql_ = BorrowedLinesSql(*kind_);
    load(listSql_, {.keyed = true, .cutComputed = true});
    ShowTotals();
}

void TFbegininfo::DeleteOpening()
{
    const OpeningLine *line = currentLine();
    if (!line || !ui::AskYesNo(kDeleteQuestion))
        return;
    const qint64 id = ParseWireInteger(line->key).value_or(0);
    QString refusal = LendingDeleteRefusal(context_.data().open(DataSetProvider1, LendingLineSql(id)), false);
    // Deleting no row although the first look found no refusal leads to a second read of the line,
    // with true passed to tell this case from the first.
    if (refusal.isEmpty() && context_.data().execute(DataSetProvider1, LendingDeleteSql(id)) == 0)
        refusal = LendingDeleteRefusal(context_.data().open(DataSetProvider1, LendingLineSql(id)), true);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    const int row = grid_->currentRow();
    lines_.removeAt(row);
    // All rows are painted again because the lines below move up and their numbers change. The
    // selection then falls on the line that took the deleted one's place, if there is one.
    showLines();
    ShowTotals();
    selectRow(row);
}

void TFbegininfo::CloseWindow()
{
    // reject() ends in done(), so the widths are written back on this way out too.
    reject();
}

void TFbegininfo::selectRow(int row)
{
    // With no current cell, or one in the first two columns, the line number column is used,
    // because column 0 is hidden. A current column of 4 stays 4.
    grid_->setCurrentCell(row, grid_->currentColumn() < kFirstCellColumn ? 1 : grid_->currentColumn());
}

// After a change the selection moves one row down, except on the grid's last row.
void TFbegininfo::moveDown(int row)
{
    // With five lines in a grid of 16 rows, row 4 moves to the blank row 5; row 15 stays where it
    // is.
    selectRow(row < grid_->rowCount() - 1 ? row + 1 : row);
}

bool TFbegininfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (widgets::IsEnterKey(key)) {
            Guarded([this] { EditOpening(); });
            // Returning true swallows the key, so neither the grid nor a default button of the
            // dialog acts on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFbegininfo::done(int result)
{
    // Both accept() and reject() pass through here, which makes it the one place for storing the
    // widths.
    if (kind_)
        Guarded([this] { writeBackWidths(); });
    QDialog::done(result);
}

// Each column's width goes to the first field row of its caption (case ignored).
void TFbegininfo::writeBackWidths()
{
    db::Connection &settings = context_.settingsDatabase();
    const db::RowSet rows = settings.query(
        u"select id,cfname from writeset where wname=? and setname='主表字段' and ord>0 order by id"_s, {OpeningKind});
    for (qsizetype k = 0; k < captions_.size(); ++k)
        for (const db::Row &row : rows)
            if (row.text(1).compare(captions_[k], Qt::CaseInsensitive) == 0) {
                // columnWidth takes the logical column, so a column that was moved still stores
                // its own width. The break limits the update to the lowest id of that caption.
                settings.execute(u"update writeset set width=? where id=?"_s,
                                 {grid_->columnWidth(int(kFirstCellColumn + k)), row.integer(0)});
                break;
            }
}

} // namespace kalvo::client
