#include "setup/installer_start.h"

#include <QDir>
#include <QProcess>
#include <QTextStream>

namespace kalvo::setup {

void StartInstaller(const QString &launcherFolder, const QString &program)
{
    QTextStream err(stderr);
    if (!QDir::setCurrent(launcherFolder)) {
        err << "Pinstall: cannot enter " << launcherFolder << '\n';
        return;
    }
    QProcess installer;
    installer.setProgram(program);
    installer.setWorkingDirectory(QDir::currentPath());
    if (!installer.startDetached())
        err << "Pinstall: cannot start " << program << ": " << installer.errorString() << '\n';
}

} // namespace kalvo::setup
