/*
 * Enters the launcher's folder, checks the installer there and starts it as a process of its own.
 * The first step that fails returns its text, so each step can rely on those before it.
 */
#include "setup/installer_start.h"

#include "platform/process/system_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kalvo::setup {

QString StartInstaller(const QString &launcherFolder, const QString &program)
{
    if (::chdir(QFile::encodeName(launcherFolder).constData()) != 0)
        return u"安装盘的文件夹 %1 不能进入（%2）"_s.arg(launcherFolder, process::SystemErrorText(errno));
    // Must follow chdir: only now does the current folder turn "./INTERBASE/Setup" into a path on
    // the medium.
    const QFileInfo installer(QDir::current().absoluteFilePath(program));
    if (!installer.isFile())
        return u"安装盘上没有 %1"_s.arg(QDir::cleanPath(installer.absoluteFilePath()));
    if (!installer.isExecutable())
        return u"%1 没有执行权限"_s.arg(QDir::cleanPath(installer.absoluteFilePath()));
    QProcess starter;
    starter.setProgram(program);
    starter.setWorkingDirectory(QDir::currentPath());
    if (!starter.startDetached())
        return u"%1 不能执行"_s.arg(QDir::cleanPath(installer.absoluteFilePath()));
    return {};
}

} // namespace kalvo::setup
