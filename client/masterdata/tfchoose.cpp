/*
 * Shows the records of one mode in a grid, optionally narrowed by a category tree, and hands the
 * chosen rows, price or ticks back to the caller. FormShow reads the layout, builds baseSql_ and
 * opens the first list; category and search queries start again from baseSql_ and also pass
 * through openList, which keeps listSql_, list_ and the grid in step. A choice reads its rows
 * afresh in chooseRows, sets the result fields and accepts. Price mode leaves FormShow early and
 * uses neither the layout nor the tree. Buttons get their first roles before setUpRoles overrides
 * some of them, and closing writes changed column widths back.
 */
#include "client/masterdata/tfchoose.h"

#include "client/core/account_settings.h"
#include "client/masterdata/choose_actions.h"
#include "client/masterdata/choose_layout.h"
#include "client/masterdata/class_tree_view.h"
#include "client/masterdata/large_font.h"
#include "client/shell/client_context.h"
#include "client/core/document_doors.h"
#include "client/shell/failure_handler.h"
#include "client/core/query_doors.h"
#include "client/shell/tfdialog.h"
#include "client/shell/window_door.h"
#include "platform/widgets/enter_key.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kPartnerCaption = u"往来客商选择"_s;
// Empty rows shown until FillGrid sets the real count; they remain when the mode yields no list
// query.
constexpr int kRowsBeforeFilling = 17;

QStringList IdTexts(const QList<qint64> &ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts << QString::number(id);
    return texts;
}

// The top-level node of the branch `item` is in.
const QTreeWidgetItem &TopOf(const QTreeWidgetItem &item)
{
    const QTreeWidgetItem *top = &item;
    while (top->parent())
        top = top->parent();
    return *top;
}

// `column` of the first row; empty without rows or without that column.
QString FirstText(const db::RowSet &rows, const QString &column)
{
    return rows.isEmpty() || rows.columnIndex(column) < 0 ? QString() : rows.first().text(column);
}

} // namespace

// The tree, the grid and the buttons are created without a parent. The splitter and the layouts
// reparent them, so the dialog ends up owning them all.
TFchoose::TFchoose(ClientContext &context, const WindowRegistry &windows, QWidget *parent)
    : FormDialog(parent), context_(context), windows_(windows), tree_(new QTreeWidget), grid_(new QTableWidget)
{
    setObjectName(u"Fchoose"_s);
    setWindowTitle(u"选择"_s);
    tree_->setObjectName(u"TreeView1"_s);
    tree_->setHeaderHidden(true);
    tree_->hide();
    tree_->installEventFilter(this);
    // The item is null when the tree loses its current node, for example when it is cleared.
    // Selecting a node from code fires this signal too, so preselecting a node also loads its
    // list.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            Guarded([this, item] { showCategory(ItemClassPath(*item)); });
    });
    grid_->setObjectName(u"StringGrid1"_s);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(17);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Guarded([this] { StringGrid1DblClick(); }); });

    auto *splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(grid_);
    splitter->setStretchFactor(1, 1);
    auto *bar = new QHBoxLayout;
    using Handler = void (TFchoose::*)();
    const QList<std::tuple<QString, QString, Handler>> tools{
        {u"SpeedButton4"_s, u"选中(&O)"_s, &TFchoose::SpeedButton4Click},
        {u"SpeedButton2"_s, u"添加(&I)"_s, &TFchoose::SpeedButton2Click},
        {u"SpeedButton1"_s, u"选(&X)"_s, &TFchoose::SpeedButton1Click},
        {u"SpeedButton5"_s, u"不选(&U)"_s, &TFchoose::SpeedButton5Click},
        {u"SpeedButton8"_s, u"查询(&Q)"_s, &TFchoose::SpeedButton8Click},
        {u"SpeedButton6"_s, u"详细资料(&S)"_s, &TFchoose::SpeedButton6Click},
        {u"SpeedButton7"_s, u"库存分布(&F)"_s, &TFchoose::SpeedButton7Click},
    };
    for (const auto &[name, caption, handler] : tools) {
        QToolButton *button = addButton(name, caption);
        bar->addWidget(button);
        // The handler is copied into the lambda, because the tools list is gone by the time a
        // button is clicked.
        connect(button, &QToolButton::clicked, this,
                [this, run = handler] { Guarded([this, run] { (this->*run)(); }); });
    }
    QToolButton *close = addButton(u"SpeedButton3"_s, u"退出(&E)"_s);
    bar->addWidget(close);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
}

