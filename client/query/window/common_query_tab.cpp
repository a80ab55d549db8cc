/*
 * Builds one input control for each placed condition of a query kind and hands the typed values
 * back by tag. `showConditions` reads the rows, has them laid out and creates the controls; a
 * control's tag is matched against a row's `ord`, which is how a click, an Enter or a value lookup
 * finds its row and edit again. `rows_` and `controls_` belong together and are replaced in one
 * call. The buttons do not run anything here, they only emit signals. `layOut` must have given the
 * scroll area its width before the conditions are placed, as it does not place them again.
 */
#include "client/query/window/common_query_tab.h"

#include "client/query/condition_choosers.h"
#include "client/query/condition_layout.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/window/tab_buttons.h"
#include "client/core/chooser_names.h"
#include "client/shell/failure_handler.h"
#include "client/core/help_contexts.h"
#include "client/core/login_state.h"
#include "client/shell/window_registry.h"
#include "platform/help/context_help.h"
#include "platform/widgets/date_picker_button.h"
#include "platform/widgets/date_typing.h"
#include "platform/widgets/enter_key.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const char *const kTag = "tag";
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 24;

int TagOf(const QObject *control)
{
    return control->property(kTag).toInt();
}

} // namespace

CommonQueryTab::CommonQueryTab(QueryContext &context, const WindowRegistry &windows)
    : context_(context), windows_(windows)
{
    setObjectName(u"TabSheet1"_s);
    help::SetHelpContext(this, kHelpCommonQuery);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    panel_ = new QWidget;
    ScrollBox1->setWidget(panel_);
    run_ = TabButton(this, u"SpeedButton1"_s, u"查询(&Q)"_s);
    byClass_ = TabButton(this, u"SpeedButton7"_s, u"按类查询(&T)"_s);
    reset_ = TabButton(this, u"SpeedButton3"_s, u"条件重置(&R)"_s);
    settings_ = TabButton(this, u"SpeedButton19"_s, u"条件设置(&S)"_s);
    help_ = TabButton(this, u"SpeedButton9"_s, u"帮助(&H)"_s);
    int index = 0;
    // Only the tops count here: steps of 26 give 2, 28, 54, 80 and 106. The left edge stays 0
    // until `layOut` moves the buttons.
    for (QToolButton *button : {run_, byClass_, reset_, settings_, help_})
        button->setGeometry(0, 2 + index++ * (kButtonHeight + 2), kButtonWidth, kButtonHeight);
    help_->hide();
    help::ShowHelpOnClick(help_);
    connect(run_, &QToolButton::clicked, this, &CommonQueryTab::runClicked);
    connect(byClass_, &QToolButton::clicked, this, &CommonQueryTab::byClassClicked);
    connect(reset_, &QToolButton::clicked, this, &CommonQueryTab::resetClicked);
    connect(settings_, &QToolButton::clicked, this, &CommonQueryTab::settingsClicked);
}

void CommonQueryTab::showConditions(const QString &kind)
{
    // The old controls go before the rows change, because their tags would otherwise be looked up
    // among the new rows.
    clearControls();
    rows_ = ShownReadsetRows(context_.health(), ConditionRowsName(kind), kConditionRows);
    // Rows without a caption must be dropped before the layout: each place refers to its row by
    // index into `rows_`, so a later removal would shift the indexes.
    rows_.removeIf([](const ReadsetRow &row) { return row.cfname.isEmpty(); });
    const QFontMetrics metrics(panel_->font());
    const QList<ConditionControl> places =
        LayOutConditions(rows_, ScrollBox1->viewport()->width(),
                         [&metrics](const QString &caption) { return metrics.horizontalAdvance(caption); });
    QSize extent;
    for (const ConditionControl &place : places) {
        QWidget *control = makeControl(place);
        control->setProperty(kTag, place.tag);
        control->move(place.left, place.top);
        // A child created after its parent is already visible stays hidden until it is shown
        // explicitly.
        control->show();
        controls_ << control;
        // `right()` and `bottom()` name the last pixel inside the control. One at left 10 with
        // width 100 has `right()` 109, so the panel needs 110.
        extent = extent.expandedTo(QSize(control->geometry().right() + 1, control->geometry().bottom() + 1));
    }
    // Conditions taller than the visible area get three spare pixels below the last one.
    if (extent.height() > ScrollBox1->viewport()->height())
        extent.rheight() += 3;
    panel_->resize(extent);
}

