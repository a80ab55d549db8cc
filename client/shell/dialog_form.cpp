#include "client/shell/dialog_form.h"

#include "client/shell/tfdialog.h"
#include "platform/widgets/date_picker_button.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvo::client {
namespace {

constexpr int kMargin = 10;
constexpr int kFirstRowTop = 26;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 24;
constexpr int kPickerWidth = 22;

int ControlHeight(QWidget *control)
{
    return qMax(22, control->sizeHint().height());
}

QPushButton *Button(QWidget *parent, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, parent);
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
    const int top = bottom_ == 0 ? kFirstRowTop : bottom_ + gap;
    const int height = ControlHeight(control);
    auto *caption = new QLabel(label, group_);
    caption->adjustSize();
    caption->setGeometry(kMargin, top, caption->width(), height);
    caption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    control->setParent(group_);
    control->setObjectName(name);
    control->setGeometry(kMargin + caption->width() + 3, top, width, height);
    caption->setBuddy(control);
    bottom_ = top + height;
    input(control);
    return control;
}

QLineEdit *DialogForm::dateRow(const QString &label, const QString &name, const QString &pickerName, int width)
{
    const int top = bottom_ == 0 ? kFirstRowTop : bottom_ + 10;
    auto *caption = new QLabel(label, group_);
    caption->adjustSize();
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
    box->setReadOnly(true);
    const int height = ControlHeight(box);
    box->setGeometry(left, top, width, height);
    auto *picker = new widgets::DatePickerButton(group_);
    picker->setObjectName(pickerName);
    picker->setGeometry(left + width, top, kPickerWidth, height);
    QObject::connect(picker, &widgets::DatePickerButton::datePicked, box,
                     [box](QDate date) { box->setText(date.toString(QStringLiteral("yyyy-MM-dd"))); });
    QObject::connect(box, &QLineEdit::textChanged, picker, [picker](const QString &text) {
        picker->setDate(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
    });
    bottom_ = qMax(bottom_, top + height);
    return box;
}

QWidget *DialogForm::place(QWidget *control, int left, int width, int height, int gap)
{
    control->setParent(group_);
    control->setGeometry(left, bottom_ + gap, width, height);
    bottom_ += gap + height;
    return control;
}

QLabel *DialogForm::label(const QString &text, int left, int top)
{
    auto *caption = new QLabel(text, group_);
    caption->adjustSize();
    caption->move(left, top);
    bottom_ = qMax(bottom_, top + caption->height());
    return caption;
}

void DialogForm::bevel(int left, int gap)
{
    auto *line = new QFrame(group_);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, left, qMax(contentRight() - left, 200), 7, gap);
}

void DialogForm::input(QWidget *control, bool confirms)
{
    if (control->focusPolicy() != Qt::NoFocus && control->isEnabled())
        dialog_.addInput(control, confirms);
}

int DialogForm::contentRight() const
{
    int right = 0;
    for (const QWidget *child : group_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto *frame = qobject_cast<const QFrame *>(child);
        if (!frame || frame->frameShape() != QFrame::HLine)
            right = qMax(right, child->geometry().right() + 1);
    }
    return qMax(right, group_->fontMetrics().horizontalAdvance(group_->title()) + 2 * kMargin);
}

void DialogForm::finish(const QString &ok, const QString &cancel, int padding)
{
    const int width = qMax(contentRight() + kMargin, 2 * kButtonWidth + 3 + 2 * kMargin);
    group_->resize(width, bottom_ + padding);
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
