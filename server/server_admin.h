#pragma once
// The administrator's commands of the server's command line, and what the
// window shares with them. A fresh installation has no password, so the first
// one is set here; the connection settings are tried before they are stored.

#include <QString>
#include <QTextStream>
#include <optional>

namespace kalvo::server {

class PasswordInput;
class ServerApp;
class ServerSettings;
struct ServerOptions;

// What an administrator is told while the set `setName`'s 超级用户 has no password.
QString NoPasswordYet(const QString &setName);

// Sets the password of `operatorName` in the set `set` (its code or name;
// empty: the enabled set). Answers an empty text, or why it could not.
QString SetOperatorPassword(ServerSettings &settings, const QString &set, const QString &operatorName,
                            const QString &password);

// Registers the SMS account `user` with `password` (stored sealed) in the set
// `set` (as above). Answers an empty text, or why it could not.
QString SetSmsAccount(ServerSettings &settings, const QString &set, const QString &user, const QString &password);

// Runs the administration command that `options` names, reading passwords
// from `passwords` and writing refusals to `err` (at a terminal also a line
// on success): the exit code, or nullopt when the options name none (the
// server is to serve).
std::optional<int> RunAdminCommand(const ServerOptions &options, ServerApp &app, PasswordInput &passwords,
                                   QTextStream &err);

} // namespace kalvo::server
