#pragma once
// The baselines of the transport's benchmark: a bare TLS server on a thread of
// its own, with the same identity and socket options, that echoes what it
// reads or answers every request of a fixed size with the same bytes; and a
// blocking client that sends a request and reads the whole answer.

#include "platform/remote/tls_identity.h"

#include <QSslSocket>
#include <QThread>

namespace kalvo::remote::bench {

class BareTlsServer
{
public:
    // An echo of every byte it reads.
    explicit BareTlsServer(const TlsIdentity &identity);
    // Sends `answer` once for every `requestSize` bytes it reads.
    BareTlsServer(const TlsIdentity &identity, qsizetype requestSize, const QByteArray &answer);
    ~BareTlsServer();
    quint16 port() const { return port_; }

private:
    QThread thread_;
    QObject *listener_;
    quint16 port_ = 0;
};

class BareTlsClient
{
public:
    BareTlsClient(const TlsIdentity &server, quint16 port);
    // Sends `request` and reads `answerSize` bytes.
    void send(const QByteArray &request, qsizetype answerSize);

private:
    QSslSocket socket_;
    QByteArray answer_;
};

} // namespace kalvo::remote::bench
