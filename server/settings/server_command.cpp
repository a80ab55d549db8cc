/*
 * Holds the command name that messages print, set from the program's path.
 */
#include "server/settings/server_command.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

QString &Command()
{
    static QString command = u"server"_s;
    return command;
}

} // namespace

void NameServerCommand(const QString &startedAs)
{
    const QString name = QFileInfo(startedAs).fileName();
    // A path without a file name keeps the default.
    if (!name.isEmpty())
        Command() = name;
}

QString ServerCommand()
{
    return Command();
}

} // namespace kalvo::server