void CommonQueryTab::clearControls()
{
    qDeleteAll(panel_->children());
    controls_.clear();
}

QWidget *CommonQueryTab::makeControl(const ConditionControl &place)
{
    const ReadsetRow &row = rows_[place.row];
    switch (place.kind) {
    case ConditionControlKind::Label: {
        auto *label = new QLabel(row.cfname, panel_);
        label->adjustSize();
        return label;
    }
    case ConditionControlKind::Edit: {
        auto *edit = new QLineEdit(ConditionStartText(row, context_.login().WorkDate), panel_);
        edit->setFixedWidth(place.width);
        // Only the edits are watched, so Enter on a check box, radio button or tool button never
        // reaches `enterPressed`.
        edit->installEventFilter(this);
        if (PicksDate(row))
            widgets::DateTyping::attach(edit);
        return edit;
    }
    case ConditionControlKind::SelectorButton: {
        auto *chooser = new QToolButton(panel_);
        chooser->setText(u"…"_s);
        chooser->setAutoRaise(true);
        chooser->setFixedSize(place.width, place.height);
        // Only the window name is needed to decide this, so the call is formed with an empty text.
        chooser->setEnabled(windows_.hasWindow(ChooserOf(row, {}).window));
        // The tag is read at the click, not here: `showConditions` sets it only after this method
        // has returned the button.
        connect(chooser, &QToolButton::clicked, this,
                [this, chooser] { Guarded([this, chooser] { chooseValue(TagOf(chooser), chooser); }); });
        return chooser;
    }
    case ConditionControlKind::DatePicker: {
        auto *picker = new widgets::DatePickerButton(panel_);
        picker->setFixedSize(place.width, place.height);
        connect(picker, &widgets::DatePickerButton::datePicked, this,
                [this, picker] { Guarded([this, picker] { chooseValue(TagOf(picker), picker); }); });
        return picker;
    }
    case ConditionControlKind::CheckBox:
    case ConditionControlKind::RadioButton: {
        QAbstractButton *box = place.kind == ConditionControlKind::CheckBox
                                   ? static_cast<QAbstractButton *>(new QCheckBox(row.cfname, panel_))
                                   : new QRadioButton(row.cfname, panel_);
        box->setFixedWidth(place.width);
        // Radio buttons with the same parent exclude each other in Qt, and all of them sit in
        // `panel_`. If several rows start checked, the last one created stays checked.
        box->setChecked(ConditionStartsChecked(row));
        return box;
    }
    }
    return nullptr;
}

// Returns the first row whose `ord` is the tag, or null. The pointer leads into `rows_` and must
// not be kept past the next `showConditions`.
ReadsetRow *CommonQueryTab::row(int tag)
{
    for (ReadsetRow &row : rows_)
        if (row.ord == tag)
            return &row;
    return nullptr;
}

// The first control carrying `tag`: the row's edit, check box or radio button.
QWidget *CommonQueryTab::control(int tag) const
{
    // Creation order matters: an edit has to come before the button of its row, or the button
    // would be found instead and `value` would give none.
    for (QWidget *control : controls_)
        if (TagOf(control) == tag && !qobject_cast<QLabel *>(control))
            return control;
    return nullptr;
}

std::optional<QString> CommonQueryTab::value(int tag) const
{
    QWidget *shown = control(tag);
    if (auto *edit = qobject_cast<QLineEdit *>(shown)) {
        if (widgets::DateTyping *typing = widgets::DateTyping::of(edit))
            typing->settle(); // a date typed just before the query runs
        return edit->text();
    }
    // A `QToolButton` is a `QAbstractButton` too; `isCheckable` keeps a chooser button from being
    // reported as "false".
    if (auto *box = qobject_cast<QAbstractButton *>(shown); box && box->isCheckable())
        return box->isChecked() ? u"true"_s : u"false"_s;
    return std::nullopt;
}

