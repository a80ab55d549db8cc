// The common tab's condition panel: the controls of the kind's condition
// rows at their flow places, their start values, Enter, the choosers and the
// reset.

#include "client/query/window/tfquery.h"

#include "client/query/condition_choosers.h"
#include "client/query/query_kinds.h"
#include "client/shell/chooser_names.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/shell/window_registry.h"
#include "platform/widgets/date_picker_button.h"
#include "platform/widgets/date_typing.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Dynamic property that links a control to its row: conditionRow matches this number against ord.
const char *const kTag = "tag";

// A control without the property answers 0, as an invalid QVariant converts to 0.
int TagOf(const QObject *control)
{
    return control->property(kTag).toInt();
}

} // namespace

// Rebuilds the panel for opening_.kind, and the order matters: the old controls go before
// conditionRows_ is replaced, and the new ones are made from the filtered rows. A kind without a
// common tab is switched to the custom mode here.
void TFquery::BuildConditionPanel()
{
    if (!QueryKindNamed(opening_.kind).commonTab)
        state_.QueryMode = kCustomQueryMode;
    setWindowTitle(opening_.kind);
    clearConditionPanel();
    conditionRows_ = ShownReadsetRows(queryContext_.health(), ConditionRowsName(opening_.kind), kConditionRows);
    // Rows without a caption go before the layout, because place.row is an index into this very
    // list; removing them later would shift the rows under the controls.
    conditionRows_.removeIf([](const ReadsetRow &row) { return row.cfname.isEmpty(); });
    makeConditionControls();
    grid_.clearRows(1);
    engine_.SetupResultColumns(opening_.kind);
    fillCustomItems();
}

void TFquery::clearConditionPanel()
{
    // The panel owns the controls as their parent, while conditionControls_ only points at them.
    // Both are emptied together, or a later look-up by tag would reach deleted widgets.
    qDeleteAll(conditionPanel_->children());
    conditionControls_.clear();
}

// Lets LayOutConditions compute the places from the caption widths in the panel's font, then makes
// one control for each place. The order of conditionControls_ is relied on later: fillAfterLabels
// expects an edit right after its label, and conditionControl takes the first match.
void TFquery::makeConditionControls()
{
    const QFontMetrics metrics(conditionPanel_->font());
    const QList<ConditionControl> places =
        LayOutConditions(conditionRows_, ScrollBox1->viewport()->width(),
                         [&metrics](const QString &caption) { return metrics.horizontalAdvance(caption); });
    QSize extent;
    for (const ConditionControl &place : places) {
        QWidget *control = makeConditionControl(place);
        control->setProperty(kTag, place.tag);
        control->move(place.left, place.top);
        // A child added to a parent that is already visible stays hidden until it is shown.
        control->show();
        conditionControls_ << control;
        // QRect::right() is left + width - 1, hence the + 1: a control at 100 that is 50 wide has
        // right() 149 and needs a panel 150 wide.
        extent = extent.expandedTo(QSize(control->geometry().right() + 1, control->geometry().bottom() + 1));
    }
    // Only a panel that has to scroll gets 3 spare pixels at its end: controls down to 210 in a
    // viewport 200 high make it 213 high.
    if (extent.height() > ScrollBox1->viewport()->height())
        extent.rheight() += 3;
    conditionPanel_->resize(extent);
}

QWidget *TFquery::makeConditionControl(const ConditionControl &place)
{
    const ReadsetRow &row = conditionRows_[place.row];
    switch (place.kind) {
    case ConditionControlKind::Label: {
        auto *label = new QLabel(row.cfname, conditionPanel_);
        label->adjustSize();
        return label;
    }
    case ConditionControlKind::Edit: {
        auto *edit = new QLineEdit(ConditionStartText(row, queryContext_.login().WorkDate), conditionPanel_);
        edit->setFixedWidth(place.width);
        // Lets the window see the edit's events before the edit itself does.
        edit->installEventFilter(this);
        if (PicksDate(row))
            widgets::DateTyping::attach(edit);
        return edit;
    }
    case ConditionControlKind::SelectorButton: {
        auto *chooser = new QToolButton(conditionPanel_);
        chooser->setText(u"…"_s);
        chooser->setAutoRaise(true);
        chooser->setFixedSize(place.width, place.height);
        // Only the window's name is needed here, so the call is made with an empty text;
        // ChooseConditionValue asks again with the text of the edit.
        chooser->setEnabled(windows_.hasWindow(ChooserOf(row, {}).window));
        connect(chooser, &QToolButton::clicked, this, [this, chooser] { ConditionButtonClick(chooser); });
        return chooser;
    }
    case ConditionControlKind::DatePicker: {
        auto *picker = new widgets::DatePickerButton(conditionPanel_);
        picker->setFixedSize(place.width, place.height);
        connect(picker, &widgets::DatePickerButton::datePicked, this, [this, picker] { ConditionButtonClick(picker); });
        return picker;
    }
    case ConditionControlKind::CheckBox:
    case ConditionControlKind::RadioButton: {
        // The cast gives both branches of the conditional a common type; a QCheckBox and a
        // QRadioButton pointer have none by themselves.
        QAbstractButton *box = place.kind == ConditionControlKind::CheckBox
                                   ? static_cast<QAbstractButton *>(new QCheckBox(row.cfname, conditionPanel_))
                                   : new QRadioButton(row.cfname, conditionPanel_);
        box->setFixedWidth(place.width);
        box->setChecked(ConditionStartsChecked(row));
        return box;
    }
    }
    return nullptr;
}

