#pragma once
// The server's command as its messages name it, so that the commands they
// tell the administrator to run are ones he can type: the name the program
// was started by, "kalvo-server" through the Debian package's command on
// PATH, "server" from a build or an installation prefix.

#include <QString>

namespace kalvo::server {

// Takes the command from the program's path as it was started (argv[0]);
// called once by main, before any thread starts.
void NameServerCommand(const QString &startedAs);
// The command: "server" until main names it.
QString ServerCommand();

} // namespace kalvo::server