QToolButton *TFchoose::addButton(const QString &name, const QString &caption)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The set-up methods look buttons up by these names with operator[], which inserts a null
    // pointer for an unknown name, so the spellings must match.
    buttons_.insert(name, button);
    return button;
}

ChooseInput TFchoose::input() const
{
    return {ChooseMode, Filter, ChooseParam, SelectorUse, GoodsId, StoreId, PartnerClasses};
}

RecordChooser::Result TFchoose::result() const
{
    // Name and pvalue come from the first chosen row only; with several ticked goods the caller
    // has to read the rows.
    return {.selected = Selected,
            .rows = ChosenRows,
            .name = FirstText(ChosenRows, u"name"_s),
            .pvalue = FirstText(ChosenRows, u"pvalue"_s),
            .price = ChosenPrice,
            .checkedIds = IdTexts(CheckedIds),
            .filter = Filter};
}

void TFchoose::FormShow()
{
    applyFont();
    const QSize screen = this->screen() ? this->screen()->size() : QSize(800, 600);
    // A 1920 by 1080 screen gives 780 by 560, while 640 by 480 gives 636 by 440.
    resize(screen.width() > 799 ? 780 : screen.width() - 4, screen.height() > 599 ? 560 : screen.height() - 40);
    setUpButtons();
    if (ChooseMode == kPriceMode) {
        showPrices();
        return;
    }
    if (IsPartnerMode(ChooseMode))
        setWindowTitle(kPartnerCaption);
    // The order matters: the layout supplies the columns and the base query, and layOutGrid must
    // set columns_ before openList, since FillGrid shapes its rows by them.
    layout_ = ReadChooseLayout(context_.settingsDatabase(), ChooseMode);
    setUpRoles();
    layOutGrid();
    baseSql_ = BaseSql(input(), layout_);
    openList(ListSql(input(), layout_.listTable, baseSql_));
    grid_->setFocus();
    showTree();
    // Taken once the columns have their widths, as the baseline that tells writeBackWidths whether
    // the user resized anything.
    shownWidthSum_ = widthSum();
}

void TFchoose::showTree()
{
    tree_->hide();
    LoadClassTree(*tree_, context_.data(), ChooserTree(ChooseMode));
    // A subject list stays without its tree when Filter holds something other than a node index.
    // With "itemindex=3" the tree is shown and that node selected.
    const bool filteredSubjects = ChooseMode == kSubjectMode && !Filter.isEmpty() && !PreselectedNode(Filter);
    if (tree_->topLevelItemCount() == 0 || filteredSubjects || IsDocumentMode(ChooseMode))
        return;
    hideOtherPartnerClasses();
    tree_->show();
    // Partner and goods lists open unfiltered by category; their preselected node is picked up in
    // treeEvent when the tree first takes the focus.
    if (!IsPartnerMode(ChooseMode) && ChooseMode != kGoodsMode)
        selectPreselectedNode();
}

// A partner list kept to some classes hides the branches of the others; hidden
// nodes keep their place, so a stored node index names the same node.
void TFchoose::hideOtherPartnerClasses()
{
    if (!IsPartnerMode(ChooseMode) || PartnerClasses.isEmpty())
        return;
    // Only top-level items are marked, because hiding a parent hides its whole branch. The
    // children's own isHidden stays false, which is why selectPreselectedNode asks the top of the
    // branch.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree_->topLevelItem(i);
        top->setHidden(!PartnerClasses.contains(ItemClassPath(*top)));
    }
}

// The node that "itemindex=" n names, when n lies within the tree and its branch is shown.
void TFchoose::selectPreselectedNode()
{
    // Setting the current item fires currentItemChanged, so this also replaces the list with that
    // category's records.
    if (const std::optional<int> index = PreselectedNode(Filter))
        if (QTreeWidgetItem *item = PreOrderItem(*tree_, *index); item && !TopOf(*item).isHidden())
            tree_->setCurrentItem(item);
}

void TFchoose::applyFont()
{
    if (!AccountSettings(context_.data()).largeFont())
        return;
    ApplyLargeFont(*grid_);
    tree_->setFont(grid_->font());
}