// Answers a pointer into conditionRows_ so that runChooser can change the row itself. It is good
// only until BuildConditionPanel replaces the list.
ReadsetRow *TFquery::conditionRow(int tag)
{
    for (ReadsetRow &row : conditionRows_)
        if (row.ord == tag)
            return &row;
    return nullptr;
}

// The first control carrying `tag`: the row's edit, check box or radio button.
QWidget *TFquery::conditionControl(int tag) const
{
    // Labels are passed over because a row's caption carries a tag as well. ChooseConditionValue
    // needs the edit from here, so an edit has to stand before its button in the list.
    for (QWidget *control : conditionControls_)
        if (TagOf(control) == tag && !qobject_cast<QLabel *>(control))
            return control;
    return nullptr;
}

// An edit left empty answers an empty string; no value at all means that no edit or checkable box
// carries the tag.
std::optional<QString> TFquery::ConditionValue(int tag) const
{
    QWidget *control = conditionControl(tag);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (widgets::DateTyping *typing = widgets::DateTyping::of(edit))
            typing->settle(); // a date typed just before the query runs
        return edit->text();
    }
    // The isCheckable test keeps a plain chooser button from being read as "false".
    if (auto *box = qobject_cast<QAbstractButton *>(control); box && box->isCheckable())
        return box->isChecked() ? u"true"_s : u"false"_s;
    return std::nullopt;
}

void TFquery::FocusCondition(int tag)
{
    if (QWidget *control = conditionControl(tag))
        control->setFocus();
}

void TFquery::ConditionButtonClick(QWidget *control)
{
    Guarded([this, control] { ChooseConditionValue(TagOf(control), control); });
}

// The date test comes first, so a date row moves the focus on by two controls even when it has an
// xzname. Another row with an xzname opens its chooser, and the rest move on by one.
void TFquery::ConditionEditKeyDown(QWidget *edit)
{
    ReadsetRow *row = conditionRow(TagOf(edit));
    if (!row)
        return;
    if (PicksDate(*row))
        focusNext(2);
    else if (!row->xzname.isEmpty())
        ChooseConditionValue(row->ord, edit);
    else
        focusNext(1);
}

void TFquery::focusNext(int steps)
{
    for (int i = 0; i < steps; ++i)
        focusNextChild();
}

// Serves both the button and Enter in the edit; `sender` tells them apart. A tag whose control is
// not a line edit is ignored.
void TFquery::ChooseConditionValue(int tag, QWidget *sender)
{
    ReadsetRow *row = conditionRow(tag);
    auto *edit = qobject_cast<QLineEdit *>(conditionControl(tag));
    if (!row || !edit)
        return;
    // Focus goes to the edit before anything else, so that focusNext(1) below counts from the edit
    // and not from the button clicked.
    edit->setFocus();
    if (PicksDate(*row)) {
        // Only a picker brings a date; with another sender the edit just gets the focus.
        if (auto *picker = qobject_cast<widgets::DatePickerButton *>(sender))
            edit->setText(picker->date().toString(u"yyyy-MM-dd"_s));
        return;
    }
    const ChooserCall call = ChooserOf(*row, edit->text());
    if (!windows_.hasWindow(call.window))
        return;
    if (const std::optional<QString> text = runChooser(*row, call)) {
        edit->setText(*text);
        if (call.window == kRecordChooser)
            focusNext(1);
    }
}

// Opens the chooser of `row`, keeps the filter it gives back in the row, and
// answers the edit's new text (none: the edit stays as it is).
std::optional<QString> TFquery::runChooser(ReadsetRow &row, const ChooserCall &call)
{
    const QHash<QString, QString> result = queryContext_.OpenWindow(call.window, call.fields);
    // The filter is kept twice: stored under the row's id, and in xzparam so that the row in
    // memory has it without being read again.
    if (const std::optional<QString> filter = ChosenFilter(row, result)) {
        StoreChooserFilter(queryContext_.health(), row.id, *filter);
        row.xzparam = *filter;
    }
    return ChosenText(row, result);
}

// Puts each value into the edit that follows the label of its caption.
void TFquery::fillAfterLabels(const QList<QPair<QString, QString>> &fills)
{
    // Written as i + 1 < size, so the last control is never taken for a label and an empty list
    // ends the loop at once.
    for (qsizetype i = 0; i + 1 < conditionControls_.size(); ++i) {
        const auto *label = qobject_cast<QLabel *>(conditionControls_[i]);
        auto *edit = qobject_cast<QLineEdit *>(conditionControls_[i + 1]);
        if (!label || !edit)
            continue;
        // There is no early exit: of two fills with the same caption the later wins, and labels
        // sharing a caption all get the value.
        for (const auto &[caption, value] : fills)
            if (label->text() == caption)
                edit->setText(value);
    }
}

// "条件重置(&R)": the edits emptied, the boxes as they are, the grid empty.
void TFquery::ResetConditions()
{
    for (QWidget *control : conditionControls_)
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->clear();
    grid_.clearRows(1, QueryKindNamed(opening_.kind).eyewear);
    engine_.ShowTotals();
}

} // namespace kalvo::client
