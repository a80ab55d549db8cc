/*
 * Runs the window in which a single document is entered, changed or viewed. The constructor makes
 * the fixed parts, while FormShow() reads the settings, builds the form for the document's kind
 * and records entryState() as the saved state. The helpers for fields, lines, printing and saving
 * all work on the one document_, so they see the same header and lines. saveDocument() completes
 * the open lines, lets saving_ store them and records the state anew; holdsUnsavedChanges()
 * compares against that record. rebuild() clears the built controls and goes through FormShow()
 * again under another action.
 */
#include "client/documents/tfwcheck.h"

#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "common/document_kinds.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

constexpr int kButtonWidth = 88;
const QString kNoStoreHint = u"帐套中还没有分店仓库，单据无法保存。请先在菜单“基本信息”→“分店仓库”中添加分店仓库。"_s;

// Plain UTF-16 literals, turned into QString when the buttons are made.
struct BarButton {
    const char16_t *name;
    const char16_t *caption;
};

} // namespace

// Members are initialised in the order the class declares them. document_ has to come before
// fields_, which calls document_.header() at once, and before the helpers that are handed
// references to it.
TFwcheck::TFwcheck(ClientContext &context, const WindowRegistry &windows, EntryOpening opening, QWidget *parent)
    : FormDialog(parent),
      context_(context),
      windows_(windows),
      panel_(new QWidget(this)),
      scroll_(new QScrollArea(panel_)),
      notebook_(new QStackedWidget(panel_)),
      document_(context, std::move(opening)),
      fields_(document_.header()),
      lines_(document_, *this),
      printing_(context, document_, fields_, lines_),
      saving_(context, document_, fields_, lines_),
      lineChoosing_(context, windows, document_, options_, lines_),
      headerChoosing_(context, windows, document_, fields_, [this](QWidget *from) { moveOn(from); })
{
    setObjectName(u"Fwcheck"_s);
    setWindowTitle(u"单据录入"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(732, 416);
    buildFixedComponents();
    // Leaving a grid completes the line last selected in it.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        followFocus(now);
        // Acts only when the focus really goes out of the grid. A move between a grid and its own
        // cell editor finds the same grid on both sides and completes nothing.
        if (DetailGrid *grid = lines_.holding(old); grid && lines_.holding(now) != grid)
            Guarded([this, grid] { leaveGrid(*grid); });
    });
}

// The grids clear the focus while they are destroyed; no line is completed then.
TFwcheck::~TFwcheck()
{
    disconnect(focusWatch_);
}

