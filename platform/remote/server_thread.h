#pragma once
// A Server on a thread of its own, for a program whose own thread blocks in
// a Client: tests and benchmarks that talk to a real server in-process.

#include "platform/remote/server.h"

#include <QThread>

namespace kalvo::remote {

class ServerThread
{
public:
    // Listens on `address`, on a free port when `port` is 0. Throws
    // RemoteError (Refused) when it cannot listen.
    ServerThread(const TlsIdentity &identity, SessionFactory factory,
                 const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    // Closes the server (see Server::close) and ends the thread.
    ~ServerThread();
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    quint16 port() const { return port_; }
    int connectionCount() const { return server_->connectionCount(); }
    // As Server::setLimits, on the server's thread.
    void setLimits(const ConnectionLimits &limits);

private:
    void shutDown();

    QThread thread_;
    Server *server_;
    quint16 port_ = 0;
};

} // namespace kalvo::remote
