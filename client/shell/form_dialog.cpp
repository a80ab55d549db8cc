/*
 * Extends QDialog with a single call of FormShow and a question before changes are thrown away.
 * Esc and the close button arrive through different events, and both handlers ask mayLeave before
 * they pass the event on to QDialog.
 */
#include "client/shell/form_dialog.h"

#include "client/shell/failure_handler.h"
#include "platform/ui/prompter.h"

#include <QCloseEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kalvo::client {

void FormDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    // Set before FormShow runs, so that neither showing the window again nor a failure inside
    // FormShow makes it run twice.
    shown_ = true;
    Guarded([this] { FormShow(); });
}

bool FormDialog::mayLeave()
{
    bool unsaved = false;
    // If the query itself throws, its failure is shown and unsaved stays false, so the window can
    // still be left.
    Guarded([this, &unsaved] { unsaved = holdsUnsavedChanges(); });
    return !unsaved || ui::AskYesNo(u"当前数据尚未保存，退出后所做的修改将丢失，是否真的退出？"_s);
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel) && !mayLeave())
        return;
    QDialog::keyPressEvent(event);
}

void FormDialog::closeEvent(QCloseEvent *event)
{
    if (isVisible() && !mayLeave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace kalvo::client