void TFwcheck::buildFixedComponents()
{
    panel_->setObjectName(u"Panel1"_s);
    // Lets the panel take the focus, which saveDocument() needs to draw it away from the entry
    // controls.
    panel_->setFocusPolicy(Qt::StrongFocus);
    scroll_->setObjectName(u"ScrollBox1"_s);
    scroll_->setGeometry(5, 5, 617, 372);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notebook_->setObjectName(u"Notebook1"_s);
    notebook_->setGeometry(2, 382, 727, 30);
    auto *entry = new QWidget, *view = new QWidget;
    entry->setObjectName(u"录入"_s);
    view->setObjectName(u"查看"_s);
    // The order matters: finishShow() selects the pages by number, 0 for entry and 1 for view.
    notebook_->addWidget(entry);
    notebook_->addWidget(view);
    const BarButton entryButtons[] = {{u"SpeedButton1", u"存入草稿(&S)"}, {u"SpeedButton2", u"存盘继续(&C)"},
                                      {u"SpeedButton6", u"删除一行(&D)"}, {u"SpeedButton4", u"审核入帐(&A)"},
                                      {u"BitBtn1", u"设置(&Z)"},          {u"SpeedButton3", u"打印(&P)"},
                                      {u"SpeedButton5", u"放弃退出(&Q)"}};
    // right() is the last pixel inside a button, so the first one covers 2 to 89 and the next
    // starts at 89 + 2 = 91. After seven buttons, left is 625.
    int left = 2;
    for (const BarButton &button : entryButtons)
        left = addBarButton(entry, QString::fromUtf16(button.name), QString::fromUtf16(button.caption), left)
                   ->geometry()
                   .right() +
               2;
    // After the row, the one button of the kinds that have one: labels for a
    // purchase, a receipt for a sales order.
    addBarButton(entry, u"SpeedButton13"_s, u"录入收款单(&L)"_s, left)->hide();
    // Both extra buttons stand at the same place, 625, and start hidden; FormShow() shows them
    // according to the document's kind.
    addBarButton(entry, u"SpeedButton12"_s, u"打印标签(&X)"_s, left)->hide();
    const BarButton viewButtons[] = {{u"SpeedButton7", u"上一单据(&U)"},
                                     {u"SpeedButton8", u"下一单据(&D)"},
                                     {u"SpeedButton9", u"红字反冲(&F)"},
                                     {u"SpeedButton10", u"打印(&P)"},
                                     {u"SpeedButton11", u"退出(&Q)"}};
    left = 2;
    for (const BarButton &button : viewButtons)
        left = addBarButton(view, QString::fromUtf16(button.name), QString::fromUtf16(button.caption), left)
                   ->geometry()
                   .right() +
               2;
    // Connected after both bars exist, since each name is looked up in buttons_. "BitBtn1" is left
    // out because it acts on pressed, not on clicked.
    const QList<QPair<QString, void (TFwcheck::*)()>> handlers = {
        {u"SpeedButton1"_s, &TFwcheck::saveDraft},          {u"SpeedButton2"_s, &TFwcheck::saveAndContinue},
        {u"SpeedButton4"_s, &TFwcheck::auditDocument},      {u"SpeedButton5"_s, &TFwcheck::closeWithoutSaving},
        {u"SpeedButton6"_s, &TFwcheck::deleteLine},         {u"SpeedButton7"_s, &TFwcheck::showPreviousDocument},
        {u"SpeedButton8"_s, &TFwcheck::showNextDocument},   {u"SpeedButton9"_s, &TFwcheck::reverseDocument},
        {u"SpeedButton13"_s, &TFwcheck::enterReceipt},      {u"SpeedButton11"_s, &TFwcheck::closeWithoutSaving},
        {u"SpeedButton3"_s, &TFwcheck::printFromEntryPage}, {u"SpeedButton10"_s, &TFwcheck::printFromViewPage},
        {u"SpeedButton12"_s, &TFwcheck::printLabels}};
    for (const auto &[name, handler] : handlers)
        connect(buttons_[name], &QAbstractButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    // The layout menu opens on the mouse going down.
    connect(buttons_[u"BitBtn1"_s], &QAbstractButton::pressed, this, [this] { Guarded([this] { showLayoutMenu(); }); });
    buildLayoutMenu();
}

// Returns the button so that the caller can work out the next position from its geometry.
QAbstractButton *TFwcheck::addBarButton(QWidget *page, const QString &name, const QString &caption, int left)
{
    auto *button = new QToolButton(page);
    button->setObjectName(name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setGeometry(left, 3, kButtonWidth, 24);
    buttons_.insert(name, button);
    return button;
}

void TFwcheck::readSettings()
{
    document_.readSettings();
    // Works on the settings the document has just read, so the order of these two calls counts.
    options_.read(document_.settings(), document_.kind());
    QFont font = scroll_->font();
    // Sets the normal size explicitly too, because this runs again on rebuild() and an earlier 12
    // points would otherwise remain.
    font.setPointSize(options_.largeFont ? 12 : QApplication::font().pointSize());
    scroll_->setFont(font);
}

void TFwcheck::FormShow()
{
    buttons_[u"SpeedButton12"_s]->setVisible(document_.kind() == kind::kPurchase);
    buttons_[u"SpeedButton13"_s]->setVisible(document_.entryKind().salesOrder());
    readSettings();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // A screen at least 800 wide gives 750; one 640 wide gives 630. The scroll area is then 10
    // narrower than the window.
    const int width = screen.width() >= 800 ? 750 : screen.width() - 10;
    resize(width, height());
    panel_->setGeometry(0, 0, width, height());
    scroll_->setFixedWidth(width - 10);
    // Has to come before finishShow(), which takes the palette from canvas_.
    buildForm();
    finishShow();
    // Taken last, so values filled in while the form is built do not count as the user's changes.
    savedState_ = entryState();
}

void TFwcheck::finishShow()
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // Centres the window vertically and keeps its x: with 1040 usable pixels from the top and a
    // height of 416, y becomes 312.
    move(x(), screen.top() + (screen.height() - height()) / 2);
    // The operator recorded in the document goes before the one logged in, who stands in only when
    // the field is empty.
    const QString runner = document_.header().text(u"runner");
    setWindowTitle(windowTitle() + u" 【操作员："_s + (runner.isEmpty() ? context_.login().OperatorName : runner) +
                   u"】"_s);
    QPalette palette = canvas_->palette();
    // A header with "ifrollback" set to "true" is shown in red. Text gets the same colour because
    // input fields draw with that role, while labels use WindowText.
    palette.setColor(QPalette::WindowText, document_.header().text(u"ifrollback") == u"true" ? Qt::red : Qt::black);
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    canvas_->setPalette(palette);
    const bool view = document_.action() == u"查看";
    if (view)
        setViewState();
    notebook_->setCurrentIndex(view ? 1 : 0);
    setButtonStates();
    // Only a new document gets the hint; it also appears after saveAndContinue(), which rebuilds
    // under this action.
    if (document_.action() == u"添加")
        warnWithoutStore();
}

// Orders are not audited here; templates are neither audited, continued nor laid out.
void TFwcheck::setButtonStates()
{
    const bool order = document_.entryKind().order, isTemplate = IsTemplateKind(document_.header().text(u"djtype"));
    buttons_[u"SpeedButton4"_s]->setEnabled(!order && !isTemplate);
    buttons_[u"SpeedButton2"_s]->setEnabled(!isTemplate);
    buttons_[u"BitBtn1"_s]->setEnabled(!isTemplate);
}

// A document that names a store is refused without one; a fresh account set
// has none, so the window says where stores are added.
void TFwcheck::warnWithoutStore()
{
    const EntryLayout &layout = document_.layout();
    const bool namesStore = layout.headerField(u"name,jhstoreid,id") || layout.headerField(u"name,chstoreid,id");
    // The store table is queried only if the layout has one of the two store fields.
    if (namesStore && context_.data().open(DataSetProvider3, u"select id from store"_s).isEmpty())
        ui::ShowMessage(kNoStoreHint);
}

void TFwcheck::clearBuiltControls()
{
    // The helpers let go of the controls before the canvas that holds them is given up.
    fields_.clear();
    lines_.clear();
    if (canvas_) {
        canvas_->hide();
        // Deletion waits for the event loop, so the canvas is hidden first. The null pointer tells
        // entryState() that there is nothing to search.
        canvas_->deleteLater();
        canvas_ = nullptr;
    }
}

void TFwcheck::rebuild(const QString &action)
{
    clearBuiltControls();
    // The action must be set before FormShow(), which chooses the button page and the store hint
    // by it.
    document_.setAction(action);
    FormShow();
}

bool TFwcheck::saveDocument(SaveFor purpose)
{
    // Saves only while adding or changing; under any other action it reports failure and touches
    // nothing.
    if (document_.action() != u"添加" && document_.action() != u"修改")
        return false;
    for (DetailGrid *lines : lines_.grids())
        if (!leaveGrid(*lines))
            return false;
    // Takes the focus out of the entry controls before their values are saved.
    panel_->setFocus();
    if (!saving_.save(*canvas_, purpose))
        return false;
    changed_ = true;
    // The stored entry becomes the new point of comparison, so an immediate close finds no unsaved
    // changes.
    savedState_ = entryState();
    return true;
}

// Closes the window only after a successful save; otherwise it stays open with the entry intact.
void TFwcheck::saveDraft()
{
    if (!saveDocument(SaveFor::Draft))
        return;
    changed_ = true;
    accept();
}

// After a successful save the same window starts over with a new document.
void TFwcheck::saveAndContinue()
{
    if (!saveDocument(SaveFor::Draft))
        return;
    changed_ = true;
    rebuild(u"添加"_s);
}

void TFwcheck::closeWithoutSaving()
{
    reject();
}

// What a save would store: the header, the typed retail customer and the
// lines, and whether a cell editor holds text not committed yet (read, not
// committed: a question about leaving refuses no cell).
QString TFwcheck::entryState()
{
    // The parts are joined by line breaks into one string, so comparing two states is a plain
    // string comparison.
    QStringList state{document_.header().pack().toWire()};
    if (canvas_)
        for (const QString &name : {u"khnumber"_s, u"khname"_s})
            if (const auto *edit = canvas_->findChild<QLineEdit *>(name))
                state << edit->text();
    for (DetailGrid *grid : lines_.grids()) {
        // Lines count from 1, and those without a key are skipped, so a blank line at the end is
        // no change.
        for (int row = 1; row <= grid->lastRow(); ++row)
            if (!grid->key(row).isEmpty())
                state << grid->rowCells(row).join(u'|');
        // The marker alone makes the state differ from one recorded with no open text; the typed
        // text itself is not included.
        if (grid->holdsUncommittedText())
            state << u"typing"_s;
    }
    return state.join(u'\n');
}

bool TFwcheck::holdsUnsavedChanges()
{
    // A viewed document never counts as changed, whatever its controls hold.
    return document_.action() != u"查看" && entryState() != savedState_;
}

// Every way out stores the column widths the user set.
void TFwcheck::done(int result)
{
    Guarded([this] {
        // The columns of all grids go into one list under the entry name, each identified by its
        // cfname. Columns before kFirstFieldColumn are not stored.
        QList<QPair<QString, int>> widths;
        for (const DetailGrid *grid : lines_.grids())
            for (int column = kFirstFieldColumn; column < grid->columnCount(); ++column)
                widths.append({grid->columns().rowAt(column)->cfname, grid->columnWidth(column)});
        WriteLineWidths(context_.settingsDatabase(), document_.entryName(), widths);
    });
    QDialog::done(result);
}

} // namespace kalvo::client
