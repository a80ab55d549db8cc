#include "platform/remote/server_connection.h"

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/process/hand_over.h"
#include "platform/process/memory_tuning.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/packet_encoder.h"
#include "platform/remote/peer_address.h"
#include "platform/remote/protocol.h"
#include "platform/remote/remote_log.h"
#include "platform/remote/socket_options.h"

#include <QSslSocket>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

constexpr int kCloseGraceMs = 2000;
// What the socket holds of what the peer sent before the reader takes it.
constexpr qint64 kSocketReadBytes = kFrameHeaderSize + kMaxFrameSizeBeforeLogin;

// What the peer is told of a failure of the database: what happened, in the
// user's words, never the engine's nor the server's paths (those go to the log).
RemoteError DatabaseFailure(const db::DbError &error)
{
    return RemoteError(error.kind() == db::ErrorKind::Busy ? ErrorKind::Busy : ErrorKind::ServerError,
                       db::FailureText(error.kind()));
}

} // namespace

ServerConnection::ServerConnection(qintptr descriptor, quint64 id, const ConnectionLimits &limits,
                                   ConnectionShared &shared)
    : descriptor_(descriptor), limits_(limits), shared_(shared), requests_(shared.requests)
{
    peer_.connectionId = id;
    peer_.admitLogin = [this](const LoginIdentity &identity) { return admitLogin(identity); };
}

QString ServerConnection::name() const
{
    return u"connection %1 from %2:%3"_s.arg(peer_.connectionId).arg(peer_.address.toString()).arg(peer_.port);
}

void ServerConnection::start()
{
    socket_ = new QSslSocket(this);
    if (!socket_->setSocketDescriptor(descriptor_)) {
        qCWarning(lcRemote).noquote() << name() << "cannot take its socket:" << socket_->errorString();
        end();
        return;
    }
    peer_.address = PlainAddress(socket_->peerAddress());
    peer_.port = socket_->peerPort();
    qCInfo(lcRemote).noquote() << name() << "opened";
    TuneConnection(*socket_);
    socket_->setSslConfiguration(shared_.tls);
    // The reader takes each frame out as it comes; while it does not (the
    // request before is served, or the budget of large requests is spent) the
    // peer waits.
    socket_->setReadBufferSize(kSocketReadBytes);
    connect(socket_, &QSslSocket::encrypted, this, &ServerConnection::serveFrames);
    connect(socket_, &QSslSocket::readyRead, this, &ServerConnection::serveFrames);
    connect(socket_, &QSslSocket::disconnected, this, &ServerConnection::onSocketGone);
    connect(socket_, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::SslHandshakeFailedError) {
            qCWarning(lcRemote).noquote() << name() << "closed: TLS handshake failed:" << socket_->errorString();
            socket_->abort();
        }
        if (socket_->state() != QAbstractSocket::ConnectedState)
            onSocketGone();
    });
    slowRequestWatch_ = new QTimer(socket_);
    slowRequestWatch_->setInterval(limits_.slowRequestWindow);
    connect(slowRequestWatch_, &QTimer::timeout, this, &ServerConnection::checkSlowRequest);
    QTimer::singleShot(limits_.loginTimeout, socket_, [this] {
        closeIfWaiting(u"no login within %1 s"_s.arg(limits_.loginTimeout.count() / 1000.0));
    });
    socket_->startServerEncryption();
}

void ServerConnection::requestStop()
{
    stopRequested_ = true;
    process::RunOnThreadOf(this, [this] { stop(); });
}

bool ServerConnection::closeIfWaiting(const QString &why)
{
    Stage waiting = Stage::WaitingForLogin;
    if (!stage_.compare_exchange_strong(waiting, Stage::Leaving))
        return false;
    process::RunOnThreadOf(this, [this, why] { drop(why); });
    return true;
}

void ServerConnection::onSocketGone()
{
    if (socketGone_)
        return;
    socketGone_ = true;
    if (requests_.insideFrame() || socket_->bytesAvailable() > 0)
        qCWarning(lcRemote).noquote() << name() << "closed by the peer inside a frame";
    if (!busy_)
        end();
}

