// The custom tab: the item and operator lists, the value editor of the item
// chosen, the clause composer, the memo of conditions, its files and runs.

#include "client/query/window/tfquery.h"

#include "client/query/class_walk.h"
#include "client/query/condition_choosers.h"
#include "client/query/condition_file.h"
#include "client/query/custom_clause.h"
#include "client/query/custom_query_run.h"
#include "client/query/price_basis.h"
#include "client/query/query_kinds.h"
#include "client/shell/failure_handler.h"
#include "client/shell/help_contexts.h"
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

// The value editor is found again by this name in dropValueEditor, customValueText and
// ChooseCustomValue, so whatever buildValueEditor makes must carry it.
const QString kValueEditor = u"qvalue"_s;
const QString kValueCompanion = u"qvalue_1"_s;
constexpr int kEditorTop = 8;

// The text sits 3 pixels below the top of the editors, at 11 rather than 8, to come level with the
// text inside them. The tab owns the label.
QLabel *Caption(QWidget *tab, const QString &text, int left)
{
    auto *label = new QLabel(text, tab);
    label->move(left, kEditorTop + 3);
    label->adjustSize();
    return label;
}

// Reads the ord that buildValueEditor put on the editor and its companion; customItemOfTag turns
// it back into an item.
int TagOf(const QWidget *control)
{
    return control->property("tag").toInt();
}

} // namespace

// The tab is made without a parent, so the caller has to take it over. Its children belong to the
// tab and go with it.
QWidget *TFquery::makeCustomTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(u"TabSheet2"_s);
    help::SetHelpContext(tab, kHelpCustomQuery);
    Caption(tab, u"查询项目："_s, 5);
    ComboBox1 = new QComboBox(tab);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setGeometry(65, kEditorTop, 120, 22);
    Caption(tab, u"条件："_s, 190);
    ComboBox2 = new QComboBox(tab);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    ComboBox2->addItems(CustomOperators());
    ComboBox2->setGeometry(228, kEditorTop, 90, 22);
    CheckBox1 = new QCheckBox(u"("_s, tab);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setGeometry(322, kEditorTop, 32, 22);
    valueLabel_ = Caption(tab, u"值："_s, 356);
    CheckBox2 = new QCheckBox(u")"_s, tab);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setGeometry(480, kEditorTop, 32, 22);
    RadioButton1 = new QRadioButton(u"并且"_s, tab);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setGeometry(5, kEditorTop + 26, 50, 20);
    RadioButton2 = new QRadioButton(u"或者"_s, tab);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton2->setGeometry(60, kEditorTop + 26, 50, 20);
    // The joiners start disabled. AddCustomClause hands their state to AddClause as joinersEnabled
    // and sets them to what comes back.
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    button(tab, u"SpeedButton4"_s, u"添加(&I)"_s, &TFquery::AddCustomClause)->setGeometry(0, kEditorTop, 70, 22);
    Bevel1 = new QFrame(tab);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(5, kEditorTop + 48, 100, 2);
    Memo1 = new QPlainTextEdit(tab);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setGeometry(5, kEditorTop + 54, 100, 60);
    // Fires for changes made by code too: adding a clause, loading a file and the reset all reach
    // CustomTextChanged.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFquery::CustomTextChanged);
    const int top = kEditorTop + 54;
    button(tab, u"SpeedButton6"_s, u"查询(&Q)"_s, &TFquery::RunCustomTab)->setGeometry(0, top, 90, 22);
    button(tab, u"SpeedButton5"_s, u"重置(&R)"_s, &TFquery::ResetCustomConditions)->setGeometry(0, top + 24, 90, 22);
    button(tab, u"SpeedButton13"_s, u"装入条件(&O)"_s, &TFquery::LoadCustomConditions)
        ->setGeometry(0, top + 48, 90, 22);
    button(tab, u"SpeedButton8"_s, u"帮助(&H)"_s)->setGeometry(0, top + 72, 90, 22);
    button(tab, u"SpeedButton12"_s, u"按类查询(&T)"_s, &TFquery::StartCustomByClass)->setGeometry(0, top, 90, 22);
    button(tab, u"SpeedButton2"_s, u"保存条件(&S)"_s, &TFquery::SaveCustomConditions)->setGeometry(0, top + 24, 90, 22);
    buttons_[u"SpeedButton8"_s]->hide();
    help::ShowHelpOnClick(buttons_[u"SpeedButton8"_s]);
    // Both lists are connected last. Filling ComboBox2 above already moves its index from -1 to 0,
    // and a handler running then would look for the value editor in TabSheet2 while this tab is
    // still being made.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { CustomItemChosen(); }); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { CustomOperatorChosen(); }); });
    return tab;
}

