/*
 * Writes messages and questions to standard error, which leaves standard output to the program's
 * own results. A question reads one line from a terminal and matches it against the button words;
 * anything that matches none takes the default button.
 */
#include "platform/ui/console_prompter.h"

#include <QTextStream>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kalvo::ui {
namespace {

QString ButtonWord(Button b)
{
    switch (b) {
    case Button::Ok: return u"ok"_s;
    case Button::Cancel: return u"cancel"_s;
    case Button::Yes: return u"yes"_s;
    case Button::No: return u"no"_s;
    case Button::Retry: return u"retry"_s;
    case Button::Abort: return u"abort"_s;
    case Button::Ignore: return u"ignore"_s;
    }
    return {};
}

} // namespace

void ConsolePrompter::message(const QString &text, const QString &, Icon)
{
    QTextStream err(stderr);
    err << text << Qt::endl;
}

Button ConsolePrompter::ask(const QString &text, const QString &, Icon, const QList<Button> &buttons,
                            Button defaultButton)
{
    QTextStream err(stderr);
    QStringList words;
    for (Button b : buttons)
        words << ButtonWord(b);
    err << text << " [" << words.join(u'/') << "] " << Qt::flush;
    // Without a terminal nobody can answer, so reading could block or take piped data; the default
    // is printed to show what was chosen.
    if (!isatty(STDIN_FILENO)) {
        err << ButtonWord(defaultButton) << Qt::endl;
        return defaultButton;
    }
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed().toLower();
    // A prefix is enough, and the first match in the order of the buttons wins: "y" picks yes. The
    // empty test matters because every word starts with an empty text; a bare Enter or end of
    // input thus gives the default.
    for (Button b : buttons)
        if (!answer.isEmpty() && ButtonWord(b).startsWith(answer))
            return b;
    return defaultButton;
}

QString ConsolePrompter::openFileName(const QString &, const QString &, const QString &)
{
    // An empty name tells the caller that the choice was cancelled.
    return {};
}
QString ConsolePrompter::saveFileName(const QString &, const QString &, const QString &)
{
    return {};
}
QString ConsolePrompter::folderName(const QString &, const QString &)
{
    return {};
}

} // namespace kalvo::ui
