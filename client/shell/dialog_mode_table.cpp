/*
 * Runs dialog modes that are described by a ModeTable. AddTableMode registers a factory for
 * TableMode, whose build() makes the table from the dialog's Defaults and places its boxes through
 * DialogForm. When OK is clicked, ok() finds the controls again by their names, fills, checks and
 * reads them. It works on the table that build() stored, so build() must have run first, and a
 * box's name is the only link between its table entry and its control.
 */
#include "client/shell/dialog_mode_table.h"

#include "client/shell/dialog_form.h"
#include "client/core/number_check.h"
#include "client/core/sql_text.h"
#include "client/shell/tfdialog.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kNotANumber = u"请输入数字。"_s;
const QString kNotADate = u"日期的格式应为'xxxx-xx-xx',例如：'2001-01-01'。"_s;

bool IsDate(const QString &text)
{
    static const QRegularExpression form(uR"(^\d{4}-\d{2}-\d{2}$)"_s);
    // The pattern fixes the shape and the parse rejects days that don't exist: 2001-1-1 fails the
    // first, 2001-02-30 the second.
    return form.match(text).hasMatch() && QDate::fromString(text, u"yyyy-MM-dd"_s).isValid();
}

QWidget *MakeControl(const DialogBox &box)
{
    switch (box.kind) {
    case BoxKind::Edit:
    case BoxKind::Date: return new QLineEdit(box.text);
    case BoxKind::List: {
        auto *list = new QComboBox;
        list->addItems(box.items);
        // A text that is not among the items gives -1, which selects nothing; BoxText then reads
        // the list as empty.
        list->setCurrentIndex(list->findText(box.text));
        return list;
    }
    case BoxKind::Check: {
        auto *check = new QCheckBox(box.text);
        check->setChecked(box.on);
        return check;
    }
    // Qt makes radio buttons with the same parent exclude each other, so the group box they are
    // placed in bounds the choice.
    case BoxKind::Radio: {
        auto *radio = new QRadioButton(box.text);
        radio->setChecked(box.on);
        return radio;
    }
    case BoxKind::Note: return new QLabel(box.text);
    }
    return nullptr;
}

void PlaceBox(DialogForm &form, const DialogRow &row, const DialogBox &box, bool first)
{
    QWidget *control = MakeControl(box);
    const int width = box.kind == BoxKind::Note ? qMax(box.width, control->sizeHint().width()) : box.width;
    if (first)
        form.placeRow(row.label, control, box.name, width, row.bevel ? 7 : row.gap, row.labelGap);
    else
        form.beside(box.before, control, box.name, width);
    if (box.kind == BoxKind::Date)
        form.picker(static_cast<QLineEdit *>(control), box.picker);
    if (box.chooser > 0) {
        control->setProperty("Tag", box.chooser);
        form.chooserButton(control, box.chooser);
    }
    const bool input = box.kind == BoxKind::Edit || box.kind == BoxKind::Date || box.kind == BoxKind::List;
    // Check boxes, radio buttons and notes stay out of the Enter chain, which is why the first box
    // goes through placeRow() and not row(), which would add it.
    if (input && box.enter != BoxEnter::Ignored)
        form.input(control, box.enter == BoxEnter::Confirms);
}

void PlaceRow(DialogForm &form, const DialogRow &row)
{
    if (row.bevel)
        form.bevel(10, row.gap);
    for (qsizetype i = 0; i < row.boxes.size(); ++i)
        PlaceBox(form, row, row.boxes[i], i == 0);
}

bool IsOn(const TFdialog &dialog, const QString &name)
{
    if (const auto *check = dialog.control<QCheckBox>(name))
        return check->isChecked();
    const auto *radio = dialog.control<QRadioButton>(name);
    return radio && radio->isChecked();
}

std::optional<Refusal> RefuseEmpty(const TFdialog &dialog, const DialogBox &box)
{
    // BoxText reads only edit boxes and lists, so `required` belongs on those kinds; on a check
    // box it would refuse every time. Spaces count as text and pass.
    if (box.required.isEmpty() || !BoxText(dialog, box.name).isEmpty())
        return std::nullopt;
    return Refusal{box.required, box.name};
}