// The buttons of the first roles; the window's own records are added and
// shown in the record editor once it is registered.
void TFchoose::setUpButtons()
{
    // Everything starts disabled, so a button is usable only if a line below enables it; the exit
    // button is in buttons_ too and has to be enabled again.
    for (QToolButton *button : buttons_)
        button->setEnabled(false);
    buttons_[u"SpeedButton4"_s]->setEnabled(true);
    buttons_[u"SpeedButton3"_s]->setEnabled(true);
    const bool ticks = IsGoodsEntry(input()) && ChooseParam != u"notedit"_s;
    buttons_[u"SpeedButton1"_s]->setEnabled(ticks);
    buttons_[u"SpeedButton5"_s]->setEnabled(ticks);
    buttons_[u"SpeedButton7"_s]->setEnabled(IsGoodsEntry(input()) && windows_.hasWindow(DetailList::kWindow));
    buttons_[u"SpeedButton8"_s]->setEnabled(IsPartnerMode(ChooseMode) || ChooseMode == kGoodsMode);
    const bool ownRecords = ChooseMode != kPriceMode && !IsLensMode(ChooseMode) && !IsDocumentMode(ChooseMode);
    const bool editor = windows_.hasWindow(RecordEditor::kWindow);
    buttons_[u"SpeedButton2"_s]->setEnabled(ownRecords && editor);
    // In document modes this button opens the document editor, so it depends on that window being
    // registered and not on the record editor.
    buttons_[u"SpeedButton6"_s]->setEnabled(IsDocumentMode(ChooseMode) ? windows_.hasWindow(DocumentEditor::kWindow)
                                                                       : ownRecords && editor);
}

// The second roles of the partner modes and the pick lists, with their glyphs.
void TFchoose::setUpRoles()
{
    // Must run after setUpButtons, whose enabled states it overrides. Partner modes change two
    // buttons and keep the search button; a pick list changes four.
    if (!IsPartnerMode(ChooseMode) && !pickList())
        return;
    const bool editable = ChooseParam != u"notedit"_s;
    setRole(u"SpeedButton1"_s, u"修改(&E)"_s, QStyle::SP_FileDialogDetailedView,
            editable && windows_.hasWindow(RecordEditor::kWindow));
    setRole(u"SpeedButton5"_s, u"删除(&D)"_s, QStyle::SP_TrashIcon, editable);
    if (!pickList())
        return;
    setRole(u"SpeedButton8"_s, u"上移(&U)"_s, QStyle::SP_ArrowUp, true);
    setRole(u"SpeedButton6"_s, u"下移(&N)"_s, QStyle::SP_ArrowDown, true);
}

void TFchoose::setRole(const QString &name, const QString &caption, int glyph, bool enabled)
{
    QToolButton *button = buttons_[name];
    button->setText(caption);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(glyph)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setEnabled(enabled);
}

void TFchoose::layOutGrid()
{
    columns_ = ChooseGridColumns(layout_.columns, StockStore(input()).has_value());
    grid_->clear();
    grid_->setColumnCount(int(columns_.size()));
    grid_->setRowCount(kRowsBeforeFilling);
    for (int k = 0; k < columns_.size(); ++k) {
        grid_->setHorizontalHeaderItem(k, new QTableWidgetItem(columns_[k].title));
        // A negative width hides a column instead of dropping it, so grid column numbers stay
        // equal to indexes in columns_ and currentId can read column 0 even when it is hidden.
        grid_->setColumnHidden(k, columns_[k].width < 0);
        if (columns_[k].width >= 0)
            grid_->setColumnWidth(k, columns_[k].width);
    }
}

void TFchoose::showPrices()
{
    grid_->clear();
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({kRowNumberCaption, u"价格"_s});
    grid_->setColumnWidth(0, 37);
    grid_->setColumnWidth(1, 170);
    grid_->setRowCount(0);
    const QString sql = PriceGoodsSql(GoodsId);
    // Without a query the grid stays empty, and choosing then does nothing because there is no
    // price cell.
    const db::RowSet goods = sql.isEmpty() ? db::RowSet() : context_.data().open(DataSetProvider1, sql);
    for (const QString &column : PriceColumns()) {
        // Empty prices are skipped and the rows numbered without gaps: if the second of three
        // columns is null, the rows are 1 and 2.
        if (goods.isEmpty() || goods.first().isNull(column))
            continue;
        const qsizetype field = goods.columnIndex(column);
        const int row = grid_->rowCount();
        grid_->setRowCount(row + 1);
        grid_->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        grid_->setItem(row, 1,
                       new QTableWidgetItem(CellText(goods.first().value(field), goods.columns()[field].type, u"价格"_s,
                                                     context_.login().MoneyDecimals)));
    }
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    shownWidthSum_ = widthSum();
}

