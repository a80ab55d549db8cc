/*
 * Holds the process-wide pointer to the prompter in use and sends the convenience calls through
 * it. The pointer does not own its target, so an installed prompter must outlive its use.
 */
#include "platform/ui/prompter.h"

#include "platform/ui/console_prompter.h"

#include <atomic>

namespace kalvo::ui {
namespace {

ConsolePrompter &Console()
{
    static ConsolePrompter console;
    return console;
}

std::atomic<Prompter *> g_current{nullptr};

} // namespace

Prompter &CurrentPrompter()
{
    // Loaded once, so the pointer tested is the one used even if another thread installs a
    // prompter meanwhile.
    Prompter *p = g_current.load();
    return p ? *p : Console();
}

Prompter *InstallPrompter(Prompter *prompter)
{
    return g_current.exchange(prompter);
}

void ShowMessage(const QString &text, const QString &caption, Icon icon)
{
    CurrentPrompter().message(text, caption, icon);
}

bool AskYesNo(const QString &text, const QString &caption)
{
    // No is the default, so an unattended question is never taken as agreement.
    return CurrentPrompter().ask(text, caption, Icon::Question, {Button::Yes, Button::No}, Button::No) == Button::Yes;
}

} // namespace kalvo::ui
