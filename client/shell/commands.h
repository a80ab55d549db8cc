#pragma once
// The commands of the main window: what each menu item, tool button and
// navigator button does, with the right it checks. A command opens a window
// by its class name (window_registry.h); items and buttons that only click
// another item are listed apart. The other items' commands are registered by
// the folder of their windows (documents_windows.cpp, masterdata_windows.cpp,
// exchange_windows.cpp, print_windows.cpp, backup_commands.cpp).

#include "client/shell/window_registry.h"

namespace kalvo::client {

// The commands of the shell, by item or button name.
const QHash<QString, Command> &ShellCommands();
// Items and buttons that click another item, by name: the item they click.
const QHash<QString, QString> &ItemClicks();

} // namespace kalvo::client
