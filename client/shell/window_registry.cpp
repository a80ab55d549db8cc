/*
 * Stores openers and commands by name and answers whether a command can run with what has been
 * registered. Lookups return null for an unknown name, and canRun reduces a command to its needs,
 * each tested by provides.
 */
#include "client/shell/window_registry.h"

#include "client/shell/dialog_modes.h"

#include <algorithm>

namespace kalvo::client {

void WindowRegistry::addWindow(const QString &window, WindowOpener opener)
{
    // Registering a name again replaces its earlier opener.
    windows_.insert(window, std::move(opener));
}

void WindowRegistry::addCommand(const QString &item, Command command)
{
    commands_.insert(item, std::move(command));
}

const WindowOpener *WindowRegistry::opener(const QString &window) const
{
    const auto it = windows_.constFind(window);
    // The pointer leads into the hash, so a later registration can invalidate it.
    return it == windows_.cend() ? nullptr : &*it;
}

const Command *WindowRegistry::command(const QString &item) const
{
    const auto it = commands_.constFind(item);
    return it == commands_.cend() ? nullptr : &*it;
}

bool WindowRegistry::provides(const QString &need) const
{
    // The prefix is cut off before the test, so "TFdialog:X" asks for mode "X".
    return need.startsWith(kDialogNeed) ? HasDialogMode(need.mid(kDialogNeed.size()))
                                        : hasWindow(need) || hasFeature(need);
}

bool WindowRegistry::canRun(const Command &command) const
{
    // A command without needs can run, as all_of is true for an empty list.
    return std::all_of(command.needs.cbegin(), command.needs.cend(),
                       [this](const QString &need) { return provides(need); });
}

} // namespace kalvo::client
