/*
 * Shows one kind of document list in a grid, under a bar of buttons, and passes the chosen row's
 * document to functions that edit, delete, audit, reverse or print. FormShow() turns ListMode into
 * mode_, reads the layout, runs the SQL and refills the grid; layout_, documents_ and
 * LoadedWidthSum belong to that load and must stay in step with the grid. A row action takes its
 * id from column 0 of the current row, and where it returns a ListChange, follow() reloads the
 * list or drops the row. ListMode and the filters must be set before FormShow() runs, since mode_
 * stays null until then. On closing, changed column widths go to the settings database.
 */
#include "client/documents/tfcheckinfo.h"

#include "client/core/account_settings.h"
#include "client/documents/main_desk.h"
#include "client/masterdata/choose_layout.h"
#include "client/print/list_print.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/shell/main_commands.h"
#include "common/document_kinds.h"
#include "common/right_names.h"
#include "platform/widgets/enter_key.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kKindTitle = u"单据名称"_s;
const QString kTemplateTitle = u"模板名称"_s;
const QString kView = u"查看"_s;
const QString kModify = u"修改"_s;
constexpr int kRowHeight = 17, kLargeRowHeight = 22, kLargeFontSize = 12;

using Handler = void (TFcheckinfo::*)();

// The name serves as the widget's object name and as the key for button().
struct PageButton {
    QString name;
    QString caption;
    Handler handler; // nullptr: closes the window
};

// The name becomes the object name of the bar, which is what currentPage() returns.
struct Page {
    QString name;
    QList<PageButton> buttons;
};

// The pages in the order of ListPage, their buttons left to right.
const QList<Page> &Pages()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The print buttons share PrintClick, which tells the lists apart by mode_ and
    // not by the button pressed.
    static const QList<Page> pages{
        {u"unchecked"_s,
         {{u"SpeedButton2"_s, u"修改(&E)"_s, &TFcheckinfo::SpeedButton2Click},
          {u"SpeedButton3"_s, u"删除(&D)"_s, &TFcheckinfo::SpeedButton3Click},
          {u"SpeedButton4"_s, u"全部审核(&A)"_s, &TFcheckinfo::SpeedButton4Click},
          {u"SpeedButton5"_s, u"打印(&P)"_s, &TFcheckinfo::PrintClick},
          {u"SpeedButton6"_s, u"退出(&Q)"_s, nullptr}}},
        {u"checked"_s,
         {{u"SpeedButton7"_s, u"查看凭证(&S)"_s, &TFcheckinfo::SpeedButton7Click},
          {u"SpeedButton8"_s, u"红字反冲(&F)"_s, &TFcheckinfo::SpeedButton8Click},
          {u"SpeedButton28"_s, u"修改单据(&E)"_s, &TFcheckinfo::SpeedButton28Click},
          {u"SpeedButton27"_s, u"生成模板(&M)"_s, &TFcheckinfo::SpeedButton27Click},
          {u"SpeedButton29"_s, u"排序(&X)"_s, &TFcheckinfo::SpeedButton29Click},
          {u"SpeedButton9"_s, u"打印(&P)"_s, &TFcheckinfo::PrintClick},
          {u"SpeedButton1"_s, u"退出(&Q)"_s, nullptr}}},
        {u"jhdd"_s,
         {{u"SpeedButton10"_s, u"修改(&E)"_s, &TFcheckinfo::SpeedButton10Click},
          {u"SpeedButton18"_s, u"删除(&D)"_s, &TFcheckinfo::SpeedButton18Click},
          {u"SpeedButton11"_s, u"生成进货单(&S)"_s, &TFcheckinfo::SpeedButton11Click},
          {u"SpeedButton12"_s, u"标记为已执行(&B)"_s, &TFcheckinfo::SpeedButton12Click},
          {u"SpeedButton20"_s, u"打印(&P)"_s, &TFcheckinfo::PrintClick},
          {u"SpeedButton13"_s, u"退出(&Q)"_s, nullptr}}},
        {u"xsdd"_s,
         {{u"SpeedButton14"_s, u"修改(&E)"_s, &TFcheckinfo::SpeedButton14Click},
          {u"SpeedButton19"_s, u"删除(&D)"_s, &TFcheckinfo::SpeedButton19Click},
          {u"SpeedButton15"_s, u"生成销售单(&S)"_s, &TFcheckinfo::SpeedButton15Click},
          {u"SpeedButton16"_s, u"标记为已执行(&B)"_s, &TFcheckinfo::SpeedButton16Click},
          {u"SpeedButton21"_s, u"打印(&P)"_s, &TFcheckinfo::PrintClick},
          {u"SpeedButton17"_s, u"退出(&Q)"_s, nullptr}}},
        {u"checkmb"_s,
         {{u"SpeedButton22"_s, u"修改(&E)"_s, &TFcheckinfo::SpeedButton22Click},
          {u"SpeedButton23"_s, u"删除(&D)"_s, &TFcheckinfo::SpeedButton23Click},
          {u"SpeedButton24"_s, u"生成业务单据(&C)"_s, &TFcheckinfo::SpeedButton24Click},
          {u"SpeedButton26"_s, u"退出(&Q)"_s, nullptr}}},
        {u"ycldd"_s,
         {{u"SpeedButton25"_s, u"查看订单(&S)"_s, &TFcheckinfo::SpeedButton25Click},
          {u"SpeedButton31"_s, u"打印(&P)"_s, &TFcheckinfo::PrintClick},
          {u"SpeedButton32"_s, u"退出(&Q)"_s, nullptr}}},
    };
    return pages;
}

} // namespace

