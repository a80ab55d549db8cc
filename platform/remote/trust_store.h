#pragma once
// Which server certificates a client accepts. Either trust on first use, as
// ssh does: the certificate first met at a server address ("host:port") is
// recorded in a file, and from then on it is the only one accepted there; or
// one named certificate, accepted wherever it is met (kalvo-cli --trust-cert).
// No certificate authority vouches for a server here.
//
// The file holds one line per server, "host:port fingerprint" (the SHA-256 of
// the certificate in hex); lines starting with "#" are comments. To accept a
// server's new certificate, delete its line or record the new fingerprint.

#include <QSslCertificate>
#include <QString>
#include <optional>

namespace kalvo::remote {

class TrustStore
{
public:
    enum class Verdict { Known, New };

    static TrustStore OnFirstUse(const QString &knownServersFile);
    static TrustStore Only(const QSslCertificate &certificate);
    // The certificate in a PEM or DER file; throws RemoteError (Refused) when there is none.
    static TrustStore OnlyCertificateFile(const QString &certificateFile);

    // Whether `certificate`, met at `server` ("host:port"), may be trusted:
    // Known, or New on first use. Throws RemoteError (Refused) with the reason
    // when it may not, with its CertificateChange when the certificate
    // recorded for `server` is another.
    Verdict check(const QString &server, const QSslCertificate &certificate) const;
    // Records a certificate met for the first time, once its handshake is done.
    void remember(const QString &server, const QSslCertificate &certificate) const;
    // Records `fingerprint` for `server` in place of the one recorded (an
    // administrator accepting a server's new certificate); answers why the
    // file could not be written, empty when it was.
    QString record(const QString &server, const QString &fingerprint) const;

private:
    TrustStore(QString knownServersFile, std::optional<QSslCertificate> only)
        : file_(std::move(knownServersFile)), only_(std::move(only))
    {}
    std::optional<QString> recordedFingerprint(const QString &server) const;

    QString file_;
    std::optional<QSslCertificate> only_;
};

// "host:port" as servers are recorded: the host in lower case, an IPv6 address in brackets.
QString ServerAddress(const QString &host, quint16 port);

// The known-servers file shared by the programs of one user.
QString DefaultKnownServersFile();

} // namespace kalvo::remote