// The session is made once the peer sends something: a peer that only
// connects costs no session and no database connection.
void ServerConnection::startSession()
{
    QString why; // for the log, when the peer is told other words
    try {
        handler_ = shared_.factory(peer_);
        if (!handler_)
            throw RemoteError(ErrorKind::Lost, u"服务器不能为这个连接建立会话。"_s);
    } catch (const RemoteError &e) {
        startFailure_ = e;
    } catch (const db::DbError &e) {
        startFailure_ = DatabaseFailure(e);
        why = e.message();
    } catch (const std::exception &e) {
        startFailure_ = RemoteError(ErrorKind::ServerError, QString::fromUtf8(e.what()));
    }
    if (startFailure_)
        qCWarning(lcRemote).noquote() << name()
                                      << "has no session:" << (why.isEmpty() ? startFailure_->message() : why);
    noteLogin();
}

QString ServerConnection::admitLogin(const LoginIdentity &identity)
{
    const QString refusal = shared_.logins.admit(login_, peer_.address, identity, limits_);
    if (!refusal.isEmpty())
        qCWarning(lcRemote).noquote() << name() << "refused a login as" << identity.operatorKey + u':' << refusal;
    return refusal;
}

void ServerConnection::serveFrames()
{
    if (busy_ || ended_ || !socket_->isEncrypted())
        return;
    busy_ = true;
    try {
        if (!handler_ && !startFailure_ && takesRequests() && socket_->bytesAvailable() > 0)
            startSession();
        while (takesRequests() && requestArrived()) {
            serve(requests_.message());
            finishRequest();
        }
        watchSlowRequest();
    } catch (const ProtocolError &e) {
        reject(e);
    } catch (const std::exception &e) { // nothing may escape into the event loop
        qCWarning(lcRemote).noquote() << name() << "closed:" << e.what();
        closeAfterReply_ = true;
    }
    busy_ = false;
    if (socketGone_)
        end();
    else if (closeAfterReply_ || stopRequested_)
        closeGracefully();
}

bool ServerConnection::takesRequests() const
{
    return !socketGone_ && !closeAfterReply_ && !stopRequested_ && stage() != Stage::Leaving;
}

// Whether all of the next request has come (and the budget of large
// requests let it in).
bool ServerConnection::requestArrived()
{
    const auto wake = [this] { // on the thread of a connection that gave some budget back
        process::RunOnThreadOf(this, [this] { serveFrames(); });
    };
    return requests_.read(*socket_, stage() == Stage::LoggedIn, wake) == RequestReader::State::Complete;
}

void ServerConnection::serve(const QByteArray &message)
{
    Request request;
    try {
        request = ReadRequest(message);
    } catch (const ProtocolError &e) {
        reject(e);
        return;
    }
    answer(request);
}

void ServerConnection::answer(const Request &request)
{
    const quint64 id = request.id;
    try {
        if (startFailure_) {
            closeAfterReply_ = true;
            throw *startFailure_;
        }
        // The watch covers the handler's work; the answer goes out after it.
        HangupWatch::Watching watching = shared_.hangups.watch(socket_->socketDescriptor(), [this] {
            qCInfo(lcRemote).noquote() << name() << "left during its request: the request stops";
            handler_->interrupt();
        });
        switch (request.kind) {
        case Request::Call: {
            const QString text = handler_->call(request.method, request.args);
            watching.end();
            reply([&](CborWriter &writer) { WriteTextReply(writer, id, text); });
            break;
        }
        case Request::Open: sendPacket(request, watching); break;
        case Request::Execute: {
            const qint64 count = handler_->execute(request.provider, request.sql);
            watching.end();
            reply([&](CborWriter &writer) { WriteCountReply(writer, id, count); });
            break;
        }
        case Request::Apply: {
            const ApplyResult result = handler_->apply(request.provider, request.apply);
            watching.end();
            reply([&](CborWriter &writer) { WriteAppliedReply(writer, id, result); });
            break;
        }
        }
    } catch (const RemoteError &e) {
        if (e.kind() == ErrorKind::Lost)
            closeAfterReply_ = true;
        replyError(id, e.kind(), e.message());
    } catch (const db::DbError &e) {
        qCWarning(lcRemote).noquote() << name() << "request failed:" << e.message();
        const RemoteError failure = DatabaseFailure(e);
        replyError(id, failure.kind(), failure.message());
    } catch (const std::exception &e) {
        qCWarning(lcRemote).noquote() << name() << "request failed:" << e.what();
        replyError(id, ErrorKind::ServerError, QString::fromUtf8(e.what()));
    }
    if (handler_ && handler_->endRequested())
        closeAfterReply_ = true;
}

