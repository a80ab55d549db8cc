// The build of the record editor: the layout rows of the entry become
// labelled controls on the field panel, placed by RecordFlow, bound to the
// typed record of the entry's table; then the window takes its size and
// the first field the focus.

#include "client/masterdata/tfwbaseinfo.h"

#include "client/masterdata/full_name.h"
#include "client/masterdata/record_editor_rules.h"
#include "client/masterdata/record_flow.h"
#include "client/masterdata/record_kinds.h"
#include "client/masterdata/record_preparation.h"
#include "client/masterdata/record_save.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/core/record_checks.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "common/wire_number.h"
#include "platform/widgets/date_picker_button.h"
#include "platform/widgets/date_typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Height of a one-line field, given to RecordFlow for the rows and the cost box alike.
constexpr int kEditHeight = 21;
// Used as the left margin as well as the top one, matching the position set in the constructor.
constexpr int kPanelTop = 5;

QString CaptionOf(const QString &entryName, const QString &action)
{
    return EntryStem(entryName) + action;
}

// The text of a picture column: the picture file's bytes in base64.
QPixmap PictureOf(const QString &text)
{
    // Text that does not decode to a picture leaves the pixmap null, so the label simply shows
    // none.
    QPixmap picture;
    picture.loadFromData(QByteArray::fromBase64(text.toLatin1()));
    return picture;
}

// Shows `text` in a control without reporting it as typed.
void ShowText(QWidget *input, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(input)) {
        // setText emits textChanged but not textEdited, and the bound fields listen to textEdited,
        // so no blocker is needed here.
        edit->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(input)) {
        // currentTextChanged also fires on changes made by code; unblocked, it would write the
        // shown text back into the record.
        const QSignalBlocker quiet(combo);
        // A stored value missing from the pick list is added, so it is shown instead of turning
        // blank. An empty text finds no item and gives index -1, nothing selected.
        if (!text.isEmpty() && combo->findText(text) < 0)
            combo->addItem(text);
        combo->setCurrentIndex(combo->findText(text));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(input); memo && memo->toPlainText() != text) {
        // Reached only when the text differs, because setPlainText would reset the cursor and the
        // undo history even for the same text.
        const QSignalBlocker quiet(memo);
        memo->setPlainText(text);
    } else if (auto *picture = qobject_cast<QLabel *>(input)) {
        picture->setPixmap(PictureOf(text));
    }
}

} // namespace

bool TFwbaseinfo::BuildRecordForm()
{
    setWindowTitle(CaptionOf(EntryName, EntryAction));
    // When the record is gone, canvas_ stays null, which saving, makeInert and sizeWindow test
    // for. The window still gets a size, with a small empty field area.
    if (!prepareRecord()) {
        sizeWindow(37);
        return false;
    }
    // The width must be set before layOutFields, which gives it to RecordFlow. A window 800 wide
    // leaves 790 for the fields, 5 free on each side.
    scroll_->resize(RecordWindowWidth(QApplication::primaryScreen()->availableGeometry().width()) - 10,
                    scroll_->height());
    canvas_ = new QWidget;
    canvas_->setObjectName(u"ScrollBoxContents"_s);
    canvas_->setFont(scroll_->font());
    layOutFields();
    // The scroll area takes ownership of the canvas and shows it. The focus is set only
    // afterwards, when the controls belong to this window.
    scroll_->setWidget(canvas_);
    setFirstFocus();
    return true;
}

bool TFwbaseinfo::prepareRecord()
{
    const RecordLayout layout = ReadRecordLayout(context_.settingsDatabase(), EntryName);
    entry_.entryName = EntryName;
    entry_.entryAction = EntryAction;
    entry_.tableName = layout.tableName;
    entry_.rows = layout.rows;
    // entry_ lives on between records saved with 存盘继续, so what was gathered for the last one is
    // dropped.
    entry_.spelledName.clear();
    entry_.numbersLoaded.clear();
    keyClearing_ = layout.keyClearing;
    // Needs tableName from the layout above, and gives each show a fresh record instead of the one
    // just stored.
    entry_.record = TypedRecord::OfTable(context_.data(), entry_.tableName);
    if (entry_.adding()) {
        PrepareNewRecord(entry_, context_.data(), settings_,
                         {context_.login().WorkDate, PayYear, PayMonth, CustomerInfo});
        // Without this the caller would get the id of the record saved before, although the one
        // now shown is not stored.
        RecordId = 0;
        return true;
    }
    entry_.recordId = RecordId;
    // False here means that the record to change or view could not be loaded; showRecord then
    // tells the user it was deleted.
    return LoadRecord(entry_, context_.data());
}

