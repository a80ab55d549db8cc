#pragma once
// Places the controls of a dialog mode by the dialog's layout rules: a group
// box at (10, 10) captioned with the mode's prompt (a second one, of the same
// size, may stand to its right); rows of a label at the left and its control
// 3 to its right; each row below the previous control; the buttons (65 x 22,
// OK at the group's left edge and Cancel 3 to its right, or OK alone at the
// group's right edge) 5 below the group boxes.

#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace kalvo::client {

class TFdialog;

inline const QString kOkCaption = QStringLiteral("确定(&O)");
inline const QString kCancelCaption = QStringLiteral("取消(&C)");

// A box that shows "*" for each character typed.
QLineEdit *PasswordBox(const QString &text = {});

class DialogForm
{
public:
    DialogForm(TFdialog &dialog, const QString &prompt);

    // A row: `label`, then `control` (named `name`) of `width`, `gap` below the
    // previous control. Input controls join the Enter chain.
    QWidget *row(const QString &label, QWidget *control, const QString &name, int width = 150, int gap = 10);
    // A row as `row` places it (the control `labelGap` right of its label, or
    // at the left without a label), outside the Enter chain.
    QWidget *placeRow(const QString &label, QWidget *control, const QString &name, int width, int gap,
                      int labelGap = 3);
    // `control` (named `name`) on the row of the previous control, 10 to its
    // right; a non-empty `label` stands between them.
    QWidget *beside(const QString &label, QWidget *control, const QString &name, int width);
    // A date picker `name` right after `box`, which becomes a date box: it takes
    // typed dates and checks them when left; picking a date writes it as yyyy-mm-dd.
    void picker(QLineEdit *box, const QString &name);
    // The button of chooser `number` right after `box` (see TFdialog::OpenChooser).
    QToolButton *chooserButton(QWidget *box, int number);
    // A row of a date box `name` with its picker `pickerName`.
    QLineEdit *dateRow(const QString &label, const QString &name, const QString &pickerName, int width);
    // A date box `name` with its picker `pickerName` at (left, top); answers
    // the box.
    QLineEdit *dateBox(const QString &name, const QString &pickerName, int left, int top, int width);
    // A control outside the rows (a label, a line, a check box) at `left`, `gap` below the previous one.
    QWidget *place(QWidget *control, int left, int width, int height, int gap);
    QLabel *label(const QString &text, int left, int top);
    // A bottom line across the group box, `gap` below the previous control.
    void bevel(int left, int gap);
    // Gives every group box `width` instead of the width of its rows.
    void setGroupWidth(int width) { groupWidth_ = width; }
    // Starts a second group box 20 right of the current one, captioned `prompt`.
    void nextGroup(const QString &prompt);
    // Adds the input to the Enter chain (see TFdialog::addInput).
    void input(QWidget *control, bool confirms = false);

    // Sizes the group box (`padding` below its last control) and the dialog and
    // makes the buttons; an empty `cancel` makes OK alone, right-aligned.
    void finish(const QString &ok = kOkCaption, const QString &cancel = kCancelCaption, int padding = 10);

private:
    int contentRight() const;
    int groupWidth() const;
    int rowTop(int gap) const;

    TFdialog &dialog_;
    QGroupBox *group_;
    QList<QGroupBox *> earlierGroups_;
    int earlierBottom_ = 0; // lowest control of the earlier group boxes
    int bottom_ = 0;        // bottom of the last control placed
    QWidget *last_ = nullptr;
    int groupWidth_ = 0;
};

} // namespace kalvo::client
