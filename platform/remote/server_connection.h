#pragma once
// One connection of the Server, on a thread of its own: the TLS handshake,
// the frames, and the session handler, which it calls one request at a time.
// It ends (handler destroyed, thread quit) when the peer goes, when the peer
// breaks the protocol, or when the server stops it.

#include "platform/remote/frame.h"
#include "platform/remote/remote_error.h"
#include "platform/remote/session_handler.h"

#include <QObject>
#include <QSslConfiguration>
#include <QThreadPool>
#include <atomic>
#include <optional>

class QSslSocket;

namespace kalvo::remote {

class ProtocolError;
struct Request;

// What the connections of a server share; the Server owns it and outlives them.
struct ConnectionShared {
    QSslConfiguration tls;
    SessionFactory factory;
    std::atomic<int> openConnections{0};
    QThreadPool encoders; // makes the frames of large packets
};

class ServerConnection : public QObject
{
public:
    // Counts itself in `shared.openConnections` until it ends.
    ServerConnection(qintptr descriptor, quint64 id, ConnectionShared &shared);

    // On the connection's thread, as it starts.
    void start();
    // From any thread: ends the connection once the request in progress is answered.
    void requestStop();

private:
    void onEncrypted();
    void onSocketGone();
    void serveFrames();
    void serve(const QByteArray &message);
    void answer(const Request &request);
    void reply(const std::function<void(CborWriter &)> &message);
    void replyError(quint64 id, ErrorKind kind, const QString &message);
    void sendPacket(quint64 id, const db::RowSet &rows);
    void send(QByteArrayView frames);
    bool waitForRoom();
    void reject(const ProtocolError &error);
    void stop();
    void closeGracefully();
    void end();
    QString name() const;

    qintptr descriptor_;
    ConnectionShared &shared_;
    PeerInfo peer_;
    QSslSocket *socket_ = nullptr;
    std::unique_ptr<SessionHandler> handler_;
    std::optional<RemoteError> startFailure_;
    QByteArray message_; // the request being served
    FrameWriter frames_;
    std::atomic<bool> stopRequested_{false};
    bool busy_ = false;         // serving frames: socket signals only mark what happened
    bool socketGone_ = false;
    bool closeAfterReply_ = false;
    bool closing_ = false;
    bool ended_ = false;
};

} // namespace kalvo::remote
