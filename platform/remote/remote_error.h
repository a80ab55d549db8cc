#pragma once
// The one exception type of the transport and of what a session answers
// through it. Its kind travels with the message, so the client can tell a
// refusal from a lost connection from a failure on the server.

#include <QString>
#include <optional>
#include <stdexcept>

namespace kalvo::remote {

enum class ErrorKind {
    Refused,     // the server (or the client's trust check) refused: nobody listens, not allowed, wrong certificate
    Lost,        // the connection is gone or must end: broken, closed, or the session cannot go on
    ServerError, // the request failed on the server; the connection stays open
    Busy,        // another user is changing the same data: try again later; the connection stays open
};

// The kind's name on the wire ("refused", "lost", "server", "busy").
QString ErrorKindName(ErrorKind kind);
std::optional<ErrorKind> ErrorKindFromName(QStringView name);

class RemoteError : public std::runtime_error
{
public:
    RemoteError(ErrorKind kind, const QString &message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
    {
    }
    ErrorKind kind() const { return kind_; }
    const QString &message() const { return message_; }

private:
    ErrorKind kind_;
    QString message_;
};

} // namespace kalvo::remote
