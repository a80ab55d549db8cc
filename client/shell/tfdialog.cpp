/*
 * Runs one modal dialog whose content comes from a mode object: showing it builds the mode's
 * controls, OK hands the dialog to the mode, and closing it gives the mode one last call.
 * RunDialog sets the mode and its defaults before exec, because the controls are built on the way
 * to becoming visible, and reads Answers once exec has returned. addInput fills the chain of boxes
 * that the event filter walks on Enter.
 */
#include "client/shell/tfdialog.h"

#include "client/shell/dialog_choosers.h"
#include "client/shell/failure_handler.h"
#include "platform/help/context_help.h"
#include "platform/widgets/date_typing.h"
#include "platform/widgets/enter_key.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kalvo::client {

TFdialog::TFdialog(DialogContext context, QWidget *parent) : QDialog(parent), context_(std::move(context))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont dialogFont = font();
    dialogFont.setPixelSize(12);
    setFont(dialogFont);
    resize(250, 120);
}

TFdialog::~TFdialog() = default;

void TFdialog::BuildDialog()
{
    if (built_)
        return;
    // Set before the mode builds, so that a build that breaks off is not repeated over the
    // controls it has already added.
    built_ = true;
    setWindowTitle(DialogMode); // the mode's name says what it asks, unless the mode gives its own caption
    help::SetHelpContext(this, DialogMode);
    mode_ = MakeDialogMode(DialogMode);
    if (mode_)
        mode_->build(*this);
}

void TFdialog::OkClick()
{
    // Enter may confirm while a typed date is still in its box.
    if (mode_ && widgets::DateTyping::settleAll(*this))
        Guarded([this] { mode_->ok(*this); });
}

QWidget *TFdialog::control(const QString &name) const
{
    for (QWidget *child : findChildren<QWidget *>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

void TFdialog::addInput(QWidget *input, bool confirms)
{
    inputs_.append(input);
    if (confirms)
        confirming_.append(input);
    input->installEventFilter(this);
}

bool TFdialog::CanOpenChooser(int number) const
{
    const Chooser *chooser = FindChooser(number);
    return chooser && hasWindow(chooser->window);
}

void TFdialog::OpenChooser(int number)
{
    if (!CanOpenChooser(number))
        return;
    Guarded([this, number] {
        QList<QLineEdit *> boxes;
        for (QLineEdit *box : findChildren<QLineEdit *>())
            if (box->property("Tag").toInt() == number)
                boxes.append(box);
        if (boxes.isEmpty())
            return;
        // The first filled box with this Tag supplies the filter, but the focus and the chosen
        // text go to the first box even when that one was empty.
        QString typed;
        for (const QLineEdit *box : std::as_const(boxes))
            if (!box->text().isEmpty()) {
                typed = box->text();
                break;
            }
        // CanOpenChooser has already found this number, so the pointer is not null here.
        const Chooser &chooser = *FindChooser(number);
        boxes.first()->setFocus();
        if (const auto chosen = ChosenText(chooser, openWindow(ChooserWindowCall(chooser, typed))))
            boxes.first()->setText(*chosen);
    });
}

void TFdialog::done(int result)
{
    if (!closed_ && mode_) {
        // Set before the mode's close runs, so that a second done, even one from inside that
        // close, does not run it again.
        closed_ = true;
        Guarded([this] { mode_->close(*this); });
    }
    QDialog::done(result);
}

// Built before the dialog shows, so that its controls show with it.
void TFdialog::setVisible(bool visible)
{
    if (visible)
        Guarded([this] { BuildDialog(); });
    QDialog::setVisible(visible);
}

bool TFdialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (!widgets::IsEnterKey(key) || qobject_cast<QPlainTextEdit *>(watched))
        return QDialog::eventFilter(watched, event);
    auto *input = qobject_cast<QWidget *>(watched);
    const qsizetype at = inputs_.indexOf(input);
    // With three inputs, Enter at index 2 (3 - 1) runs OK, while at index 0 it moves the focus to
    // index 1 unless that box confirms.
    if (at == inputs_.size() - 1 || confirming_.contains(input))
        OkClick();
    else if (at >= 0)
        inputs_[at + 1]->setFocus(Qt::TabFocusReason);
    // The key is used up here; passed on, it would reach QDialog, which clicks its default button
    // on Enter.
    return true;
}

QStringList RunDialog(DialogContext context, const QString &mode, const QStringList &defaults, QWidget *parent)
{
    TFdialog dialog(std::move(context), parent);
    dialog.DialogMode = mode;
    dialog.Defaults = defaults;
    dialog.exec();
    return dialog.Answers;
}

} // namespace kalvo::client
