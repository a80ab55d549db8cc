/*
 * Keeps the header record and the controls that show it in step. A user's edit is written to the
 * record and then shown in the other controls on the same field; a value set by code goes through
 * show, which writes the record first and refreshes the controls from it. The link between a
 * control and its field is the "field" property that bind sets, so an input needs both bind and
 * add to take part fully.
 */
#include "client/documents/header_fields.h"

#include "client/shell/typed_record.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace kalvo::client {

void HeaderFields::bind(QWidget *input, const QString &field)
{
    input->setProperty("field", field);
    const QString text = header_.text(field);
    // The lambda holds `this`, so this object must stay in place as long as the bound inputs can
    // signal. The input being edited is left out of the refresh, which would otherwise reset its
    // text and cursor during typing.
    const auto changed = [this, input, field](const QString &value) {
        header_.setText(field, value);
        showField(field, input);
    };
    if (auto *edit = qobject_cast<QLineEdit *>(input)) {
        // Here and in the branches below the text is set before connecting, so the first filling
        // does not write back to the record.
        edit->setText(text);
        // textEdited fires for the user's edits only, so the setText in showField does not come
        // back here.
        QObject::connect(edit, &QLineEdit::textEdited, edit, changed);
    } else if (auto *combo = qobject_cast<QComboBox *>(input)) {
        combo->setCurrentText(text);
        // This signal also fires when code changes the text; the exchange ends once the text no
        // longer differs.
        QObject::connect(combo, &QComboBox::currentTextChanged, combo, changed);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(input)) {
        memo->setPlainText(text);
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, changed] { changed(memo->toPlainText()); });
    }
}

QWidget *HeaderFields::input(int ord) const
{
    for (const Control &control : controls_)
        if (control.row.ord == ord)
            return control.input;
    return nullptr;
}

QWidget *HeaderFields::inputOf(QStringView efname) const
{
    for (const Control &control : controls_)
        if (control.row.efname.compare(efname, Qt::CaseInsensitive) == 0)
            return control.input;
    return nullptr;
}

bool HeaderFields::isChooseButton(const QWidget *widget) const
{
    return widget && std::any_of(controls_.cbegin(), controls_.cend(),
                                 [widget](const Control &control) { return control.button == widget; });
}

void HeaderFields::focus(int ord) const
{
    // A row can be laid out twice, above and below the grids, so a disabled first input does not
    // end the search.
    for (const Control &control : controls_)
        if (control.row.ord == ord && control.input->isEnabled()) {
            control.input->setFocus();
            return;
        }
}

void HeaderFields::show(QWidget *input, const QString &text)
{
    // An input without the property leaves the record alone, and only a line edit then takes the
    // text. A null input falls through both branches.
    const QString field = input ? input->property("field").toString() : QString();
    if (!field.isEmpty()) {
        header_.setText(field, text);
        showField(field);
    } else if (auto *edit = qobject_cast<QLineEdit *>(input)) {
        edit->setText(text);
    }
}

void HeaderFields::showField(const QString &field, const QWidget *except) const
{
    const QString text = header_.text(field);
    for (const Control &control : controls_) {
        if (control.input == except || control.input->property("field").toString() != field)
            continue;
        // A memo signals a change even when it is given the same text, so equal text is skipped;
        // otherwise two memos on one field would keep setting each other.
        if (auto *edit = qobject_cast<QLineEdit *>(control.input))
            edit->setText(text);
        else if (auto *combo = qobject_cast<QComboBox *>(control.input))
            combo->setCurrentText(text);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(control.input); memo && memo->toPlainText() != text)
            memo->setPlainText(text);
    }
}

} // namespace kalvo::client
