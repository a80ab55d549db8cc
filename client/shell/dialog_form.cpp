/*
 * Lays out a mode's controls in group boxes from running coordinates. The placing methods work
 * from `bottom_`, the lowest edge so far inside the current group box, and `last_`, the control
 * that beside() continues from. Calls therefore follow the screen order: the rows of one box,
 * nextGroup() for another, and finish() last, because it measures what was placed to size the
 * boxes and the dialog.
 */
#include "client/shell/dialog_form.h"

#include "client/shell/pictures.h"
#include "client/shell/tfdialog.h"
#include "platform/widgets/date_picker_button.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kalvo::client {
namespace {

constexpr int kMargin = 10;
constexpr int kFirstRowTop = 26;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 24;
constexpr int kPickerWidth = 22;
constexpr int kChooserWidth = 30;
constexpr int kChooserHeight = 20;
constexpr int kGroupSpacing = 20;

int ControlHeight(QWidget *control)
{
    return qMax(22, control->sizeHint().height());
}

QPushButton *Button(QWidget *parent, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, parent);
    // Push buttons in a QDialog are auto-default, so Enter in a box would click one; switched off,
    // Enter is left to the dialog's Enter chain.
    button->setAutoDefault(false);
    button->setGeometry(left, top, kButtonWidth, kButtonHeight);
    return button;
}

} // namespace

QLineEdit *PasswordBox(const QString &text)
{
    auto *box = new QLineEdit(text);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

DialogForm::DialogForm(TFdialog &dialog, const QString &prompt)
    : dialog_(dialog), group_(new QGroupBox(prompt, &dialog))
{
    group_->move(kMargin, kMargin);
}

QWidget *DialogForm::row(const QString &label, QWidget *control, const QString &name, int width, int gap)
{
    placeRow(label, control, name, width, gap);
    input(control);
    return control;
}

QWidget *DialogForm::placeRow(const QString &label, QWidget *control, const QString &name, int width, int gap,
                              int labelGap)
{
    const int top = rowTop(gap);
    const int height = ControlHeight(control);
    int left = kMargin;
    // A caption 60 wide with a label gap of 3 puts the control at 10 + 60 + 3 = 73; without a
    // label it stands at 10.
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label, group_);
        caption->adjustSize();
        caption->setGeometry(kMargin, top, caption->width(), height);
        caption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        caption->setBuddy(control);
        left += caption->width() + labelGap;
    }
    control->setParent(group_);
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    bottom_ = top + height;
    last_ = control;
    return control;
}

QWidget *DialogForm::beside(const QString &label, QWidget *control, const QString &name, int width)
{
    // Needs a control already placed in this group box: `last_` is null at the start of each one.
    const int top = last_->y();
    const int height = ControlHeight(control);
    // QRect::right() is left + width - 1, hence the + 1. A control at 73 and 150 wide has right()
    // 222, so the next item starts at 233.
    int left = last_->geometry().right() + 1 + 10;
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label, group_);
        caption->adjustSize();
        caption->setGeometry(left, top, caption->width(), height);
        left += caption->width() + 10;
    }
    control->setParent(group_);
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    // The control before may be the taller one, and the next row must clear both.
    bottom_ = qMax(bottom_, top + height);
    last_ = control;
    return control;
}

QLineEdit *DialogForm::dateRow(const QString &label, const QString &name, const QString &pickerName, int width)
{
    const int top = rowTop(10);
    auto *caption = new QLabel(label, group_);
    caption->adjustSize();
    // The caption's width decides where the box starts, and the box's height then becomes the
    // caption's, so the caption is measured first and placed last.
    QLineEdit *box = dateBox(name, pickerName, kMargin + caption->width() + 3, top, width);
    caption->setGeometry(kMargin, top, caption->width(), box->height());
    caption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    input(box);
    return box;
}

QLineEdit *DialogForm::dateBox(const QString &name, const QString &pickerName, int left, int top, int width)
{
    auto *box = new QLineEdit(group_);
    box->setObjectName(name);
    box->setGeometry(left, top, width, ControlHeight(box));
    picker(box, pickerName);
    return box;
}

void DialogForm::picker(QLineEdit *box, const QString &name)
{
    auto *picker = new widgets::DatePickerButton(group_);
    picker->setObjectName(name);
    picker->setGeometry(box->geometry().right() + 1, box->y(), kPickerWidth, box->height());
    picker->pairWith(box);
    bottom_ = qMax(bottom_, box->geometry().bottom() + 1);
    // The picker, not the box, is now the previous control, so beside() continues to the right of
    // the picker.
    last_ = picker;
}

