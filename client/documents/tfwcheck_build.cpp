// The build of the entry window: the layout rows of the entry name become
// labelled header controls, flowing above and below one or two detail grids.

#include "client/documents/header_choosing.h"
#include "client/documents/header_flow.h"
#include "client/documents/tfwcheck.h"

#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/core/record_checks.h"
#include "common/document_kinds.h"
#include "platform/widgets/date_picker_button.h"
#include "platform/widgets/date_typing.h"
#include "platform/widgets/zero_typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// One height for each header input, handed to the flow for every row, so the fields of a line
// stand level whatever kind of control they hold.
constexpr int kEditHeight = 21;

// An entry name whose kind has no caption falls back to its stem, so the window title is not left
// blank for it.
QString CaptionOf(const QString &entryName)
{
    const QString &caption = KindOfEntryName(entryName).caption;
    return caption.isEmpty() ? EntryStem(entryName) : caption;
}

} // namespace

// The document is loaded first, because its kind, header values and layout rows decide everything
// built after it. One cursor then runs down the canvas: header fields above, the grid block or
// blocks, header fields below. Each step starts where the one before ended, so the calls can't be
// reordered. The final y gives the window its height.
void TFwcheck::buildForm()
{
    document_.load();
    setWindowTitle(CaptionOf(document_.entryName()));

    // The canvas has no parent until setWidget at the end hands it to the scroll area, which owns
    // it from then on. All labels, inputs and grids are its children and go when it is deleted.
    canvas_ = new QWidget;
    canvas_->setObjectName(u"ScrollBoxContents"_s);
    canvas_->setFont(scroll_->font());
    QPoint cursor(7, 12);
    layOutHeader(cursor, false);
    cursor = layOutGridBlock(cursor, 0);
    if (document_.kind() == kind::kAssembly)
        cursor = layOutGridBlock(cursor, 1);
    // A grid block returns the x of its grid, 29 for the first and 28 for the second, so the left
    // margin is set again before the fields below.
    cursor.setX(7);
    const QList<LayoutRow> &header = document_.layout().header;
    // The extra 20 pixels clear the line of totals under the grid, and are added only when some
    // field really stands below.
    if (std::any_of(header.cbegin(), header.cend(), [](const LayoutRow &row) { return row.site == u"下"; }))
        cursor.ry() += 20;
    layOutHeader(cursor, true);
    sizeWindow(cursor.y());
    scroll_->setWidget(canvas_);
    setInitialFocus();
}

// Runs twice per build, once for the fields above the grids and once for those below, and moves
// the caller's cursor past what it placed. Qt's tab order follows the order of creation, and Enter
// walks in that order, so fields must be made in layout order, with each date picker directly
// after its input: fieldKeyPressed takes two steps to get past it.
void TFwcheck::layOutHeader(QPoint &cursor, bool below)
{
    HeaderFlow flow(scroll_->width());
    flow.setCursor(cursor);
    const QFontMetrics metrics(canvas_->font());
    for (const LayoutRow &row : std::as_const(document_.layout().header)) {
        if (!InPass(row, below) || !MakesControl(row))
            continue;
        auto *label = new QLabel(row.cfname, canvas_);
        const QSize labelSize(metrics.horizontalAdvance(row.cfname), metrics.height());
        const FieldPlacement placement = flow.place(row, labelSize, kEditHeight, below);
        label->setGeometry(placement.label);
        HeaderFields::Control control{row, makeInput(row, below), nullptr, nullptr, below};
        control.input->setGeometry(placement.control);
        // The input, its choose button and its picker all carry the field's ord in "Tag". The key
        // and click handlers get only the sender and find the layout row through this number, so a
        // control without it would lead to the wrong row.
        control.input->setProperty("Tag", row.ord);
        control.input->installEventFilter(this); // Enter, and the money edits below the grids
        if (placement.button) {
            control.button = new QToolButton(canvas_);
            control.button->setText(u"…"_s);
            control.button->setAutoRaise(true);
            control.button->setFocusPolicy(Qt::NoFocus); // flat: Enter walks from field to field
            control.button->setGeometry(*placement.button);
            control.button->setProperty("Tag", row.ord);
            QToolButton *button = control.button;
            connect(button, &QToolButton::clicked, this,
                    [this, button] { Guarded([this, button] { fieldButtonClicked(*button); }); });
        }
        if (placement.picker) {
            auto *picker = new widgets::DatePickerButton(canvas_);
            connect(picker, &widgets::DatePickerButton::datePicked, this,
                    [this, picker] { Guarded([this, picker] { fieldButtonClicked(*picker); }); });
            picker->setGeometry(*placement.picker);
            picker->setProperty("Tag", row.ord);
            // The cast is unchecked: a row that is given a picker must be one for which makeInput
            // returns a line edit, not a memo or combo box.
            widgets::DateTyping::attach(static_cast<QLineEdit *>(control.input), row.efname == u"khsr");
            control.picker = picker;
        }
        fields_.add(control);
        // Filling the text here does not run fieldEditFinished, since QLineEdit::setText does not
        // emit editingFinished.
        showChosenValue(control);
    }
    cursor = flow.cursor();
}

