#pragma once
// One connection of the Server, on a thread of its own: the TLS handshake,
// the frames, and the session handler, which it calls one request at a time.
// It ends (handler destroyed, thread quit) when the peer goes, when the peer
// breaks the protocol, when it has not logged in in time, when it sends a
// large request too slowly, or when the server stops it or closes it to make room.

#include "platform/remote/connection_limits.h"
#include "platform/remote/frame.h"
#include "platform/remote/hangup_watch.h"
#include "platform/remote/login_counts.h"
#include "platform/remote/remote_error.h"
#include "platform/remote/request_reader.h"
#include "platform/remote/session_handler.h"

#include <QObject>
#include <QSslConfiguration>
#include <QThreadPool>
#include <atomic>
#include <optional>

class QSslSocket;
class QTimer;

namespace kalvo::remote {

class ProtocolError;
struct Request;

// What the connections of a server share; the Server owns it and outlives them.
struct ConnectionShared {
    QSslConfiguration tls;
    SessionFactory factory;
    std::atomic<int> openConnections{0};
    LoginCounts logins;
    RequestBudget requests{ConnectionLimits{}.requestBytes};
    QThreadPool encoders; // makes the frames of large packets
    HangupWatch hangups;  // tells a busy session that its peer has gone
};

class ServerConnection : public QObject
{
    Q_OBJECT

public:
    // Where the connection stands; readable from any thread. It leaves the
    // first stage once, and Leaving is the last.
    enum class Stage { WaitingForLogin, LoggedIn, Leaving };

    // Counts itself in `shared.openConnections` until it ends, and in
    // `shared.logins` from its session's login on; keeps to `limits`.
    ServerConnection(qintptr descriptor, quint64 id, const ConnectionLimits &limits, ConnectionShared &shared);

    // On the connection's thread, as it starts.
    void start();
    // From any thread: ends the connection once the request in progress is answered.
    void requestStop();

    Stage stage() const { return stage_.load(); }
    // From any thread: if the connection still waits for login, it leaves at
    // once (after the request in progress), with `why` logged; false when it
    // does not wait.
    bool closeIfWaiting(const QString &why);

private:
    void onSocketGone();
    void startSession();
    QString admitLogin(const LoginIdentity &identity);
    void serveFrames();
    bool takesRequests() const;
    bool requestArrived();
    void serve(const QByteArray &message);
    void answer(const Request &request);
    void reply(const std::function<void(CborWriter &)> &message);
    void replyError(quint64 id, ErrorKind kind, const QString &message);
    void sendPacket(const Request &request, HangupWatch::Watching &watching);
    void send(QByteArrayView frames);
    void noteLogin();
    void finishRequest();
    void watchSlowRequest();
    void checkSlowRequest();
    void reject(const ProtocolError &error);
    void drop(const QString &why);
    void stop();
    void closeGracefully();
    void end();
    QString name() const;

    qintptr descriptor_;
    ConnectionLimits limits_;
    ConnectionShared &shared_;
    PeerInfo peer_;
    std::optional<LoginCounts::Entry> login_;
    QSslSocket *socket_ = nullptr;
    std::unique_ptr<SessionHandler> handler_;
    std::optional<RemoteError> startFailure_;
    RequestReader requests_;
    QTimer *slowRequestWatch_ = nullptr; // runs while a large request holds budget
    qsizetype receivedAtLastLook_ = 0;
    FrameWriter frames_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<Stage> stage_{Stage::WaitingForLogin};
    bool busy_ = false; // serving frames: socket signals only mark what happened
    bool socketGone_ = false;
    bool closeAfterReply_ = false;
    bool closing_ = false;
    bool ended_ = false;
};

} // namespace kalvo::remote
