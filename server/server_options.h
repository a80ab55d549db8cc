#pragma once
// The server's command line.

#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::server {

struct ServerOptions {
    QString dataFolder;              // --data-dir; empty: the default
    bool headless = false;           // --headless (also when no display exists)
    bool help = false;               // --help
    std::optional<quint16> port;     // --port
    QString setPasswordFor;          // --set-password NAME (the password from standard input)
    bool firstPassword = false;      // --first-password (the password from standard input)
    QString set;                     // --set CODE|NAME, with --set-password or --set-sms-account
    QStringList createSet;           // --create-set CODE NAME (the 超级用户 password from standard input)
    QString enableSet;               // --enable-set NAME
    QString deleteSet;               // --delete-set NAME
    QString adoptSet;                // --adopt-set CODE|NAME
    QString database;                // --database sqlite|postgresql
    QString databaseHost;            // --db-host H
    std::optional<int> databasePort; // --db-port P
    QString databaseUser;            // --db-user U (the password from standard input)
    QStringList smsSetting;          // --sms-setting KEY VALUE
    QString setSmsAccount;           // --set-sms-account USER (the password from standard input)
    QString smsFake;                 // --sms-fake FILE: the fake gateway, logging to FILE (tests)
    QString statementLimit;          // --statement-limit SECONDS
    QString moveSet;                 // --move-set CODE|NAME, with --to
    QString moveTo;                  // --to sqlite|postgresql
    QString command;                 // the administration command's option; empty: the server serves
};

// Parses the arguments (without the program name); on an error answers
// nullopt and sets `error` to the reason, one line for the administrator.
std::optional<ServerOptions> ParseServerOptions(const QStringList &arguments, QString *error);
QString ServerUsage();

} // namespace kalvo::server
