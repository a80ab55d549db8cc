#pragma once
// The server could not be reached: nobody answered at its address, or the
// connection was refused (also for a certificate that the client does not
// trust, but for a changed one: that refusal stays a remote::RemoteError with
// its CertificateChange). Raised only while connecting; the detail is for the log.

#include <QString>
#include <stdexcept>

namespace kalvo::client {

class ServerUnreachable : public std::runtime_error
{
public:
    explicit ServerUnreachable(const QString &detail) : std::runtime_error(detail.toStdString()), detail_(detail) {}
    const QString &detail() const { return detail_; }

private:
    QString detail_;
};

} // namespace kalvo::client