void ServerConnection::reply(const std::function<void(CborWriter &)> &message)
{
    noteLogin();
    frames_.clear();
    message(frames_.begin());
    frames_.end();
    send(frames_.bytes());
}

void ServerConnection::replyError(quint64 id, ErrorKind kind, const QString &message)
{
    reply([&](CborWriter &writer) { WriteErrorReply(writer, id, kind, message); });
}

// The packet's frames go out while the handler's statement steps. A peer
// that reads slowly does not hold the statement back (its time limit and its
// read transaction cover the reading only): what the peer has not taken yet
// waits in the socket's buffer, as the rows of a whole result would. The
// watch ends before the last frames, which answer the request.
void ServerConnection::sendPacket(const Request &request, HangupWatch::Watching &watching)
{
    noteLogin();
    PacketEncoder packet(request.id, shared_.encoders, [this](QByteArrayView frames) {
        send(frames);
        if (stopRequested_ || socket_->state() != QAbstractSocket::ConnectedState)
            throw RemoteError(ErrorKind::Lost, u"连接已结束。"_s);
    });
    handler_->open(request.provider, request.sql, packet);
    watching.end();
    packet.finish();
}

void ServerConnection::send(QByteArrayView frames)
{
    socket_->write(frames.data(), frames.size());
    socket_->flush();
}

// Once its session has logged in, the peer may send large requests. Asked
// before each reply goes out, so that a peer holding the answer to its login
// is known as logged in.
void ServerConnection::noteLogin()
{
    Stage waiting = Stage::WaitingForLogin;
    if (handler_ && handler_->authenticated())
        stage_.compare_exchange_strong(waiting, Stage::LoggedIn);
}

// The reader starts on the next request. After a large request or reply
// the connection holds little again, and what serving it freed goes back to
// the system.
void ServerConnection::finishRequest()
{
    const bool large = requests_.message().size() > kKeptFrameBytes || frames_.bytes().size() > kKeptFrameBytes;
    requests_.next();
    if (frames_.bytes().size() > kKeptFrameBytes)
        frames_.take();
    if (large)
        process::GiveBackFreedMemory();
}

// While a large request holds its share of the budget, its bytes must keep coming.
void ServerConnection::watchSlowRequest()
{
    if (!requests_.holdsBudget()) {
        slowRequestWatch_->stop();
    } else if (!slowRequestWatch_->isActive()) {
        receivedAtLastLook_ = requests_.received();
        slowRequestWatch_->start();
    }
}

void ServerConnection::checkSlowRequest()
{
    const qsizetype least = limits_.slowestRequestBytesPerSecond * limits_.slowRequestWindow.count() / 1000;
    const qsizetype came = requests_.received() - std::exchange(receivedAtLastLook_, requests_.received());
    if (!busy_ && requests_.holdsBudget() && came < least)
        drop(u"a large request came too slowly (%1 bytes in %2 s)"_s.arg(came).arg(limits_.slowRequestWindow.count() /
                                                                                   1000.0));
}

void ServerConnection::reject(const ProtocolError &error)
{
    qCWarning(lcRemote).noquote() << name() << "closed: protocol error:" << error.reason();
    closeAfterReply_ = true;
    if (error.requestId() != 0)
        replyError(error.requestId(), ErrorKind::ServerError,
                   u"服务器无法识别这个请求（%1），连接已关闭。"_s.arg(error.reason()));
}

void ServerConnection::drop(const QString &why)
{
    if (ended_)
        return;
    qCWarning(lcRemote).noquote() << name() << "closed:" << why;
    socket_->abort();
    end();
}

void ServerConnection::stop()
{
    if (!busy_ && !ended_)
        closeGracefully();
}

void ServerConnection::closeGracefully()
{
    if (closing_ || ended_)
        return;
    closing_ = true;
    socket_->disconnectFromHost();
    if (socket_->state() == QAbstractSocket::UnconnectedState) {
        end();
        return;
    }
    QTimer::singleShot(kCloseGraceMs, socket_, [this] {
        if (!ended_) {
            socket_->abort();
            end();
        }
    });
}

void ServerConnection::end()
{
    if (ended_)
        return;
    ended_ = true;
    stage_ = Stage::Leaving;
    handler_.reset();
    shared_.logins.release(login_);
    requests_.next();
    socket_->disconnect(this);
    socket_->deleteLater();
    qCInfo(lcRemote).noquote() << name() << "ended";
    shared_.openConnections.fetch_sub(1);
    QThread::currentThread()->quit();
}

} // namespace kalvo::remote