// Builds the widgets without reading any data, because the caller fills in ListMode and the
// filters only after construction.
TFcheckinfo::TFcheckinfo(ClientContext &context, QWidget *parent)
    : FormDialog(parent), context_(context), pages_(new QStackedWidget), grid_(new QTableWidget)
{
    setObjectName(u"Fcheckinfo"_s);
    setWindowTitle(u"单据信息"_s);
    pages_->setObjectName(u"Notebook1"_s);
    pages_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid_->setObjectName(u"StringGrid1"_s);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    // The minimum has to be lowered first: a header holds its default section size within its
    // minimum, and the style's own minimum may be above 17 pixels.
    grid_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Moving a column changes only its visual place. The logical index stays, so reading the id
    // from column 0 still works after a move.
    grid_->horizontalHeader()->setSectionsMovable(true);
    // Lets eventFilter() see Enter before the grid handles the key itself.
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Guarded([this] { StringGrid1DblClick(); }); });
    buildPages();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(grid_, 1);
}

// Adds one bar per entry of Pages(), in that order, so that a bar's index in the stack equals the
// number of its ListPage value.
void TFcheckinfo::buildPages()
{
    for (const Page &page : Pages()) {
        auto *bar = new QWidget;
        bar->setObjectName(page.name);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        for (const PageButton &spec : page.buttons) {
            auto *button = new QToolButton;
            button->setObjectName(spec.name);
            button->setText(spec.caption);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setAutoRaise(true);
            // A button without a handler rejects the dialog. That ends in done(), so leaving this
            // way still stores the column widths.
            if (spec.handler)
                connect(button, &QToolButton::clicked, this,
                        [this, run = spec.handler] { Guarded([this, run] { (this->*run)(); }); });
            else
                connect(button, &QToolButton::clicked, this, &QDialog::reject);
            buttons_.insert(spec.name, button);
            row->addWidget(button);
        }
        row->addStretch();
        pages_->addWidget(bar);
    }
}

// Gives null for a name that no page defines.
QToolButton *TFcheckinfo::button(const QString &name) const
{
    return buttons_.value(name);
}

QString TFcheckinfo::currentPage() const
{
    return pages_->currentWidget()->objectName();
}

