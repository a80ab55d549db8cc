#pragma once
// Starting an installer of the medium: the launcher's own folder becomes the
// current folder (and stays so), then the installer runs detached from there.

#include <QString>

namespace kalvo::setup {

// Makes `launcherFolder` current and starts `program` (a path relative to
// it) detached. Answers an empty text once it started, else why not, in the
// user's words (the folder cannot be entered, the installer is missing or
// may not be run); nothing more happens then.
QString StartInstaller(const QString &launcherFolder, const QString &program);

} // namespace kalvo::setup