// The items of the custom definition; the first, then 商品全名, 客商全名 or
// 全名 (the last of them there) chosen, with the operator "包含".
void TFquery::fillCustomItems()
{
    // Clearing, filling and choosing would each run CustomItemChosen, partly on a half-filled
    // list. With the signals held back until the function ends, it is called once by hand below.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    // customItem_ points into customItems_, so it is dropped before the list is replaced and would
    // leave it dangling.
    customItem_ = nullptr;
    customItems_ = CustomItems(queryContext_.health(), opening_.kind);
    ComboBox1->addItems(CustomItemCaptions(customItems_));
    if (ComboBox1->count() == 0)
        return;
    ComboBox1->setCurrentIndex(0);
    for (const QString &name : {u"商品全名"_s, u"客商全名"_s, u"全名"_s})
        if (const int index = ComboBox1->findText(name); index >= 0)
            ComboBox1->setCurrentIndex(index);
    CustomItemChosen();
    // ComboBox2 is not blocked. If this changes the operator, CustomOperatorChosen replaces the
    // editor just built; if "包含" was chosen already, no signal comes and that editor stays.
    ComboBox2->setCurrentText(u"包含"_s);
}

void TFquery::CustomItemChosen()
{
    dropValueEditor();
    // No choice matches no item, not a fragment row without a caption.
    customItem_ = ComboBox1->currentIndex() < 0 ? nullptr : FindCustomItem(customItems_, ComboBox1->currentText());
    buildValueEditor();
}

// The editor is rebuilt on each change of operator, so a value typed before is lost. An operator
// that takes no value leaves no editor, and customValueText then answers an empty string.
void TFquery::CustomOperatorChosen()
{
    dropValueEditor();
    if (OperatorTakesValue(ComboBox2->currentText()))
        buildValueEditor();
}