void TFchoose::openList(const QString &sql)
{
    // An empty query leaves the shown list, listSql_ and list_ untouched.
    if (sql.isEmpty())
        return;
    listSql_ = sql;
    list_ = context_.data().open(DataSetProvider1, sql);
    FillGrid();
}

void TFchoose::FillGrid()
{
    // Redraws from list_ without asking the server. Ticks are taken from CheckedIds, so they
    // survive a change of category or a search.
    const QList<QStringList> rows = GridRows(columns_, list_, CheckedIds, context_.login().MoneyDecimals);
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < rows[r].size(); ++k)
            grid_->setItem(r, k, new QTableWidgetItem(rows[r][k]));
    // A current row that still exists is kept. Otherwise the first row becomes current, at the
    // first visible column; the hidden count serves as that column's index because hidden columns
    // come first.
    if (grid_->currentRow() < 0 || grid_->currentRow() >= grid_->rowCount())
        grid_->setCurrentCell(0, int(HiddenCount(columns_)));
}

void TFchoose::showCategory(const QString &path)
{
    // Built on baseSql_ and not on the list shown, so picking one category after another does not
    // pile up conditions.
    openList(CategorySql(ChooseMode, baseSql_, path));
}

std::optional<qint64> TFchoose::currentId() const
{
    // item() returns null for row -1 and for cells never filled, so the empty starting rows yield
    // no id.
    const QTableWidgetItem *first = grid_->item(grid_->currentRow(), 0);
    return first ? IdIn(first->text()) : std::nullopt;
}

void TFchoose::setTick(bool ticked)
{
    const std::optional<qint64> id = currentId();
    if (!id || list_.isEmpty())
        return;
    // Removing first keeps each id once and moves a repeated tick to the end: ticking 5 in the
    // list 5, 8 gives 8, 5.
    CheckedIds.removeAll(*id);
    if (ticked)
        CheckedIds.append(*id);
    // Column 2 holds the tick in the goods entry list; StringGrid1DblClick reads the same cell to
    // decide which way to toggle.
    grid_->setItem(grid_->currentRow(), 2, new QTableWidgetItem(ticked ? kTick : QString()));
}

void TFchoose::SpeedButton4Click()
{
    if (ChooseMode == kPriceMode) {
        // Price mode has no record id, so it is handled before currentId; the price is returned as
        // the text displayed.
        const QTableWidgetItem *price = grid_->item(grid_->currentRow(), 1);
        if (!price || price->text().isEmpty())
            return;
        ChosenPrice = price->text();
        Filter.clear();
        Selected = true;
        accept();
        return;
    }
    const std::optional<qint64> id = currentId();
    if (!id)
        return;
    if (IsGoodsEntry(input())) {
        // Goods entry returns the ticked goods, not the current row. With nothing ticked the
        // window stays open.
        if (!CheckedIds.isEmpty())
            chooseRows(TickedGoodsSql(layout_.listTable, CheckedIds));
        return;
    }
    if (IsLensMode(ChooseMode)) {
        // The value is read from the second visible column: with one hidden column, that is column
        // 2. The query starts from listSql_, so the choice stays within the list shown.
        chooseRows(LensChoiceSql(ChooseMode, listSql_, currentText(int(HiddenCount(columns_)) + 1)));
        return;
    }
    chooseRows(ChosenRowSql(layout_.listTable, *id));
}

