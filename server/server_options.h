#pragma once
// The server's command line.

#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::server {

struct ServerOptions {
    QString dataFolder;           // --data-dir; empty: the default
    bool headless = false;        // --headless (also when no display exists)
    std::optional<quint16> port;  // --port
    QString setPasswordFor;       // --set-password NAME (the password from standard input)
    QString setCode;              // --set CODE, with --set-password
    QStringList createSet;        // --create-set CODE NAME
    QString enableSet;            // --enable-set NAME
    QString deleteSet;            // --delete-set NAME
};

// Parses the arguments (without the program name); on an error answers
// nullopt and sets `error`.
std::optional<ServerOptions> ParseServerOptions(const QStringList &arguments, QString *error);
QString ServerUsage();

} // namespace kalvo::server
