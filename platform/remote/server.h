#pragma once
// The server side of the transport. It accepts connections on the thread it
// lives on (which runs an event loop: the program's main thread) and hands
// each one, as its socket descriptor, to a thread of its own, where the
// connection's TLS handshake runs and its SessionHandler is made, called one
// request at a time, and destroyed when the connection ends.
//
// Peers that have not logged in are kept from crowding out the others: they
// may send small frames only, must log in soon, and are the first to be
// closed when the server or their address has too many connections. Logged-in
// connections are bounded per operator and per address, and a few slots stay
// for the super user (connection_limits.h).

#include "platform/remote/connection_limits.h"
#include "platform/remote/protocol.h"
#include "platform/remote/server_connection.h"
#include "platform/remote/session_handler.h"
#include "platform/remote/tls_identity.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QThread;

namespace kalvo::remote {

class Server : public QObject
{
    Q_OBJECT

public:
    Server(const TlsIdentity &identity, SessionFactory factory, QObject *parent = nullptr);
    // Closes as close() does.
    ~Server() override;

    // Listens on `address` and `port` (0: any free port); false with errorString() when it cannot.
    bool listen(const QHostAddress &address = QHostAddress::Any, quint16 port = kDefaultPort);
    quint16 port() const;
    // Why listen() failed, in Chinese.
    QString errorString() const;

    // Stops listening and ends every connection: each finishes the request it
    // is serving, its handler is destroyed on its thread, and its thread ends.
    // Blocks until all of them have ended.
    void close();

    // Open connections; callable from any thread (a handler may ask).
    int connectionCount() const { return shared_.openConnections.load(); }
    // For the connections that arrive from now on (the budget of large
    // requests for all at once).
    void setLimits(const ConnectionLimits &limits);

private:
    class Listener;
    struct Running {
        std::unique_ptr<QThread> thread;
        std::unique_ptr<ServerConnection> connection;
        QHostAddress address; // of the peer
    };

    void accept(qintptr descriptor);
    bool makeRoomFor(const QHostAddress &address);
    // Connections not leaving.
    int countStaying() const;
    // Connections still waiting for login, by address.
    QHash<QHostAddress, int> countWaiting() const;
    bool closeOldestWaiting(const std::function<bool(const QHostAddress &)> &from, const QString &why);
    bool closeOldestOfBusiestAddress(const QHash<QHostAddress, int> &waiting, const QString &why);
    void reap(quint64 id);

    Listener *listener_;
    ConnectionShared shared_;
    ConnectionLimits limits_;
    quint64 lastId_ = 0;
    std::map<quint64, Running> running_;
};

} // namespace kalvo::remote
