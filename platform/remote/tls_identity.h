#pragma once
// The server's TLS identity: its private key and self-signed certificate in
// its data folder, made on first start and loaded afterwards.
//   server.key  the private key, PKCS #8 PEM, readable by the server's user only
//   server.crt  the certificate, PEM: CN and DNS name the host name, 30 years
// A new key is EC P-256; an RSA key put there by an administrator is used as
// it is. Clients pin the certificate (trust_store.h), so a new key or
// certificate makes every client refuse the server until told to trust it.

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace kalvo::remote {

struct TlsIdentity {
    QSslCertificate certificate;
    QSslKey privateKey;
};

// Loads the identity in `folder`, making the key (and a certificate for it)
// when there is none, and a certificate when only the key is there. Throws
// RemoteError (ServerError) when the files cannot be read, written or do not
// belong together, and when the key file can be read by other users.
TlsIdentity LoadOrCreateTlsIdentity(const QString &folder);

// The SHA-256 fingerprint of a certificate, lower-case hex: what a client
// records, and what the server shows so that an administrator can compare.
QString CertificateFingerprint(const QSslCertificate &certificate);

} // namespace kalvo::remote