// Runs on opening and again on each reload, so every step has to replace what the last run left
// behind.
void TFcheckinfo::FormShow()
{
    applyFont();
    sizeWindow();
    mode_ = FindListMode(ListMode);
    // With an unknown mode the grid stays as it is. Printing, double click and storing widths all
    // test mode_ and then do nothing.
    if (!mode_)
        return;
    setWindowTitle(mode_->caption);
    // The enum value is used directly as the stack index; reordering either ListPage or Pages()
    // alone would show the wrong buttons.
    pages_->setCurrentIndex(int(mode_->page));
    // Kept in a local until the query has run: if that throws, layout_ still describes the columns
    // on screen.
    ListLayout layout = ReadListLayout(context_.settingsDatabase(), mode_->layoutName);
    const db::RowSet list =
        context_.data().open(DataSetProvider1, ListSql(*mode_, layout, {DateFrom, DateTo, DocKind, ShowReversed}));
    layout_ = std::move(layout);
    layOutGrid();
    fillGrid(list);
    // Comes from the same row set as the grid, so an index in documents_ can serve as a grid row.
    documents_ = ListedDocuments(list);
    // Taken after the stored widths are applied; storeWidths() compares with it to see whether the
    // user changed a column.
    LoadedWidthSum = widthSum();
}

// Without the large font setting the row height of 17 from the constructor stays; with it, rows
// grow to 22 to hold the 12 point text.
void TFcheckinfo::applyFont()
{
    if (!AccountSettings(context_.data()).largeFont())
        return;
    QFont font = grid_->font();
    font.setPointSize(kLargeFontSize);
    grid_->setFont(font);
    grid_->verticalHeader()->setDefaultSectionSize(kLargeRowHeight);
}

// A screen of 800 by 600 or more gives 780 by 560. Below that each side shrinks on its own: 640 by
// 480 gives 630 by 440. Without a screen, 800 by 600 is assumed.
void TFcheckinfo::sizeWindow()
{
    const QSize screen = this->screen() ? this->screen()->size() : QSize(800, 600);
    resize(screen.width() >= 800 ? 780 : screen.width() - 10, screen.height() >= 600 ? 560 : screen.height() - 40);
}

// The columns anew: a moved column goes back to its place.
void TFcheckinfo::layOutGrid()
{
    const QList<ListGridColumn> columns = ListGridColumns(layout_, mode_->page);
    grid_->clear();
    // Going through zero columns discards the old header sections. Setting the same count again
    // would keep their moved positions.
    grid_->setColumnCount(0);
    grid_->setColumnCount(int(columns.size()));
    grid_->setRowCount(kListMinimumRows);
    for (int c = 0; c < columns.size(); ++c) {
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].title));
        // A negative width marks a hidden column and is not passed on as a width; a width of 0
        // does not hide the column.
        grid_->setColumnHidden(c, columns[c].width < 0);
        if (columns[c].width >= 0)
            grid_->setColumnWidth(c, columns[c].width);
    }
}

void TFcheckinfo::fillGrid(const db::RowSet &list)
{
    const QList<QStringList> rows =
        ListGridRows(ListGridColumns(layout_, mode_->page), mode_->page, list, context_.login().MoneyDecimals);
    // A short or empty list is padded with blank rows. They have no item in column 0, so
    // currentId() finds nothing there and the row actions do nothing.
    grid_->setRowCount(std::max(int(rows.size()), kListMinimumRows));
    for (int r = 0; r < rows.size(); ++r) {
        // In the history, column 1 holds a flag as text; the rows where it is "true" are drawn in
        // red. SpeedButton8Click() reads the same cell.
        const bool red = mode_->page == ListPage::History && rows[r].value(1) == u"true";
        for (int c = 0; c < rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            if (red)
                item->setForeground(Qt::red);
            grid_->setItem(r, c, item);
        }
    }
    // Row 0 becomes current even for an empty list, where it is a blank row.
    grid_->setCurrentCell(0, rowNumberColumn());
}