std::optional<Refusal> RefuseForm(const TFdialog &dialog, const DialogBox &box)
{
    const QString text = BoxText(dialog, box.name);
    bool passes = true;
    switch (box.check) {
    case BoxCheck::None: return std::nullopt;
    case BoxCheck::Number: passes = IsDecimalNumber(text); break;
    case BoxCheck::NumberIfGiven: passes = text.isEmpty() || IsDecimalNumber(text); break;
    case BoxCheck::WholeNumber: passes = WholeNumber(text).has_value(); break;
    // Returns by itself because its message differs from the number message shared by the other
    // checks.
    case BoxCheck::Date:
        if (!text.isEmpty() && !IsDate(text))
            return Refusal{kNotADate, box.name};
        return std::nullopt;
    }
    return passes ? std::nullopt : std::optional<Refusal>(Refusal{kNotANumber, box.name});
}

QString Condition(const QString &column, Answer kind, const QString &text)
{
    switch (kind) {
    case Answer::Contains: return column + u" like "_s + SqlText(u'%' + text + u'%');
    case Answer::Equals: return column + u" = "_s + SqlText(text);
    case Answer::AtLeastText: return column + u">="_s + SqlText(text);
    case Answer::AtMostText: return column + u"<="_s + SqlText(text);
    // DecimalNumber must succeed here; BoxAnswer sees to that by leaving out text that is no
    // number before it calls.
    case Answer::AtLeastNumber: return column + u">="_s + FormatWireNumber(*DecimalNumber(text));
    case Answer::AtMostNumber: return column + u"<="_s + FormatWireNumber(*DecimalNumber(text));
    default: return {};
    }
}

std::optional<QString> BoxAnswer(const TFdialog &dialog, const DialogBox &box)
{
    const QString text = BoxText(dialog, box.name);
    switch (box.answer) {
    case Answer::None: return std::nullopt;
    case Answer::Text: return text;
    // Text that is no whole number answers "0" unless the box also has the WholeNumber check,
    // which refuses it earlier.
    case Answer::WholeNumber: return QString::number(WholeNumber(text).value_or(0));
    case Answer::Ticked:
    // Comparing the state with the wanted one serves both kinds: a ticked box answers "true" for
    // Ticked, and for Unticked true == false gives "false".
    case Answer::Unticked: return IsOn(dialog, box.name) == (box.answer == Answer::Ticked) ? u"true"_s : u"false"_s;
    case Answer::Choice:
        // An unselected button adds nothing, not an empty entry, so a group of three radio buttons
        // yields one answer.
        if (!IsOn(dialog, box.name))
            return std::nullopt;
        return box.word.isEmpty() ? box.text : box.word;
    case Answer::AtLeastNumber:
    case Answer::AtMostNumber:
        if (!DecimalNumber(text))
            return std::nullopt;
        [[fallthrough]];
    default:
        // An empty box leaves its condition out altogether, so the number of answers varies and a
        // caller can't find a condition by its position.
        if (text.isEmpty())
            return std::nullopt;
        return Condition(box.word, box.answer, text);
    }
}

class TableMode : public DialogModeDef
{
public:
    explicit TableMode(ModeTableMaker make) : make_(std::move(make)) {}

    void build(TFdialog &dialog) override
    {
        table_ = make_(dialog.Defaults);
        if (!table_.caption.isEmpty())
            dialog.setWindowTitle(table_.caption);
        // value(0) gives an empty prompt for a table without groups, where indexing would be out
        // of range.
        DialogForm form(dialog, table_.groups.value(0).prompt);
        form.setGroupWidth(table_.groupWidth);
        for (qsizetype g = 0; g < table_.groups.size(); ++g) {
            // The form's constructor has already made the first group box.
            if (g > 0)
                form.nextGroup(table_.groups[g].prompt);
            for (const DialogRow &row : table_.groups[g].rows)
                PlaceRow(form, row);
        }
        form.finish(kOkCaption, kCancelCaption, table_.padding);
    }