// Deletes at once and not through deleteLater, so that the next editor made under the same name is
// the only one findChild can meet. A name not found gives a null pointer, which delete ignores.
void TFquery::dropValueEditor()
{
    for (const QString &name : {kValueEditor, kValueCompanion})
        delete TabSheet2->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

// "qvalue" at the label "值：", and its chooser button or date picker
// "qvalue_1"; ")" right of the last of them.
void TFquery::buildValueEditor()
{
    // No item is chosen while the list is empty or has no current entry; the tab then has no value
    // editor.
    if (!customItem_)
        return;
    const ValueEditor shape = ValueEditorOf(*customItem_);
    if (shape.kind == ValueEditorKind::None)
        return;
    QWidget *editor = nullptr;
    if (shape.kind == ValueEditorKind::ComboBox) {
        auto *box = new QComboBox(TabSheet2);
        // Editable, so a value outside the listed items can be typed; customValueText reads the
        // text and not the index.
        box->setEditable(true);
        box->addItems(shape.items);
        editor = box;
    } else {
        auto *edit = new QLineEdit(TabSheet2);
        // Only the line edit reacts to Enter, and each of its errors passes through Guarded, as
        // the slot is called from Qt's event loop.
        connect(edit, &QLineEdit::returnPressed, this,
                [this, edit] { Guarded([this, edit] { CustomValueKeyDown(edit); }); });
        editor = edit;
    }
    editor->setObjectName(kValueEditor);
    // Enter and the chooser button find their item through this number, so editor and companion
    // must both carry it.
    editor->setProperty("tag", customItem_->ord);
    editor->setGeometry(valueLabel_->x(), ComboBox2->y(), shape.width, ComboBox2->height());
    editor->show();
    QWidget *last = editor;
    if (QWidget *companion = makeValueCompanion(shape.kind, editor)) {
        companion->setObjectName(kValueCompanion);
        companion->setProperty("tag", customItem_->ord);
        companion->show();
        last = companion;
    }
    // With the label at 356 and an editor 100 wide without a companion, right() is 455 and the
    // bracket goes to 459, leaving 3 pixels free.
    CheckBox2->move(last->geometry().right() + 4, CheckBox2->y());
}

// The date picker right against the edit, or the chooser button 1 pixel
// right of it (disabled while its window is not registered); none for the
// other editors.
QWidget *TFquery::makeValueCompanion(ValueEditorKind kind, QWidget *editor)
{
    if (kind == ValueEditorKind::EditWithDatePicker) {
        auto *picker = new widgets::DatePickerButton(TabSheet2);
        // The cast holds because buildValueEditor makes a QLineEdit for every kind but ComboBox,
        // and this branch is not reached for that one.
        picker->pairWith(static_cast<QLineEdit *>(editor));
        // The editor is the context object, so the connection ends when the editor is deleted,
        // whichever of the two goes first.
        connect(picker, &widgets::DatePickerButton::datePicked, editor, [editor] { editor->setFocus(); });
        picker->setGeometry(editor->geometry().right() + 1, editor->y(), kDatePickerWidth, kDatePickerHeight);
        return picker;
    }
    if (kind == ValueEditorKind::EditWithChooser) {
        auto *chooser = new QToolButton(TabSheet2);
        chooser->setText(u"…"_s);
        chooser->setAutoRaise(true);
        chooser->setGeometry(editor->geometry().right() + 2, editor->y(), kSelectorButtonWidth, kSelectorButtonHeight);
        chooser->setEnabled(windows_.hasWindow(ChooserOf(*customItem_, {}).window));
        // The item is looked up by tag at the click instead of being captured, so no pointer into
        // customItems_ is held by the connection.
        connect(chooser, &QToolButton::clicked, this,
                [this, chooser] { Guarded([this, chooser] { ChooseCustomValue(TagOf(chooser)); }); });
        return chooser;
    }
    return nullptr;
}

// Asks for the line edit first and then for the combo box; qobject_cast passes a null pointer
// through, so a missing editor ends at the empty string.
QString TFquery::customValueText() const
{
    const QWidget *editor = TabSheet2->findChild<QWidget *>(kValueEditor, Qt::FindDirectChildrenOnly);
    if (const auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text();
    if (const auto *box = qobject_cast<const QComboBox *>(editor))
        return box->currentText();
    return QString();
}

// Enter in "qvalue": adds the clause, opens the chooser, or nothing for a date.
void TFquery::CustomValueKeyDown(QWidget *edit)
{
    const ReadsetRow *item = customItemOfTag(TagOf(edit));
    if (!item)
        return;
    switch (ValueEnterActionOf(*item)) {
    case ValueEnterAction::AddClause: AddCustomClause(); break;
    case ValueEnterAction::OpenChooser: ChooseCustomValue(item->ord); break;
    case ValueEnterAction::Nothing: break;
    }
}

// The chooser of the item tagged `tag`; its choice goes into "qvalue".
void TFquery::ChooseCustomValue(int tag)
{
    ReadsetRow *item = customItemOfTag(tag);
    // Searching for a QLineEdit also turns away a combo box of the same name, which has no
    // chooser.
    auto *edit = TabSheet2->findChild<QLineEdit *>(kValueEditor, Qt::FindDirectChildrenOnly);
    if (!item || !edit)
        return;
    edit->setFocus();
    // Unlike the condition panel, the chooser is not given the text already typed.
    const ChooserCall call = ChooserOf(*item, {});
    if (!windows_.hasWindow(call.window))
        return;
    // runChooser gets the item in the list and not a copy, so a new filter in xzparam is there at
    // the next opening.
    if (const std::optional<QString> text = runChooser(*item, call))
        edit->setText(*text);
}

// Answers the first item with this ord, as a pointer into customItems_ that ends when
// fillCustomItems replaces the list.
ReadsetRow *TFquery::customItemOfTag(int tag)
{
    for (ReadsetRow &item : customItems_)
        if (item.ord == tag)
            return &item;
    return nullptr;
}

// "添加(&I)": the clause of the editor row appended to `Memo1`.
void TFquery::AddCustomClause()
{
    // The structure goes both ways: it carries the controls' state in, and AddClause may change it
    // together with the text. When AddClause refuses, neither is written back and the row stays as
    // the operator left it.
    ClauseEditor editor{.item = customItem_,
                        .op = ComboBox2->currentText(),
                        .value = customValueText(),
                        .openBracket = CheckBox1->isChecked(),
                        .closeBracket = CheckBox2->isChecked(),
                        .joinersEnabled = RadioButton1->isEnabled() && RadioButton2->isEnabled(),
                        .joiner = RadioButton1->isChecked()   ? Joiner::And
                                  : RadioButton2->isChecked() ? Joiner::Or
                                                              : Joiner::None};
    QString text = Memo1->toPlainText();
    if (!AddClause(text, editor))
        return;
    // This runs CustomTextChanged before the next lines, so the brackets and joiners from
    // AddClause are set last and stand.
    Memo1->setPlainText(text);
    CheckBox1->setChecked(editor.openBracket);
    CheckBox2->setChecked(editor.closeBracket);
    RadioButton1->setEnabled(editor.joinersEnabled);
    RadioButton2->setEnabled(editor.joinersEnabled);
    // With Joiner::None neither button is touched, and an earlier choice stays checked.
    if (editor.joiner == Joiner::And)
        RadioButton1->setChecked(true);
    else if (editor.joiner == Joiner::Or)
        RadioButton2->setChecked(true);
}

// "查询(&Q)": the custom run, then the totals (库存查询 at its chosen price).
void TFquery::RunCustomTab()
{
    buildActionBar();
    runBusy([this] {
        // Set at every run, before the engine starts: BuildConditionPanel sets this mode only for
        // kinds without a common tab.
        state_.QueryMode = kCustomQueryMode;
        engine_.RunCustomQuery(kPlainRun);
        ShowTotalsAtPriceBasis(*this);
    });
}

// "按类查询(&T)": the top classes of the kind, one custom run each.
void TFquery::StartCustomByClass()
{
    byClassClick(QueryTab::Custom, kByClassCaption);
}

// "重置(&R)": no conditions, the grid empty.
void TFquery::ResetCustomConditions()
{
    // Clearing the memo already runs CustomTextChanged, before the rest of the query is reset.
    Memo1->clear();
    ResetCustomQuery(*this);
}

// "保存条件(&S)"
void TFquery::SaveCustomConditions()
{
    SaveConditionFile(Memo1->toPlainText());
}

// "装入条件(&O)"
void TFquery::LoadCustomConditions()
{
    // A loaded text replaces the whole memo instead of being added to it; without one the memo
    // stays as it is.
    if (const std::optional<QString> text = LoadConditionFile())
        Memo1->setPlainText(*text);
}

} // namespace kalvo::client
