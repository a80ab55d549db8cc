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

// A server whose certificate is not the one recorded for it in the
// known-servers file (trust_store.h): what a client needs to tell its user.
struct CertificateChange {
    QString server;           // "host:port", as the file records it
    QString fingerprint;      // of the certificate the server shows now (SHA-256, lower-case hex)
    QString knownServersFile; // where the old one is recorded
    QString recorded;         // the old one's fingerprint
};

class RemoteError : public std::runtime_error
{
public:
    RemoteError(ErrorKind kind, const QString &message, std::optional<CertificateChange> change = std::nullopt)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message), change_(std::move(change))
    {}
    ErrorKind kind() const { return kind_; }
    const QString &message() const { return message_; }
    // Set on the refusal of a server whose certificate changed.
    const std::optional<CertificateChange> &certificateChange() const { return change_; }

private:
    ErrorKind kind_;
    QString message_;
    std::optional<CertificateChange> change_;
};

// The answer to a message over its bound of `bound` bytes, `size` bytes or more.
QString TooLargeText(qsizetype size, qsizetype bound);

// Refuses the call with `message`: the caller gets it as an error and nothing is done.
[[noreturn]] void Refuse(const QString &message);

} // namespace kalvo::remote
