#pragma once

#include "cli/command.h"

namespace kalvo::cli {

// Runs kalvo-cli with `arguments` (without the program name); answers the exit code.
int Dispatch(const QStringList &arguments, Io &io);

} // namespace kalvo::cli
