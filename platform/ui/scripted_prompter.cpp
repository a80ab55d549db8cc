/*
 * Records what would be shown and plays back queued answers in the order they were queued. The
 * three file choices share one queue, so a test must queue names in the order the dialogs open.
 */
#include "platform/ui/scripted_prompter.h"

namespace kalvo::ui {

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Shown &s : shown_)
        out << s.text;
    return out;
}

void ScriptedPrompter::message(const QString &text, const QString &caption, Icon)
{
    shown_.append({text, caption, false});
}

Button ScriptedPrompter::ask(const QString &text, const QString &caption, Icon, const QList<Button> &,
                             Button defaultButton)
{
    shown_.append({text, caption, true});
    // The queued answer is not checked against the offered buttons.
    return answers_.isEmpty() ? defaultButton : answers_.dequeue();
}

QString ScriptedPrompter::nextFileName()
{
    // An exhausted queue acts as a cancelled dialog.
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

QString ScriptedPrompter::openFileName(const QString &, const QString &, const QString &)
{
    return nextFileName();
}
QString ScriptedPrompter::saveFileName(const QString &, const QString &, const QString &)
{
    return nextFileName();
}
QString ScriptedPrompter::folderName(const QString &, const QString &)
{
    return nextFileName();
}

} // namespace kalvo::ui