    void ok(TFdialog &dialog) override
    {
        // Comes before the checks, so a box filled here passes its `required`. The text stays in
        // the box even if a later check refuses.
        fillEmptyBoxes(dialog);
        if (const std::optional<Refusal> refusal = refuse(dialog)) {
            ui::ShowMessage(refusal->message);
            if (QWidget *box = dialog.control(refusal->box))
                box->setFocus();
            return;
        }
        // The table's own function replaces the boxes' answers completely; `answerOrder` then has
        // no effect.
        dialog.Answers = table_.answers ? table_.answers(dialog) : answers(dialog);
        if (table_.confirms)
            dialog.Confirmed = true;
        dialog.accept();
    }

private:
    // The pointers lead into `table_`, so they hold only until build() replaces it.
    QList<const DialogBox *> boxes() const
    {
        QList<const DialogBox *> all;
        for (const DialogGroup &group : table_.groups)
            for (const DialogRow &row : group.rows)
                for (const DialogBox &box : row.boxes)
                    all.append(&box);
        return all;
    }

    void fillEmptyBoxes(TFdialog &dialog) const
    {
        if (table_.fillEmpty.isEmpty())
            return;
        for (const DialogBox *box : boxes())
            if (auto *edit = dialog.control<QLineEdit>(box->name); edit && edit->text().isEmpty())
                edit->setText(table_.fillEmpty);
    }

    std::optional<Refusal> refuse(const TFdialog &dialog) const
    {
        // The checks form the outer loop: an empty required box at the bottom is reported before a
        // malformed number at the top.
        for (const auto &check : {RefuseEmpty, RefuseForm})
            for (const DialogBox *box : boxes())
                if (std::optional<Refusal> refusal = check(dialog, *box))
                    return refusal;
        return table_.check ? table_.check(dialog) : std::nullopt;
    }

    QStringList answers(const TFdialog &dialog) const
    {
        QList<const DialogBox *> answering = boxes();
        // The order also selects: a box it doesn't name gives no answer, and a name without a box
        // is skipped.
        if (!table_.answerOrder.isEmpty()) {
            answering.clear();
            for (const QString &name : table_.answerOrder)
                for (const DialogBox *box : boxes())
                    if (box->name == name)
                        answering.append(box);
        }
        QStringList answers;
        for (const DialogBox *box : std::as_const(answering))
            if (std::optional<QString> answer = BoxAnswer(dialog, *box))
                answers.append(*answer);
        return answers;
    }

    ModeTableMaker make_;
    ModeTable table_;
};

} // namespace

void AddTableMode(QHash<QString, DialogModeFactory> &modes, const QString &mode, ModeTableMaker make)
{
    // Each call of the factory makes its own TableMode, so no table is shared between dialogs.
    // Adding a mode name again replaces the earlier entry.
    modes.insert(mode, [make = std::move(make)] { return std::make_unique<TableMode>(make); });
}

DialogGroup RadioGroup(const QString &prompt, const QList<RadioChoice> &choices, int selected, int gap, int width)
{
    DialogGroup group{prompt, {}};
    // A `selected` outside the list, such as -1, leaves every button off, and the group then gives
    // no answer until one is picked.
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const RadioChoice &choice = choices[i];
        group.rows.append({.boxes = {{.name = choice.name,
                                      .kind = BoxKind::Radio,
                                      .text = choice.caption,
                                      .width = width,
                                      .on = i == selected,
                                      .answer = Answer::Choice,
                                      .word = choice.word}},
                           .gap = gap});
    }
    return group;
}

DialogRow NumberRow(const QString &label, const QString &name, const QString &text, const QString &required, int width,
                    int gap)
{
    // The Number check also runs on an empty text, unlike NumberIfGiven; a `required` message,
    // when given, is shown first.
    return {
        label, {{.name = name, .text = text, .width = width, .required = required, .check = BoxCheck::Number}}, gap};
}

QString BoxText(const TFdialog &dialog, const QString &name)
{
    if (const auto *edit = dialog.control<QLineEdit>(name))
        return edit->text();
    if (const auto *list = dialog.control<QComboBox>(name))
        return list->currentText();
    // Other kinds of control and unknown names read the same as an empty box.
    return {};
}

} // namespace kalvo::client
