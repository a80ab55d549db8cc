#pragma once
// The header controls of the entry window, in build order, bound to the
// document's header record: a typed control edits its field, and every other
// control on the same field shows the change. A field's controls are tied
// by the `ord` of its layout row.

#include "client/shell/layout_row.h"

#include <QList>

class QToolButton;
class QWidget;

namespace kalvo::client {

class TypedRecord;

class HeaderFields
{
public:
    // A header field's controls.
    struct Control {
        LayoutRow row;
        QWidget *input = nullptr;
        QToolButton *button = nullptr; // the choose button "…"
        QToolButton *picker = nullptr; // a date's picker
        bool below = false;            // below the grids
    };

    explicit HeaderFields(TypedRecord &header) : header_(header) {}

    void clear() { controls_.clear(); }
    void add(const Control &control) { controls_.append(control); }
    const QList<Control> &controls() const { return controls_; }
    bool isEmpty() const { return controls_.isEmpty(); }

    // Makes `input` (an edit, combo box or memo) edit `field` of the header.
    void bind(QWidget *input, const QString &field);
    // The first input built for the row of `ord`; null when none was.
    QWidget *input(int ord) const;
    // The first input of the field `efname`, letter case ignored.
    QWidget *inputOf(QStringView efname) const;
    bool isChooseButton(const QWidget *widget) const;
    // Focuses the first enabled input of the row of `ord`.
    void focus(int ord) const;
    // Shows `text` in `input`; a bound input writes it into the header record too.
    void show(QWidget *input, const QString &text);
    // Shows the header's `field` in its bound inputs but `except`.
    void showField(const QString &field, const QWidget *except = nullptr) const;

private:
    TypedRecord &header_;
    QList<Control> controls_;
};

} // namespace kalvo::client