void TFwbaseinfo::layOutFields()
{
    RecordFlow flow(scroll_->width());
    // Measured in the canvas font, so the labels get enough room when the large font is switched
    // on.
    const QFontMetrics metrics(canvas_->font());
    int lastOrd = 0;
    // The flow places each field after the one before it, so the rows must come in the order of
    // `ord`.
    for (const LayoutRow &row : InOrdOrder(entry_.rows)) {
        if (!BuildsControl(row))
            continue;
        auto *label = new QLabel(row.cfname, canvas_);
        const RecordPlacement place =
            flow.place(row, QSize(metrics.horizontalAdvance(row.cfname), metrics.height()), kEditHeight);
        label->setGeometry(place.label);
        FieldControls control = makeControls(row, place.control);
        if (place.button) {
            control.button = new QToolButton(canvas_);
            control.button->setText(u"…"_s);
            control.button->setAutoRaise(true);
            control.button->setFocusPolicy(Qt::NoFocus);
            control.button->setGeometry(*place.button);
            // The tag carries the row's `ord`, by which a handler that receives only the widget
            // can find its row again.
            control.button->setProperty("Tag", row.ord);
            // The lambda captures the pointer itself, because `control` is a local that ends with
            // this pass of the loop.
            QToolButton *button = control.button;
            connect(button, &QToolButton::clicked, this,
                    [this, button] { Guarded([this, button] { FieldChooseClick(*button); }); });
        }
        if (place.picker) {
            control.picker = new widgets::DatePickerButton(canvas_);
            control.picker->setGeometry(*place.picker);
            control.picker->setProperty("Tag", row.ord);
            widgets::DatePickerButton *picker = control.picker;
            connect(picker, &widgets::DatePickerButton::datePicked, this,
                    [this, picker] { Guarded([this, picker] { FieldChooseClick(*picker); }); });
            // Typing help for dates is attached to line edits only; a date row with another kind
            // of input gets just the picker.
            if (auto *box = qobject_cast<QLineEdit *>(control.input))
                widgets::DateTyping::attach(box, row.efname == u"khsr");
        }
        // The two places come as a pair: deletePicture is read without a test of its own, so a
        // placement with one must have the other.
        if (place.loadPicture)
            makePictureButtons(row, *place.loadPicture, *place.deletePicture);
        controls_.append(control);
        showReference(controls_.last());
        // Kept for the cost box, which takes the tag of the last field built; it stays 0 if no row
        // was shown.
        lastOrd = row.ord;
    }
    // Comes after the loop because the box is placed behind the fields and looks for the quantity
    // among the finished controls_.
    if (IsOpeningLendingKind(EntryName))
        makeCostBox(flow, lastOrd);
    sizeWindow(flow.panelHeight());
}

TFwbaseinfo::FieldControls TFwbaseinfo::makeControls(const LayoutRow &row, const QRect &place)
{
    // The button and the picker stay null here; layOutFields adds them where the placement has
    // room for them.
    FieldControls control{row, makeInput(row)};
    control.input->setGeometry(place);
    control.input->setProperty("Tag", row.ord);
    return control;
}