// The plain edit of a chosen field shows the referenced record's display field.
void TFwcheck::showChosenValue(const HeaderFields::Control &control)
{
    const LayoutRow &row = control.row;
    auto *edit = qobject_cast<QLineEdit *>(control.input);
    // The other input kinds are bound to their header field by makeInput. A plain edit is not, as
    // the header holds only the key of the record, so its text has to be looked up.
    if (!edit || row.wobject != u"edit")
        return;
    const bool retail = document_.kind() == kind::kRetail && !control.below;
    // The preview stays only while no customer is chosen; with a stored key the record's own value
    // replaces it further down.
    if (retail && row.efname == u"number,customerid,id" && document_.customerAutoNumber())
        edit->setText(document_.customerNumberPreview());
    const qint64 key = document_.header().integer(row.keyField());
    // Key 0 means nothing is chosen, so there is no record to read.
    if (key == 0 || row.etname.isEmpty())
        return;
    const db::RowSet found = context_.data().open(DataSetProvider3, u"select * from "_s + row.etname + u" where "_s +
                                                                        row.idField() + u"="_s + QString::number(key));
    if (found.isEmpty())
        return;
    // A record without the display column empties the edit, while a record that is not found,
    // above, leaves the edit as it was.
    edit->setText(found.columnIndex(row.displayField()) >= 0 ? found.first().text(row.displayField()) : QString());
    // Number and name both refer to the same customer. Only the name field takes the discount, so
    // it is taken once per build, and not at all from a layout without that field above the grids.
    if (retail && row.efname == u"name,customerid,id")
        document_.takeMemberDiscount(found.first());
}

// Picks the control by the row's wobject. Memo, combo box and dbedit are bound to the header
// field; any other value gives a plain edit whose text reaches the document through
// fieldEditFinished. Position, tag and event filter are left to layOutHeader.
QWidget *TFwcheck::makeInput(const LayoutRow &row, bool below)
{
    if (row.wobject == u"dbmemo") {
        auto *memo = new QPlainTextEdit(canvas_);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setReadOnly(row.readonly);
        fields_.bind(memo, row.efname);
        return memo;
    }
    if (row.wobject == u"dbcombobox") {
        auto *combo = new QComboBox(canvas_);
        combo->setEditable(true);
        // The choices are split at the full-width comma: "甲，乙" gives two entries, while "甲,乙" with
        // an ASCII comma stays one.
        combo->addItems(row.slist.split(u"，"_s, Qt::SkipEmptyParts));
        combo->setEnabled(!row.readonly);
        fields_.bind(combo, row.efname);
        return combo;
    }
    auto *edit = new QLineEdit(canvas_);
    // Only the number above the grids is the document's own. It can't be typed when the settings
    // lock it or when it is assigned automatically, and the tooltip explains the second case
    // alone.
    const bool number = !below && row.efname == u"number";
    edit->setReadOnly(row.readonly || (number && (options_.numberLocked || document_.autoNumber())));
    if (number && document_.autoNumber())
        edit->setToolTip(kAutoNumberHint);
    if (row.wobject == u"dbedit") {
        fields_.bind(edit, row.efname);
        edit->setProperty("below", below && !row.chosen());
        if (document_.header().isNumberField(row.efname))
            widgets::ZeroTyping::attach(edit);
        return edit;
    }
    if (document_.kind() == kind::kRetail && !below && row.efname == u"number,customerid,id")
        edit->setObjectName(u"khnumber"_s);
    if (document_.kind() == kind::kRetail && !below && row.efname == u"name,customerid,id")
        edit->setObjectName(u"khname"_s);
    // The edit is disabled rather than read-only, so it can't take the focus and Enter passes over
    // it.
    const bool storeLocked = !below && options_.branchStoreLocked &&
                             (row.efname == u"name,jhstoreid,id" || row.efname == u"name,chstoreid,id");
    edit->setEnabled(!storeLocked);
    // The handler keeps its own copy of the row, so it does not depend on the layout's list
    // staying in place while the edit lives.
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit, row] { Guarded([this, edit, &row] { fieldEditFinished(*edit, row); }); });
    return edit;
}

