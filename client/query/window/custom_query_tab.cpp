/*
 * Composes a free condition text one clause at a time. Choosing an item or an operator throws away
 * the current value editor and builds one that fits the item; `addClause` then collects the whole
 * editor row, lets `AddClause` extend the text and writes the outcome back to the controls.
 * `Memo1` is the only store of the conditions, so typing, loading a file and `setConditionText`
 * all act on the same text. `item_` points into `items_` and is valid only until that list is
 * replaced. The run, reset and by-class buttons just emit signals.
 */
#include "client/query/window/custom_query_tab.h"

#include "client/query/condition_choosers.h"
#include "client/query/condition_file.h"
#include "client/query/condition_layout.h"
#include "client/query/custom_clause.h"
#include "client/query/query_context.h"
#include "client/query/window/tab_buttons.h"
#include "client/shell/failure_handler.h"
#include "client/core/help_contexts.h"
#include "client/shell/window_registry.h"
#include "platform/help/context_help.h"
#include "platform/widgets/date_picker_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// No member points to the value editor or its companion. They are found by these names among the
// tab's direct children, so at most one of each may exist at a time.
const QString kValueEditor = u"qvalue"_s;
const QString kValueCompanion = u"qvalue_1"_s;
constexpr int kEditorTop = 8;
// 8 + 54 = 62. The dividing line starts at 56 and is 2 high, which leaves 4 pixels above the memo.
constexpr int kMemoTop = kEditorTop + 54;

QLabel *Caption(QWidget *tab, const QString &text, int left)
{
    auto *label = new QLabel(text, tab);
    label->move(left, kEditorTop + 3);
    label->adjustSize();
    return label;
}

int TagOf(const QWidget *control)
{
    return control->property("tag").toInt();
}

// A button of the columns right of the memo, `row` from its top.
QToolButton *ColumnButton(QWidget *tab, const QString &name, const QString &caption, int row)
{
    QToolButton *button = TabButton(tab, name, caption);
    // Rows 0 to 3 start at 62, 86, 110 and 134, each with a gap of 2 below the button. The left
    // edge is set by `layOut`.
    button->setGeometry(0, kMemoTop + row * 24, 90, 22);
    return button;
}

} // namespace

