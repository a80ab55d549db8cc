#pragma once
// The baseline of the transport's benchmark: a bare TLS echo on a thread of
// its own, with the same identity and socket options, and a blocking client
// that sends bytes through it and reads them back.

#include "platform/remote/tls_identity.h"

#include <QSslSocket>
#include <QThread>

namespace kalvo::remote::bench {

class EchoServer
{
public:
    explicit EchoServer(const TlsIdentity &identity);
    ~EchoServer();
    quint16 port() const { return port_; }

private:
    QThread thread_;
    QObject *listener_;
    quint16 port_ = 0;
};

class EchoClient
{
public:
    EchoClient(const TlsIdentity &server, quint16 port);
    // Sends `bytes` and reads all of them back.
    void echo(const QByteArray &bytes);

private:
    QSslSocket socket_;
    QByteArray back_;
};

} // namespace kalvo::remote::bench