// Builds one grid with its row buttons on the left and its totals below, and returns the point
// under them. Block 0 must come before block 1, since the grids are later fetched by index.
QPoint TFwcheck::layOutGridBlock(QPoint cursor, int index)
{
    const bool assembly = document_.kind() == kind::kAssembly;
    int x = 5, y = cursor.y() + (index == 0 ? 25 : 0);
    if (assembly) {
        auto *label = new QLabel(index == 0 ? u"原材料："_s : u"成品："_s, canvas_);
        label->move(30, y - 3);
        label->adjustSize();
        y = label->geometry().bottom() + 1 + 3;
    }
    // Large buttons are 23 pixels apart, so one is dropped to stay beside the grid: six end at 25
    // + 5 × 23 + 22 = 162 of 166 pixels, a seventh would end at 185. For 拆装 three end at 93 of
    // 112.
    const int buttonCount = (assembly ? 4 : 7) - (options_.largeFont ? 1 : 0);
    const int buttonHeight = options_.largeFont ? 22 : 17, step = options_.largeFont ? 23 : 18;
    // The second grid's buttons count from 5 in either font, so a number always tells which grid
    // it belongs to. With the large font 4 is simply not used.
    const int first = index == 0 ? 1 : 5;
    for (int k = 0; k < buttonCount; ++k) {
        auto *button = new QToolButton(canvas_);
        button->setObjectName(u"mySpeedButton%1"_s.arg(first + k));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, y + (options_.largeFont ? 25 : 20) + k * step, 23, buttonHeight);
        button->setEnabled(lineChoosing_.rowButtonsWork());
        const int number = first + k;
        connect(button, &QToolButton::clicked, this,
                [this, number] { Guarded([this, number] { rowButtonClicked(number); }); });
    }
    x += index == 0 ? 24 : 23;
    auto *grid = new DetailGrid(GridColumns(document_.layout().lines, assembly && index == 0),
                                options_.largeFont ? 22 : 17, document_.moneyDecimals(), canvas_);
    grid->setObjectName(index == 0 ? u"mystringgrid"_s : u"mystringgrid1"_s);
    grid->setGeometry(x, y, scroll_->width() - x - 25, assembly ? 112 : 166);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The grid reports row before column, but cellEntered takes column before row.
    grid->cellSelected = [this, grid](int row, int column) { Guarded([=, this] { cellEntered(*grid, column, row); }); };
    grid->cellTyped = [this, grid](int row, int column, const QString &text) {
        Guarded([=, this] { lines_.showTypedTotals(*grid, row, column, text); });
    };
    grid->keepsText = [this, grid](int row, int column) { return lines_.keepsText(*grid, row, column); };
    grid->editEnded = [this, grid](int row, int column, bool committed) {
        Guarded([=, this] { lines_.editEnded(*grid, row, column, committed); });
    };
    grid->enterPressed = [this, grid] {
        Guarded([this, grid] {
            if (grid->finishEditing()) // a refused text keeps the cursor on its cell
                cellKeyPressed(*grid, Qt::Key_Return);
        });
    };
    auto *deleteAction = new QAction(u"删除一行"_s, grid);
    deleteAction->setObjectName(u"N3"_s);
    connect(deleteAction, &QAction::triggered, this, [this] { Guarded([this] { deleteLine(); }); });
    grid->addAction(deleteAction);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid has to be registered before addTotalsLabels, which fetches it again through
    // lines_.grid(index), and the stored lines must be in it before the totals are first shown.
    lines_.addGrid(grid);
    document_.showStoredLines(*grid, index);
    addTotalsLabels(QPoint(grid->geometry().right() + 1, grid->geometry().bottom() + 1), index);
    return {x, grid->geometry().bottom() + 1 + QFontMetrics(canvas_->font()).height()};
}

