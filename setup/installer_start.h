#pragma once
// Starting an installer of the medium: the launcher's own folder becomes the
// current folder (and stays so), then the installer runs detached from there.

#include <QString>

namespace kalvo::setup {

// Makes `launcherFolder` current and starts `program` (a path relative to
// it) detached. Nothing more happens when the folder cannot be entered.
// Failures show nothing: each leaves one line on standard error.
void StartInstaller(const QString &launcherFolder, const QString &program);

} // namespace kalvo::setup