CustomQueryTab::CustomQueryTab(QueryContext &context, const WindowRegistry &windows)
    : context_(context), windows_(windows)
{
    setObjectName(u"TabSheet2"_s);
    help::SetHelpContext(this, kHelpCustomQuery);
    Caption(this, u"查询项目："_s, 5);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setGeometry(65, kEditorTop, 120, 22);
    Caption(this, u"条件："_s, 190);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    ComboBox2->addItems(CustomOperators());
    ComboBox2->setGeometry(228, kEditorTop, 90, 22);
    CheckBox1 = new QCheckBox(u"("_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setGeometry(322, kEditorTop, 32, 22);
    valueLabel_ = Caption(this, u"值："_s, 356);
    CheckBox2 = new QCheckBox(u")"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setGeometry(480, kEditorTop, 32, 22);
    RadioButton1 = new QRadioButton(u"并且"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setGeometry(5, kEditorTop + 26, 50, 20);
    RadioButton2 = new QRadioButton(u"或者"_s, this);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton2->setGeometry(60, kEditorTop + 26, 50, 20);
    // The condition text starts empty, so there is nothing to join to yet.
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    add_ = TabButton(this, u"SpeedButton4"_s, u"添加(&I)"_s);
    add_->setGeometry(0, kEditorTop, 70, 22);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(5, kEditorTop + 48, 100, 2);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setGeometry(5, kMemoTop, 100, 60);
    // `setPlainText` emits this signal too, so text that is loaded, set or extended by code also
    // updates the joiners.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &CustomQueryTab::enableJoiners);
    run_ = ColumnButton(this, u"SpeedButton6"_s, u"查询(&Q)"_s, 0);
    reset_ = ColumnButton(this, u"SpeedButton5"_s, u"重置(&R)"_s, 1);
    load_ = ColumnButton(this, u"SpeedButton13"_s, u"装入条件(&O)"_s, 2);
    help_ = ColumnButton(this, u"SpeedButton8"_s, u"帮助(&H)"_s, 3);
    // Shares row 0 with the run button, as the save button shares row 1 with reset. They lie on
    // top of each other until `layOut` separates the two columns.
    byClass_ = ColumnButton(this, u"SpeedButton12"_s, u"按类查询(&T)"_s, 0);
    save_ = ColumnButton(this, u"SpeedButton2"_s, u"保存条件(&S)"_s, 1);
    help_->hide();
    help::ShowHelpOnClick(help_);
    connect(add_, &QToolButton::clicked, this, [this] { Guarded([this] { addClause(); }); });
    connect(load_, &QToolButton::clicked, this, [this] { Guarded([this] { loadConditions(); }); });
    connect(save_, &QToolButton::clicked, this, [this] { Guarded([this] { saveConditions(); }); });
    connect(run_, &QToolButton::clicked, this, &CustomQueryTab::runClicked);
    connect(reset_, &QToolButton::clicked, this, &CustomQueryTab::resetClicked);
    connect(byClass_, &QToolButton::clicked, this, &CustomQueryTab::byClassClicked);
    // The lists are connected last, so filling the operators above did not already call
    // `operatorChosen`.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { itemChosen(); }); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { operatorChosen(); }); });
}

QString CustomQueryTab::conditionText() const
{
    return Memo1->toPlainText();
}

void CustomQueryTab::setConditionText(const QString &text)
{
    Memo1->setPlainText(text);
}

void CustomQueryTab::enableByClass(bool enabled)
{
    byClass_->setEnabled(enabled);
}

void CustomQueryTab::layOut()
{
    add_->move(width() - add_->width() - 5, add_->y());
    byClass_->move(width() - byClass_->width() - 3, byClass_->y());
    // The order counts: the buttons below copy their left edge from this one, and the memo ends 5
    // pixels before it. At a width of 600 with buttons of 90, by-class stands at 507, run at 415,
    // and the memo becomes 415 - 5 - 5 = 405 wide. Its height is kept.
    run_->move(width() - run_->width() - byClass_->width() - 5, run_->y());
    for (QToolButton *button : {reset_, load_, help_})
        button->move(run_->x(), button->y());
    save_->move(byClass_->x(), save_->y());
    Memo1->resize(qMax(run_->x() - Memo1->x() - 5, 0), Memo1->height());
    Bevel1->resize(qMax(width() - Bevel1->x() - 3, 0), Bevel1->height());
}

// "并且" and "或者" join a clause to conditions already written.
void CustomQueryTab::enableJoiners()
{
    // Any character counts, even a single space or line break.
    const bool text = !Memo1->toPlainText().isEmpty();
    RadioButton1->setEnabled(text);
    RadioButton2->setEnabled(text);
}

void CustomQueryTab::showItems(const QString &kind)
{
    // Refilling the list would otherwise run `itemChosen` for each change of index along the way.
    // It is called once by hand below, when the final choice stands.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    // Cleared before `items_` is replaced, since it would point into the old list. With no items
    // it stays null.
    item_ = nullptr;
    items_ = CustomItems(context_.health(), kind);
    ComboBox1->addItems(CustomItemCaptions(items_));
    if (ComboBox1->count() == 0)
        return;
    ComboBox1->setCurrentIndex(0);
    // `findText` compares whole captions by default, so searching for "全名" does not hit "商品全名". A
    // name not in the list leaves the choice as it was.
    for (const QString &name : {u"商品全名"_s, u"客商全名"_s, u"全名"_s})
        if (const int index = ComboBox1->findText(name); index >= 0)
            ComboBox1->setCurrentIndex(index);
    itemChosen();
    // The operator list is not blocked: if this changes the operator, `operatorChosen` builds the
    // editor once more. If it was chosen already, the editor from `itemChosen` stays.
    ComboBox2->setCurrentText(u"包含"_s);
}

void CustomQueryTab::itemChosen()
{
    dropValueEditor();
    // No choice matches no item, not a fragment row without a caption.
    item_ = ComboBox1->currentIndex() < 0 ? nullptr : FindCustomItem(items_, ComboBox1->currentText());
    buildValueEditor();
}

void CustomQueryTab::operatorChosen()
{
    // The editor is rebuilt on every change of operator, so a value already typed is lost even
    // when the new operator takes one too.
    dropValueEditor();
    if (OperatorTakesValue(ComboBox2->currentText()))
        buildValueEditor();
}

void CustomQueryTab::dropValueEditor()
{
    // Deleted at once rather than later, so the names are free again before `buildValueEditor`
    // creates the next pair. Deleting null does nothing, so a missing companion needs no check.
    for (const QString &name : {kValueEditor, kValueCompanion})
        delete findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

// "qvalue" at the label "值：", and its chooser button or date picker
// "qvalue_1"; ")" right of the last of them.
void CustomQueryTab::buildValueEditor()
{
    if (!item_)
        return;
    const ValueEditor shape = ValueEditorOf(*item_);
    if (shape.kind == ValueEditorKind::None)
        return;
    QWidget *editor = nullptr;
    if (shape.kind == ValueEditorKind::ComboBox) {
        auto *box = new QComboBox(this);
        box->setEditable(true);
        box->addItems(shape.items);
        editor = box;
    } else {
        // Every kind but the combo box gets a line edit, which the companion code relies on. Enter
        // is answered for line edits only.
        auto *edit = new QLineEdit(this);
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { Guarded([this, edit] { valueEntered(edit); }); });
        editor = edit;
    }
    editor->setObjectName(kValueEditor);
    // The handlers find the item again through this tag, by comparing it with `ord`.
    editor->setProperty("tag", item_->ord);
    editor->setGeometry(valueLabel_->x(), ComboBox2->y(), shape.width, ComboBox2->height());
    editor->show();
    QWidget *last = editor;
    if (QWidget *companion = makeValueCompanion(shape.kind, editor)) {
        companion->setObjectName(kValueCompanion);
        companion->setProperty("tag", item_->ord);
        companion->show();
        last = companion;
    }
    // An editor at 356 with width 100 and no companion has `right()` 455, which puts ")" at 459.
    // While no editor is shown, ")" stays where the last one left it.
    CheckBox2->move(last->geometry().right() + 4, CheckBox2->y());
}

// The date picker right against the edit, or the chooser button 1 pixel
// right of it (disabled while its window is not registered); none for the
// other editors.
QWidget *CustomQueryTab::makeValueCompanion(ValueEditorKind kind, QWidget *editor)
{
    if (kind == ValueEditorKind::EditWithDatePicker) {
        auto *picker = new widgets::DatePickerButton(this);
        picker->pairWith(static_cast<QLineEdit *>(editor));
        // The editor is the context of this connection, so the connection ends with it.
        // `dropValueEditor` deletes the editor before the picker.
        connect(picker, &widgets::DatePickerButton::datePicked, editor, [editor] { editor->setFocus(); });
        picker->setGeometry(editor->geometry().right() + 1, editor->y(), kDatePickerWidth, kDatePickerHeight);
        return picker;
    }
    if (kind == ValueEditorKind::EditWithChooser) {
        auto *chooser = new QToolButton(this);
        chooser->setText(u"…"_s);
        chooser->setAutoRaise(true);
        // `right()` is the last column inside the editor: with 356 to 455 taken, column 456 stays
        // blank and the button starts at 457.
        chooser->setGeometry(editor->geometry().right() + 2, editor->y(), kSelectorButtonWidth, kSelectorButtonHeight);
        chooser->setEnabled(windows_.hasWindow(ChooserOf(*item_, {}).window));
        // The tag is set by `buildValueEditor` after this method returns, so it can only be read
        // when the button is clicked.
        connect(chooser, &QToolButton::clicked, this,
                [this, chooser] { Guarded([this, chooser] { chooseValue(TagOf(chooser)); }); });
        return chooser;
    }
    return nullptr;
}

QString CustomQueryTab::valueText() const
{
    const QWidget *editor = findChild<QWidget *>(kValueEditor, Qt::FindDirectChildrenOnly);
    if (const auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text();
    if (const auto *box = qobject_cast<const QComboBox *>(editor))
        return box->currentText();
    // Reached when no editor exists, as after choosing an operator that takes no value.
    return QString();
}

// Enter in "qvalue": adds the clause, opens the chooser, or nothing for a date.
void CustomQueryTab::valueEntered(QWidget *edit)
{
    const ReadsetRow *item = itemOfTag(TagOf(edit));
    if (!item)
        return;
    switch (ValueEnterActionOf(*item)) {
    case ValueEnterAction::AddClause: addClause(); break;
    case ValueEnterAction::OpenChooser: chooseValue(item->ord); break;
    case ValueEnterAction::Nothing: break;
    }
}

// The chooser of the item tagged `tag`; its choice goes into "qvalue".
void CustomQueryTab::chooseValue(int tag)
{
    ReadsetRow *item = itemOfTag(tag);
    // A combo box does not match `QLineEdit`, so an item edited in one ends here without opening a
    // window.
    auto *edit = findChild<QLineEdit *>(kValueEditor, Qt::FindDirectChildrenOnly);
    if (!item || !edit)
        return;
    edit->setFocus();
    // Unlike on the common tab, the text already typed is not put into the call.
    const ChooserCall call = ChooserOf(*item, {});
    if (!windows_.hasWindow(call.window))
        return;
    if (const std::optional<QString> text = RunChooser(context_, *item, call))
        edit->setText(*text);
}

ReadsetRow *CustomQueryTab::itemOfTag(int tag)
{
    for (ReadsetRow &item : items_)
        if (item.ord == tag)
            return &item;
    return nullptr;
}

// The clause of the editor row appended to `Memo1`.
void CustomQueryTab::addClause()
{
    // Goes both ways: it carries the state of the controls into `AddClause`, and the brackets and
    // joiner are read back from it afterwards.
    ClauseEditor editor{.item = item_,
                        .op = ComboBox2->currentText(),
                        .value = valueText(),
                        .openBracket = CheckBox1->isChecked(),
                        .closeBracket = CheckBox2->isChecked(),
                        .joinersEnabled = RadioButton1->isEnabled() && RadioButton2->isEnabled(),
                        .joiner = RadioButton1->isChecked()   ? Joiner::And
                                  : RadioButton2->isChecked() ? Joiner::Or
                                                              : Joiner::None};
    QString text = Memo1->toPlainText();
    // If no clause is added, the memo and all controls stay as they are.
    if (!AddClause(text, editor))
        return;
    Memo1->setPlainText(text);
    CheckBox1->setChecked(editor.openBracket);
    CheckBox2->setChecked(editor.closeBracket);
    // Must follow `setPlainText`, whose change signal has just run `enableJoiners`; the state from
    // the clause editor then overrides what that set.
    RadioButton1->setEnabled(editor.joinersEnabled);
    RadioButton2->setEnabled(editor.joinersEnabled);
    // `Joiner::None` leaves the radio buttons alone, so an earlier choice stays checked.
    if (editor.joiner == Joiner::And)
        RadioButton1->setChecked(true);
    else if (editor.joiner == Joiner::Or)
        RadioButton2->setChecked(true);
}

void CustomQueryTab::saveConditions()
{
    SaveConditionFile(Memo1->toPlainText());
}

void CustomQueryTab::loadConditions()
{
    // A loaded text replaces the memo instead of being appended; without a result the memo is left
    // alone.
    if (const std::optional<QString> text = LoadConditionFile())
        Memo1->setPlainText(*text);
}

} // namespace kalvo::client