void TFchoose::chooseRows(const QString &sql)
{
    db::RowSet rows = context_.data().open(DataSetProvider1, sql);
    // When the query finds no rows, nothing is set and the window stays open.
    if (rows.isEmpty())
        return;
    ChosenRows = std::move(rows);
    // Filter changes from input to result here: it drops the caller's condition and may carry the
    // chosen node back.
    Filter.clear();
    Selected = true;
    // This must precede accept(), which hides the dialog and would make isVisible false. The index
    // counts in pre-order as selectPreselectedNode does, so a caller can pass "itemindex=4" back
    // unchanged.
    if (const QTreeWidgetItem *node = tree_->currentItem(); node && tree_->isVisible())
        Filter = u"itemindex="_s + QString::number(PreOrderIndex(*tree_, node));
    accept();
}

void TFchoose::search()
{
    const QString mode = IsPartnerMode(ChooseMode) ? u"客商查询"_s : u"商品查询"_s;
    const DialogContext context{context_.data(), context_.login().WorkDate,
                                [this](const WindowCall &call) { return context_.OpenWindow(call); },
                                [this](const QString &window) { return windows_.hasWindow(window); }};
    TFdialog dialog(context, this);
    dialog.DialogMode = mode;
    dialog.exec();
    if (dialog.Confirmed)
        openList(SearchSql(baseSql_, dialog.Answers));
    else
        FillGrid();
}

void TFchoose::showDetails()
{
    const std::optional<qint64> id = currentId();
    if (!id)
        return;
    if (!IsDocumentMode(ChooseMode)) {
        showRecord(*id);
        return;
    }
    // kReceivableMode opens the wholesale entry; every other document mode opens the purchase
    // entry.
    Open<DocumentEditor>(context_, {.entryName = ChooseMode == kReceivableMode ? u"批发单录入"_s : u"进货单录入"_s,
                                    .action = u"查看"_s,
                                    .documentId = *id});
}

void TFchoose::StringGrid1DblClick()
{
    if (!IsGoodsEntry(input())) {
        SpeedButton4Click();
        return;
    }
    // A missing cell counts as unticked, so the first toggle on such a row ticks it.
    const QTableWidgetItem *tick = grid_->item(grid_->currentRow(), 2);
    setTick(!tick || tick->text().isEmpty());
}

bool TFchoose::eventFilter(QObject *watched, QEvent *event)
{
    // The tree's events are settled here, so the key handling below concerns the grid alone.
    if (watched == tree_)
        return treeEvent(event) || QDialog::eventFilter(watched, event);
    if (watched != grid_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (widgets::IsEnterKey(key)) {
        Guarded([this] {
            // In goods entry the current row is ticked before choosing, so Enter alone is enough
            // to take one item.
            if (IsGoodsEntry(input()))
                SpeedButton1Click();
            SpeedButton4Click();
        });
        // Returning true keeps Enter from reaching the grid's own key handling.
        return true;
    }
    if (key == Qt::Key_Space) {
        Guarded([this] { StringGrid1DblClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter in the tree moves on to the grid; the tree taking the focus with no
// node selected selects the preselected one.
bool TFchoose::treeEvent(QEvent *event)
{
    // The filter runs before the tree handles the focus itself, and returning false lets that
    // handling follow. A node already selected is left alone.
    if (event->type() == QEvent::FocusIn && !tree_->currentItem()) {
        Guarded([this] { selectPreselectedNode(); });
        return false;
    }
    if (widgets::IsEnterPress(*event)) {
        grid_->setFocus();
        return true;
    }
    return false;
}

int TFchoose::widthSum() const
{
    int sum = 0;
    // Hidden columns count as -1, so a hidden column beside widths of 80 and 120 gives 199. The
    // sum serves only for comparison with shownWidthSum_.
    for (int k = 0; k < grid_->columnCount(); ++k)
        sum += grid_->isColumnHidden(k) ? -1 : grid_->columnWidth(k);
    return sum;
}

void TFchoose::done(int result)
{
    // Accept, reject and the exit button all pass through here, so widths are kept whether or not
    // something was chosen.
    Guarded([this] { writeBackWidths(); });
    QDialog::done(result);
}

void TFchoose::writeBackWidths()
{
    if (widthSum() == shownWidthSum_)
        return;
    QList<QPair<QString, int>> widths;
    for (int k = 0; k < grid_->columnCount(); ++k)
        if (!grid_->isColumnHidden(k))
            widths.append({grid_->horizontalHeaderItem(k)->text(), grid_->columnWidth(k)});
    WriteColumnWidths(context_.settingsDatabase(), ChooseMode, widths);
}

} // namespace kalvo::client