QWidget *TFwbaseinfo::makeInput(const LayoutRow &row)
{
    if (row.wobject == u"dbmemo") {
        auto *memo = new QPlainTextEdit(canvas_);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setReadOnly(row.readonly);
        bindField(memo, row);
        return memo; // a memo keeps Enter for its lines
    }
    if (row.wobject == u"dbimage") {
        auto *picture = new QLabel(canvas_);
        picture->setFrameShape(QFrame::Box);
        picture->setScaledContents(true);
        picture->setFocusPolicy(Qt::StrongFocus);
        // A picture does not go through bindField, so its column is noted by hand; showField finds
        // the label by this property.
        picture->setProperty("field", row.efname);
        ShowText(picture, entry_.record.text(row.efname));
        return picture;
    }
    QWidget *input = nullptr;
    if (row.wobject == u"dbcombobox") {
        auto *combo = new QComboBox(canvas_);
        // The list is split at the full-width comma and empty parts are dropped: "甲，，乙" gives the
        // two items 甲 and 乙.
        combo->addItems(row.slist.split(u"，"_s, Qt::SkipEmptyParts));
        combo->setEnabled(!row.readonly);
        input = combo;
    } else {
        auto *edit = new QLineEdit(canvas_);
        // The number of a new record of a numbered kind is the server's: the box shows its preview.
        const bool numberedOnSave = entry_.autoNumbered && row.efname == u"number";
        // In an opening lending record the amount follows from quantity and cost, so its box
        // cannot be typed in.
        const std::optional<LendingColumns> lending = OpeningLendingColumns(EntryName);
        const bool computed = lending && row.efname == lending->amount;
        edit->setReadOnly(row.readonly || numberedOnSave || computed);
        if (numberedOnSave)
            edit->setToolTip(kAutoNumberHint);
        // eventFilter reads these two marks: fullName when the edit gains the focus, reference
        // when it loses it.
        edit->setProperty("fullName", !row.chosen() && row.cfname == u"商品全名" && ComposesFullName(EntryName));
        edit->setProperty("reference", row.wobject == u"edit");
        input = edit;
    }
    // A reference box shows text from another record, so its typing must not go into a column
    // here. It stays unbound, and showReference fills it once it is in controls_.
    if (row.wobject != u"edit")
        bindField(input, row);
    // Line edits and combo boxes get here; memos and pictures have returned already and keep their
    // own key handling.
    input->installEventFilter(this);
    return input;
}

void TFwbaseinfo::makePictureButtons(const LayoutRow &row, const QRect &load, const QRect &remove)
{
    // `row` may be captured by reference because `add` runs only within this call; the click
    // handler outlives it and therefore copies the pointers it needs.
    const auto add = [this, &row](const QString &caption, const QRect &place, void (TFwbaseinfo::*click)(QWidget &)) {
        auto *button = new QPushButton(caption, canvas_);
        button->setGeometry(place);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false); // Enter on the picture is no click
        button->setProperty("Tag", row.ord);
        connect(button, &QPushButton::clicked, this,
                [this, button, click] { Guarded([=, this] { (this->*click)(*button); }); });
    };
    add(u"装入图片"_s, load, &TFwbaseinfo::LoadPictureClick);
    add(u"删除图片"_s, remove, &TFwbaseinfo::DeletePictureClick);
}

// The cost box of an opening lending record: Enter in it acts as in the last
// field. The amount is the quantity at that cost, shown as either is typed.
void TFwbaseinfo::makeCostBox(RecordFlow &flow, int lastOrd)
{
    const QString caption = u"成本单价"_s;
    const QFontMetrics metrics(canvas_->font());
    const auto [labelPlace, boxPlace] =
        flow.placeCostBox(QSize(metrics.horizontalAdvance(caption), metrics.height()), kEditHeight);
    auto *label = new QLabel(caption, canvas_);
    label->setGeometry(labelPlace);
    costBox_ = new QLineEdit(canvas_);
    costBox_->setObjectName(u"cbdj"_s);
    costBox_->setGeometry(boxPlace);
    costBox_->setProperty("Tag", lastOrd);
    // Set before the connection below, so the first text does not start a calculation.
    costBox_->setText(CostBoxText(entry_.adding(), entry_.oldQuantity, entry_.oldAmount));
    costBox_->installEventFilter(this);
    const auto follow = [this] { Guarded([this] { showOpeningAmount(); }); };
    // textChanged also reports text set by code, so the amount follows such a change of the cost
    // as well.
    connect(costBox_, &QLineEdit::textChanged, this, follow);
    // Read without a test, so each kind that IsOpeningLendingKind accepts must have its columns in
    // OpeningLendingColumns. On the quantity edit, bindField connected first and slots run in
    // order of connection, so the record already holds the new quantity when the amount is worked
    // out.
    const QString quantity = OpeningLendingColumns(EntryName)->quantity;
    for (const FieldControls &control : std::as_const(controls_))
        if (auto *edit = qobject_cast<QLineEdit *>(control.input); edit && control.row.efname == quantity)
            connect(edit, &QLineEdit::textEdited, this, follow);
}

void TFwbaseinfo::showOpeningAmount()
{
    // The amount is put into the entry first and shown from there: a quantity of 3 at a cost of 12
    // makes 36. With no control excepted, each box of the amount column is refreshed.
    ComputeOpeningAmount(entry_, costBox_->text());
    showField(OpeningLendingColumns(EntryName)->amount, nullptr);
}

