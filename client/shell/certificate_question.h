#pragma once
// A server that shows another certificate than the one recorded for it: the
// operator sees both fingerprints and decides whether to trust the new one,
// instead of editing the known-servers file by hand.

#include <QString>

namespace kalvo::remote {
struct CertificateChange;
}

namespace kalvo::client {

class Tdata;

// The question, with the recorded and the new fingerprint.
QString NewCertificateQuestion(const remote::CertificateChange &change);

// Connects `data` to `server`:`port`. When the server's certificate changed,
// asks; yes records the new fingerprint and connects again, no lets the
// refusal (remote::RemoteError with its CertificateChange) go on.
void ConnectAskingAboutANewCertificate(Tdata &data, const QString &server, quint16 port);

} // namespace kalvo::client