void CommonQueryTab::focus(int tag)
{
    if (QWidget *shown = control(tag))
        shown->setFocus();
}

bool CommonQueryTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && widgets::IsEnterKey(static_cast<QKeyEvent *>(event)->key())
        && controls_.contains(watched)) {
        // The key counts as handled whatever `enterPressed` did, so neither the edit nor a parent
        // widget sees it.
        Guarded([this, watched] { enterPressed(static_cast<QWidget *>(watched)); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Enter in an edit: past a date's picker, into the row's chooser, or on.
void CommonQueryTab::enterPressed(QWidget *edit)
{
    ReadsetRow *shown = row(TagOf(edit));
    if (!shown)
        return;
    if (PicksDate(*shown))
        focusNext(2);
    else if (!shown->xzname.isEmpty())
        chooseValue(shown->ord, edit);
    else
        focusNext(1);
}

void CommonQueryTab::focusNext(int steps)
{
    // Moves on from the widget that has the focus now, so a caller acting for another widget must
    // focus that one first.
    for (int i = 0; i < steps; ++i)
        focusNextChild();
}

void CommonQueryTab::chooseValue(int tag, QWidget *sender)
{
    ReadsetRow *chosen = row(tag);
    auto *edit = qobject_cast<QLineEdit *>(control(tag));
    if (!chosen || !edit)
        return;
    // After a click the focus may be on the button. Focusing the edit first makes the `focusNext`
    // below start from the row's edit.
    edit->setFocus();
    // A date row ends here in every case and never opens a chooser window. The picked day is
    // written in ISO order, so 5 March 2024 becomes 2024-03-05.
    if (PicksDate(*chosen)) {
        if (auto *picker = qobject_cast<widgets::DatePickerButton *>(sender))
            edit->setText(picker->date().toString(u"yyyy-MM-dd"_s));
        return;
    }
    const ChooserCall call = ChooserOf(*chosen, edit->text());
    if (!windows_.hasWindow(call.window))
        return;
    // Without a result the edit keeps its text and the focus stays in it.
    if (const std::optional<QString> text = RunChooser(context_, *chosen, call)) {
        edit->setText(*text);
        if (call.window == kRecordChooser)
            focusNext(1);
    }
}

void CommonQueryTab::fillAfterLabels(const QList<QPair<QString, QString>> &fills)
{
    // Looks at neighbours in creation order: a label counts only when the very next control is an
    // edit, so one before a check box is skipped. The bound leaves out the last control, which has
    // no follower. If a caption occurs twice in `fills`, the later value stands.
    for (qsizetype i = 0; i + 1 < controls_.size(); ++i) {
        const auto *label = qobject_cast<QLabel *>(controls_[i]);
        auto *edit = qobject_cast<QLineEdit *>(controls_[i + 1]);
        if (!label || !edit)
            continue;
        for (const auto &[caption, value] : fills)
            if (label->text() == caption)
                edit->setText(value);
    }
}

// The edits emptied, the boxes as they are.
void CommonQueryTab::clearEdits()
{
    for (QWidget *shown : controls_)
        if (auto *edit = qobject_cast<QLineEdit *>(shown))
            edit->clear();
}

void CommonQueryTab::enableButtons(bool run, bool byClass, bool settings)
{
    run_->setEnabled(run);
    byClass_->setEnabled(byClass);
    settings_->setEnabled(settings);
}

bool CommonQueryTab::canRun() const
{
    // The button itself holds the state. `isEnabled` is also false while the tab or a parent of it
    // is disabled.
    return run_->isEnabled();
}

void CommonQueryTab::layOut()
{
    int left = width();
    for (QToolButton *button : {run_, byClass_, reset_, settings_, help_}) {
        // With a tab 600 wide and buttons of 90, left is 600 - 90 - 3 = 507 and the conditions get
        // 502. In a very narrow tab their width stops at 0 instead of going negative.
        left = width() - button->width() - 3;
        button->move(left, button->y());
    }
    ScrollBox1->setGeometry(0, 0, qMax(left - 5, 0), height());
}

} // namespace kalvo::client