QToolButton *DialogForm::chooserButton(QWidget *box, int number)
{
    auto *button = new QToolButton(group_);
    button->setAutoRaise(true);
    button->setIcon(QIcon(Picture(Motif::Magnifier, 32, QColor(0x30, 0x60, 0xa0))));
    button->setIconSize(QSize(16, 16));
    button->setGeometry(box->geometry().right() + 1, box->y(), kChooserWidth, kChooserHeight);
    button->setProperty("Tag", number);
    // Decided once, while the form is built; a chooser the dialog may not open leaves its button
    // visible but grey.
    button->setEnabled(dialog_.CanOpenChooser(number));
    TFdialog *dialog = &dialog_;
    QObject::connect(button, &QToolButton::clicked, dialog, [dialog, number] { dialog->OpenChooser(number); });
    bottom_ = qMax(bottom_, button->geometry().bottom() + 1);
    last_ = button;
    return button;
}

QWidget *DialogForm::place(QWidget *control, int left, int width, int height, int gap)
{
    control->setParent(group_);
    // Uses `bottom_` directly and not rowTop(), so the first control of a group box stands at
    // `gap`, not at 26.
    control->setGeometry(left, bottom_ + gap, width, height);
    bottom_ += gap + height;
    last_ = control;
    return control;
}

QLabel *DialogForm::label(const QString &text, int left, int top)
{
    auto *caption = new QLabel(text, group_);
    caption->adjustSize();
    caption->move(left, top);
    // `last_` stays as it was: beside() still follows the control placed before this label.
    bottom_ = qMax(bottom_, top + caption->height());
    return caption;
}

void DialogForm::bevel(int left, int gap)
{
    auto *line = new QFrame(group_);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The line reaches as far as the controls placed so far, and at least 200. It is 7 high: with
    // `bottom_` 100 and a gap of 15 it covers 115 to 122, and `bottom_` becomes 122.
    place(line, left, qMax(contentRight() - left, 200), 7, gap);
}

void DialogForm::nextGroup(const QString &prompt)
{
    // The width must be final here, as the next box is positioned from this one's right edge. The
    // height waits for finish(), when the content of all the boxes is known.
    group_->resize(groupWidth(), group_->height());
    earlierGroups_.append(group_);
    earlierBottom_ = qMax(earlierBottom_, bottom_);
    auto *next = new QGroupBox(prompt, &dialog_);
    next->move(group_->geometry().right() + 1 + kGroupSpacing, kMargin);
    group_ = next;
    // Zero makes rowTop() start the new box at its first row; the old depth lives on in
    // `earlierBottom_`.
    bottom_ = 0;
    last_ = nullptr;
}

void DialogForm::input(QWidget *control, bool confirms)
{
    // Focus policy and enabled state are read at this moment, so a control enabled later does not
    // join by itself.
    if (control->focusPolicy() != Qt::NoFocus && control->isEnabled())
        dialog_.addInput(control, confirms);
}

int DialogForm::contentRight() const
{
    int right = 0;
    for (const QWidget *child : group_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto *frame = qobject_cast<const QFrame *>(child);
        // Horizontal lines don't count: they are sized from this value and would otherwise widen
        // the box themselves.
        if (!frame || frame->frameShape() != QFrame::HLine)
            right = qMax(right, child->geometry().right() + 1);
    }
    return qMax(right, group_->fontMetrics().horizontalAdvance(group_->title()) + 2 * kMargin);
}

int DialogForm::groupWidth() const
{
    // The lower limit, 2 * 65 + 3 + 20 = 153, leaves room for both buttons under a narrow group
    // box. A width set by setGroupWidth() is taken without this limit.
    return groupWidth_ > 0 ? groupWidth_ : qMax(contentRight() + kMargin, 2 * kButtonWidth + 3 + 2 * kMargin);
}

int DialogForm::rowTop(int gap) const
{
    // Zero means nothing is placed yet; the first row then ignores `gap` and starts below the
    // box's title.
    return bottom_ == 0 ? kFirstRowTop : bottom_ + gap;
}

void DialogForm::finish(const QString &ok, const QString &cancel, int padding)
{
    // The deepest box decides for all: bottoms of 120 and 90 with padding 10 make both boxes 130
    // high.
    const int height = qMax(earlierBottom_, bottom_) + padding;
    group_->resize(groupWidth(), height);
    for (QGroupBox *earlier : std::as_const(earlierGroups_))
        earlier->resize(earlier->width(), height);
    const int top = group_->geometry().bottom() + 1 + 5;
    const int okLeft = cancel.isEmpty() ? group_->geometry().right() + 1 - kButtonWidth : kMargin;
    QPushButton *okButton = Button(&dialog_, ok, okLeft, top);
    TFdialog *dialog = &dialog_; // the form is gone once the mode is built
    QObject::connect(okButton, &QPushButton::clicked, dialog, [dialog] { dialog->OkClick(); });
    if (!cancel.isEmpty()) {
        QPushButton *cancelButton = Button(&dialog_, cancel, kMargin + kButtonWidth + 3, top);
        QObject::connect(cancelButton, &QPushButton::clicked, &dialog_, &QDialog::reject);
    }
    dialog_.setFixedSize(group_->geometry().right() + 1 + kMargin, top + kButtonHeight + kMargin);
}

} // namespace kalvo::client