// The last of the fixed columns: with three of them, column 2. Without a mode it falls back to
// column 1.
int TFcheckinfo::rowNumberColumn() const
{
    return mode_ ? FixedColumnCount(mode_->page) - 1 : 1;
}

// Also gives nothing when no row is current or the text is not a whole number, so callers need
// just one test.
std::optional<qint64> TFcheckinfo::currentId() const
{
    const QTableWidgetItem *key = grid_->item(grid_->currentRow(), 0);
    if (!key)
        return std::nullopt;
    bool ok = false;
    const qint64 id = key->text().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Searches the headers by caption, since the layout decides which columns exist. A blank cell
// gives an empty string and a missing column gives nothing; SpeedButton2Click() relies on that
// difference.
std::optional<QString> TFcheckinfo::currentText(const QString &caption) const
{
    for (int c = 0; c < grid_->columnCount(); ++c)
        if (const QTableWidgetItem *header = grid_->horizontalHeaderItem(c); header && header->text() == caption) {
            const QTableWidgetItem *cell = grid_->item(grid_->currentRow(), c);
            return cell ? cell->text() : QString();
        }
    return std::nullopt;
}

// The kind of the current template: its "模板名称" less the ending "模板".
QString TFcheckinfo::templateKind() const
{
    const QString name = currentText(kTemplateTitle).value_or(QString());
    // "销售单模板" has five characters and gives "销售单". A name of two characters or fewer, or a list
    // without that column, gives an empty kind.
    return name.size() > 2 ? name.chopped(2) : QString();
}

// Any mode other than the open retail orders counts as wholesale, so this has meaning only on the
// sales order page.
const DocumentKind &TFcheckinfo::listedSalesOrders() const
{
    return KindNamed(ListMode == kOpenRetailOrdersMode ? kind::kRetailOrder : kind::kSalesOrder);
}

// Any other value leaves the grid untouched.
void TFcheckinfo::follow(ListChange change)
{
    if (change == ListChange::Reload)
        reloadKeepingRow();
    else if (change == ListChange::RemoveRow)
        removeCurrentRow();
}

void TFcheckinfo::reloadKeepingRow()
{
    // Read before FormShow(), which makes row 0 current. If the grid comes back with 25 rows, a
    // former row 30 becomes row 24; no current row (-1) becomes row 0.
    const int row = grid_->currentRow();
    FormShow();
    grid_->setCurrentCell(std::min(std::max(row, 0), grid_->rowCount() - 1), rowNumberColumn());
}

// The rows below move up and are numbered anew; an empty row fills the end.
void TFcheckinfo::removeCurrentRow()
{
    const int row = grid_->currentRow();
    grid_->removeRow(row);
    // Keeps the row count the same, so the grid does not fall below its minimum.
    grid_->insertRow(grid_->rowCount());
    // The grid can have more rows than there are documents, so a blank row has no entry to remove.
    if (row < documents_.size())
        documents_.removeAt(row);
    // With three documents and row 1 removed, the former row 2 now stands in row 1 and its number
    // changes from 3 to 2. Blank rows stay without a number.
    for (int r = row; r < documents_.size(); ++r)
        if (QTableWidgetItem *number = grid_->item(r, rowNumberColumn()))
            number->setText(QString::number(r + 1));
    grid_->setCurrentCell(std::min(row, grid_->rowCount() - 1), rowNumberColumn());
}

// The drafts and the history print without the page head's values.
void TFcheckinfo::PrintClick()
{
    // A mode with an empty print name cannot be printed.
    if (!mode_ || mode_->printName.isEmpty())
        return;
    const bool headless = mode_->page == ListPage::Drafts || mode_->page == ListPage::History;
    PrintList(context_, {mode_->printName, GoneColumns::Unprinted, headless, std::nullopt},
              PrintedListOf(*grid_, rowNumberColumn()), this);
}

void TFcheckinfo::StringGrid1DblClick()
{
    if (!mode_)
        return;
    // Reached by double click and by Enter. There is no default label, so a compiler can point out
    // a page that has no action here.
    switch (mode_->page) {
    case ListPage::Drafts: return SpeedButton2Click();
    case ListPage::Templates: return SpeedButton22Click();
    case ListPage::History: return SpeedButton7Click();
    case ListPage::PurchaseOrders: return SpeedButton10Click();
    case ListPage::SalesOrders: return SpeedButton14Click();
    case ListPage::DoneOrders: return SpeedButton25Click();
    }
}

void TFcheckinfo::SpeedButton2Click()
{
    const std::optional<qint64> id = currentId();
    if (!id)
        return;
    const std::optional<QString> listed = currentText(kKindTitle);
    // The stored kind is looked up only when the list has no kind column; an empty cell in an
    // existing column is passed on as it is.
    const QString kind = listed ? *listed : StoredKind(context_, *id);
    follow(EditDocument(context_, *id, kind, kModify));
}

void TFcheckinfo::SpeedButton3Click()
{
    const std::optional<qint64> id = currentId();
    // The right depends on the document's kind, so it is asked for the current row. A row without
    // an id ends the test before any right is asked.
    if (id && context_.HasRight(EntryRightName(currentText(kKindTitle).value_or(QString())), true))
        follow(DeleteDocument(context_, *id, kDeleteDocumentQuestion));
}

void TFcheckinfo::SpeedButton4Click()
{
    if (documents_.isEmpty())
        return;
    MainDesk desk(context_);
    // Moves the selection to the document in hand, whose place in documents_ is also its grid row.
    // repaint() draws at once instead of waiting for the event loop.
    const bool audited = AuditAllDocuments(desk, documents_, [this](qsizetype place) {
        grid_->setCurrentCell(int(place), rowNumberColumn());
        repaint();
    });
    if (audited)
        FormShow();
}

void TFcheckinfo::SpeedButton7Click()
{
    if (const std::optional<qint64> id = currentId())
        follow(EditDocument(context_, *id, currentText(kKindTitle).value_or(QString()), kView));
}

void TFcheckinfo::SpeedButton8Click()
{
    const std::optional<qint64> id = currentId();
    if (!id)
        return;
    // A missing cell counts as not flagged.
    const QTableWidgetItem *flag = grid_->item(grid_->currentRow(), 1);
    follow(
        ReverseDocument(context_, *id, currentText(kKindTitle).value_or(QString()), flag && flag->text() == u"true"));
}

void TFcheckinfo::SpeedButton28Click()
{
    if (const std::optional<qint64> id = currentId())
        follow(EditDocumentHeader(context_, *id));
}

void TFcheckinfo::SpeedButton27Click()
{
    // Nothing is followed here: the list keeps its rows and its current row.
    if (const std::optional<qint64> id = currentId())
        MakeTemplate(context_, *id);
}

void TFcheckinfo::SpeedButton29Click()
{
    const QStringList answers = context_.ShowDialog(u"单据排序"_s);
    // No answers means nothing is changed and the list is not read again.
    if (answers.isEmpty())
        return;
    // Just the exact text "false" hides the reversed documents; a missing second answer shows
    // them.
    ShowReversed = answers.value(1) != u"false";
    // An empty clause keeps the order stored before. Storing comes ahead of FormShow() because
    // that reads the layout from the same settings database.
    if (const QString clause = HistoryOrderClause(answers.first()); !clause.isEmpty())
        StoreHistoryOrder(context_.settingsDatabase(), clause);
    FormShow();
}

// Reloads only when OpenDocument() returns true, so otherwise the grid is left alone.
void TFcheckinfo::editOrder(const QString &entryName)
{
    if (const std::optional<qint64> id = currentId(); id && OpenDocument(context_, entryName, *id, kModify))
        reloadKeepingRow();
}

void TFcheckinfo::SpeedButton10Click()
{
    editOrder(EntryNameOf(kind::kPurchaseOrder));
}

// Shared by the order and template pages, which differ in the question passed.
void TFcheckinfo::deleteCurrent(const QString &question)
{
    if (const std::optional<qint64> id = currentId())
        follow(DeleteDocument(context_, *id, question));
}

void TFcheckinfo::SpeedButton18Click()
{
    deleteCurrent(kDeleteDocumentQuestion);
}

void TFcheckinfo::SpeedButton11Click()
{
    if (const std::optional<qint64> id = currentId())
        DocumentFromPurchaseOrder(context_, *id);
}

void TFcheckinfo::flagCurrentOrder()
{
    if (const std::optional<qint64> id = currentId())
        follow(FlagOrderExecuted(context_, *id));
}

void TFcheckinfo::SpeedButton12Click()
{
    flagCurrentOrder();
}

void TFcheckinfo::SpeedButton14Click()
{
    editOrder(listedSalesOrders().entryName());
}

void TFcheckinfo::SpeedButton19Click()
{
    deleteCurrent(kDeleteDocumentQuestion);
}

void TFcheckinfo::SpeedButton15Click()
{
    // The order's kind names in deliveredAs the kind to create, so retail and wholesale orders can
    // each lead to their own entry window.
    if (const std::optional<qint64> id = currentId())
        DocumentFromSalesOrder(context_, *id, EntryNameOf(listedSalesOrders().deliveredAs));
}

void TFcheckinfo::SpeedButton16Click()
{
    flagCurrentOrder();
}

void TFcheckinfo::SpeedButton22Click()
{
    const std::optional<qint64> id = currentId();
    if (!id)
        return;
    OpenDocument(context_, EntryNameOf(templateKind()), *id, kModify);
    // Unlike editOrder(), this reloads whatever OpenDocument() returns.
    reloadKeepingRow();
}

void TFcheckinfo::SpeedButton23Click()
{
    deleteCurrent(kDeleteTemplateQuestion);
}

void TFcheckinfo::SpeedButton24Click()
{
    if (const std::optional<qint64> id = currentId())
        DocumentFromTemplate(context_, *id, templateKind());
}

void TFcheckinfo::SpeedButton25Click()
{
    const std::optional<qint64> id = currentId();
    if (!id)
        return;
    // One mode lists purchase orders, so their kind is known without a lookup. In the others it is
    // looked up by id, and an empty result opens nothing.
    const QString order = ListMode == kDonePurchaseOrdersMode ? kind::kPurchaseOrder : StoredKind(context_, *id);
    if (!order.isEmpty())
        OpenDocument(context_, EntryNameOf(order), *id, kView);
}

bool TFcheckinfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && widgets::IsEnterPress(*event)) {
        // Returning true afterwards uses up the key, so neither the grid nor the dialog acts on
        // the same Enter again.
        Guarded([this] { StringGrid1DblClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A hidden column counts as -1: widths of 100 and 60 with one hidden column give 159.
int TFcheckinfo::widthSum() const
{
    int sum = 0;
    for (int c = 0; c < grid_->columnCount(); ++c)
        sum += grid_->isColumnHidden(c) ? -1 : grid_->columnWidth(c);
    return sum;
}

void TFcheckinfo::done(int result)
{
    // Runs while the grid still has its columns. Closing itself stands outside the guarded call.
    Guarded([this] { storeWidths(); });
    QDialog::done(result);
}

// Widths are found by caption, so a moved column keeps its own; the executed orders keep none.
void TFcheckinfo::storeWidths()
{
    if (!mode_ || mode_->page == ListPage::DoneOrders || widthSum() == LoadedWidthSum)
        return;
    QList<QPair<QString, int>> widths;
    // Starts behind the fixed columns, which are not part of the stored layout. layOutGrid() gave
    // each column a header item, so the captions can be read directly.
    for (int c = FixedColumnCount(mode_->page); c < grid_->columnCount(); ++c)
        widths.append({grid_->horizontalHeaderItem(c)->text(), grid_->columnWidth(c)});
    WriteColumnWidths(context_.settingsDatabase(), mode_->layoutName, widths);
}

} // namespace kalvo::client