// A typed control edits the record's column; other controls of the column show the change.
void TFwbaseinfo::bindField(QWidget *input, const LayoutRow &row)
{
    // Copied because the lambda outlives the `row` reference it would otherwise depend on.
    const QString field = row.efname;
    input->setProperty("field", field);
    const auto changed = [this, input, field](const QString &value) {
        entry_.record.setText(field, value);
        // The control being typed in is left out, as rewriting its text would disturb the cursor.
        // If two rows show the same column, typing in one updates the other.
        showField(field, input);
    };
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        connect(edit, &QLineEdit::textEdited, this, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(input))
        connect(combo, &QComboBox::currentTextChanged, this, changed);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(input))
        connect(memo, &QPlainTextEdit::textChanged, this, [memo, changed] { changed(memo->toPlainText()); });
    // Comes after the connections without harm, since ShowText does not report its text as typed.
    ShowText(input, entry_.shownText(row, context_.login().MoneyDecimals));
}

void TFwbaseinfo::showField(const QString &field, const QWidget *except)
{
    // Reference boxes have no "field" property, so they read as empty and do not match a named
    // column.
    for (const FieldControls &control : std::as_const(controls_))
        if (control.input != except && control.input->property("field").toString() == field)
            ShowText(control.input, entry_.shownText(control.row, context_.login().MoneyDecimals));
}

void TFwbaseinfo::showRecordValues()
{
    // Refreshes the controls from the record after a refused save: references by looking up their
    // key, the rest by their column.
    for (const FieldControls &control : std::as_const(controls_)) {
        if (control.row.wobject == u"edit")
            showReference(control);
        else
            showField(control.input->property("field").toString(), nullptr);
    }
}

// A reference box shows the display column of the record its key refers to.
void TFwbaseinfo::showReference(const FieldControls &control)
{
    auto *edit = qobject_cast<QLineEdit *>(control.input);
    const LayoutRow &row = control.row;
    if (!edit || row.wobject != u"edit")
        return;
    // Without a key or a table there is nothing to look up, so the box is emptied and the query
    // saved.
    const QString key = entry_.record.text(row.keyField());
    if (key.isEmpty() || row.etname.isEmpty()) {
        edit->clear();
        return;
    }
    // A whole number goes into the condition bare and other keys through SqlText: the key 42 with
    // the id field `id` ends in "where id=42".
    const auto whole = ParseWireInteger(key);
    const db::RowSet found =
        context_.data().open(DataSetProvider3, u"select * from "_s + row.etname + u" where "_s + row.idField() +
                                                   u"="_s + (whole ? QString::number(*whole) : SqlText(key)));
    // The row may be gone or lack the display column; the box is then blank while the key in the
    // record stays as it was.
    const bool shown = !found.isEmpty() && found.columnIndex(row.displayField()) >= 0;
    edit->setText(shown ? found.first().text(row.displayField()) : QString());
}

void TFwbaseinfo::sizeWindow(int fieldsHeight)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const int width = RecordWindowWidth(screen.width());
    // The screen height goes in as well, so the panel and the content get separate heights and a
    // long form can scroll.
    const RecordWindowSize size = SizeRecordWindow(kPanelTop, fieldsHeight, screen.height());
    scroll_->setGeometry(kPanelTop, kPanelTop, width - 10, size.panelHeight);
    // There is no canvas when the record was gone. Otherwise it is kept a little narrower than the
    // scroll area, whose horizontal bar is off.
    if (canvas_)
        canvas_->resize(scroll_->width() - 4, size.contentHeight);
    // placeBar reads buttonTop_, so it has to be set first.
    buttonTop_ = size.buttonTop;
    placeBar();
    setFixedSize(width, size.windowHeight);
    panel_->setGeometry(0, 0, width, size.windowHeight);
}

// The first field with `beg`, else the first field that takes the focus.
void TFwbaseinfo::setFirstFocus()
{
    // This runs before makeInert, so even for a viewed record the fields are still enabled here. A
    // disabled first choice, such as a read-only combo box, falls through to the search below.
    if (const FieldControls *first = controlsOf(FirstFocusOrd(InOrdOrder(entry_.rows)));
        first && first->input->isEnabled()) {
        first->input->setFocus();
        return;
    }
    // controls_ is in the order of `ord`, so the first match is also the first field on the form
    // that can take the focus.
    for (const FieldControls &control : std::as_const(controls_))
        if (control.input->isEnabled() && control.input->focusPolicy() != Qt::NoFocus) {
            control.input->setFocus();
            return;
        }
}

} // namespace kalvo::client