// A voucher shows debit and credit sums, other kinds quantity and amount. The object names double
// as the keys under which totalText finds the labels, and the second grid's end in 1 to keep them
// apart.
void TFwcheck::addTotalsLabels(QPoint at, int index)
{
    const bool voucher = document_.entryKind().family == KindFamily::Voucher;
    const QString first = voucher ? u"jfhj"_s : (index == 0 ? u"hjnumber"_s : u"hjnumber1"_s);
    const QString second = voucher ? u"dfhj"_s : (index == 0 ? u"hjmoney"_s : u"hjmoney1"_s);
    if (voucher && index == 1)
        return;
    const int top = at.y() + 6;
    auto *caption = new QLabel(voucher ? u"借方合计："_s : u"合计数量："_s, canvas_);
    caption->adjustSize();
    caption->move(at.x() - 320, top);
    auto *value = new QLabel(canvas_);
    value->setObjectName(first);
    value->setGeometry(caption->geometry().right() + 3, top, 90, caption->height());
    auto *caption2 = new QLabel(voucher ? u"贷方合计："_s : u"合计金额："_s, canvas_);
    caption2->adjustSize();
    caption2->move(value->x() + 100, top);
    auto *value2 = new QLabel(canvas_);
    value2->setObjectName(second);
    value2->setGeometry(caption2->geometry().right() + 3, top, 90, caption2->height());
    lines_.addTotal(first, value);
    lines_.addTotal(second, value2);
    lines_.showTotals(*lines_.grid(index));
}

// Caps the scroll area so that the whole window stays 30 pixels short of the available screen
// height. With 768 available and 100 for the bar and gaps, a form taller than 638 is cut to 638
// and scrolls. The gaps of 2 and 4 in chrome are the ones used to place the notebook and the
// window's end, so they must change together.
void TFwcheck::sizeWindow(int bottom)
{
    canvas_->resize(scroll_->width() - 4, bottom + 25);
    int scrollHeight = bottom + 25 + 4;
    const int screenHeight = QApplication::primaryScreen()->availableGeometry().height();
    const int chrome = scroll_->y() + 2 + notebook_->height() + 4;
    if (scrollHeight + chrome > screenHeight - 30)
        scrollHeight = screenHeight - 30 - chrome;
    scroll_->setFixedHeight(scrollHeight);
    notebook_->move(notebook_->x(), scroll_->geometry().bottom() + 1 + 2);
    const int windowHeight = notebook_->geometry().bottom() + 1 + 4;
    resize(width(), windowHeight);
    panel_->setGeometry(0, 0, width(), windowHeight);
}

// The first header row marked beg gets the focus, or the field with ord 1 when none is marked. A
// marked line column wins over both, because the grid takes the focus last.
void TFwcheck::setInitialFocus()
{
    const EntryLayout &layout = document_.layout();
    const auto first =
        std::find_if(layout.header.cbegin(), layout.header.cend(), [](const LayoutRow &row) { return row.beg; });
    fields_.focus(first == layout.header.cend() ? 1 : first->ord);
    const bool gridFirst =
        std::any_of(layout.lines.cbegin(), layout.lines.cend(), [](const LayoutRow &row) { return row.beg; });
    if (gridFirst && !lines_.grids().isEmpty())
        lines_.grids().first()->setFocus();
}

// A viewed document is only read: no caret or selection in a field, no calendar beside a date.
void TFwcheck::setViewState()
{
    for (QLineEdit *edit : canvas_->findChildren<QLineEdit *>()) {
        edit->setReadOnly(true);
        edit->deselect();
    }
    for (QPlainTextEdit *memo : canvas_->findChildren<QPlainTextEdit *>())
        memo->setReadOnly(true);
    for (QComboBox *combo : canvas_->findChildren<QComboBox *>())
        combo->setEditable(false);
    for (DetailGrid *grid : lines_.grids())
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A chosen partner or employee is shown in the record window, when there is one.
    const bool recordWindow = windows_.hasWindow(u"TFwbaseinfo"_s);
    for (const HeaderFields::Control &control : fields_.controls()) {
        // With the picker hidden a date is a single stop, which is why fieldKeyPressed moves one
        // step in a viewed document and two otherwise.
        if (control.picker)
            control.picker->hide();
        if (control.button && !recordWindow && ViewsInRecordWindow(control.row.xzname))
            control.button->setEnabled(false);
    }
    // Takes the focus off the field that setInitialFocus chose during the build.
    panel_->setFocus();
}

} // namespace kalvo::client
