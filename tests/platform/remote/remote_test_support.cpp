/*
 * Gives tests control over either end of a connection: scripted handlers and real clients go
 * through the protocol, while RawPeer and FakeServer work on the socket itself. Those two use the
 * blocking calls of QSslSocket, so they need no event loop, and their waits on the socket carry a
 * timeout. LogCapture replaces the message handler of the whole process and keeps its target in
 * one static pointer, so two captures must not overlap.
 */
#include "tests/platform/remote/remote_test_support.h"

#include "platform/remote/frame.h"
#include "platform/remote/message_codec.h"

#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QThread>
#include <QtEndian>
#include <future>

using namespace Qt::StringLiterals;

namespace kalvo::remote::test {

namespace {

// Hands its connections over as descriptors, for a blocking QSslSocket.
class DescriptorServer : public QTcpServer
{
    Q_OBJECT

public:
    // Stays -1 until a connection has come in, which FakeServer checks before using it.
    qintptr descriptor = -1;

protected:
    // Without the base class's version no QTcpSocket is made for the connection; the descriptor is
    // left for the QSslSocket that takes it over.
    void incomingConnection(qintptr handle) override { descriptor = handle; }
};

} // namespace

// `setUp` is captured by value because the factory is called after this function has returned.
// Each connection gets a handler of its own.
SessionFactory ScriptedFactory(std::function<void(ScriptedHandler &)> setUp)
{
    return [setUp](const PeerInfo &) {
        auto handler = std::make_unique<ScriptedHandler>();
        if (setUp)
            setUp(*handler);
        return handler;
    };
}

std::unique_ptr<Client> ConnectedClient(const TlsIdentity &identity, quint16 port)
{
    auto client = std::make_unique<Client>(TrustStore::Only(identity.certificate));
    client->connectTo(u"127.0.0.1"_s, port);
    return client;
}

QHostAddress LoopbackAddress(int machine)
{
    // Machine 3 gives 127.0.0.3. The number should stay within 1 to 255: 256 would carry into the
    // next byte and give 127.0.1.0.
    return QHostAddress((127u << 24) | quint32(machine));
}

RawPeer::RawPeer(const TlsIdentity &server, quint16 port, const QHostAddress &from, Security security)
{
    // Binding before connecting is what sets the source address the server sees.
    if (!socket_.bind(from))
        throw std::runtime_error("raw peer: " + socket_.errorString().toStdString());
    if (security == PlainTcp) {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        if (!socket_.waitForConnected(kalvo::test::kPatienceMs))
            throw std::runtime_error("raw peer: " + socket_.errorString().toStdString());
        return;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({server.certificate});
    socket_.setSslConfiguration(tls);
    socket_.setPeerVerifyName(server.certificate.subjectInfo(QSslCertificate::CommonName).value(0));
    socket_.connectToHostEncrypted(u"127.0.0.1"_s, port);
    if (!socket_.waitForEncrypted(kalvo::test::kPatienceMs))
        throw std::runtime_error("raw peer: " + socket_.errorString().toStdString());
}

bool RawPeer::send(const QByteArray &bytes, int timeoutMs)
{
    socket_.write(bytes);
    // One wait may write only part of the buffer, so it repeats until the buffer is empty. The
    // timeout counts for each wait, not for the whole send.
    while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(timeoutMs)) {
    }
    return socket_.bytesToWrite() == 0 && socket_.state() == QAbstractSocket::ConnectedState;
}

bool RawPeer::send(Request request)
{
    // Replaces whatever id the caller set; the first request gets 1. `request` is a copy, so the
    // caller's stays as it was.
    request.id = ++lastId_;
    FrameWriter frame;
    WriteRequest(frame.begin(), request);
    frame.end();
    return send(frame.take());
}

QString RawPeer::call(const QString &method, const QStringList &args)
{
    Request request;
    request.method = method;
    request.args = args;
    // The result of the send is not looked at: a broken connection shows as an empty reply.
    send(request);
    const QByteArray reply = receiveFrame();
    return reply.isEmpty() ? QString() : ReadReply(reply, nullptr).text;
}

QByteArray RawPeer::receiveFrame(int timeoutMs)
{
    return ReceiveFrame(socket_, timeoutMs);
}

bool RawPeer::waitUntilClosed(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (socket_.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        // Data arriving ends the wait early, so the loop goes by the socket's state and the one
        // deadline, and saves what came in each time round.
        socket_.waitForReadyRead(int(deadline.remainingTime()));
        received_ += socket_.readAll();
    }
    received_ += socket_.readAll();
    return socket_.state() == QAbstractSocket::UnconnectedState;
}

FakeServer::FakeServer(const TlsIdentity &identity, Script script)
{
    // The port is known only once the thread listens, so the constructor blocks on the future
    // until then and port() is valid from the start.
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    // The thread owns copies of the identity and the script, and makes its sockets itself, since
    // Qt's sockets belong to the thread that creates them.
    thread_ = std::thread([identity, script = std::move(script), listening = std::move(listening)]() mutable {
        DescriptorServer server;
        server.listen(QHostAddress::LocalHost, 0);
        listening.set_value(server.serverPort());
        if (!server.waitForNewConnection(kalvo::test::kPatienceMs) || server.descriptor < 0)
            return;
        QSslSocket socket;
        socket.setSocketDescriptor(server.descriptor);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(identity.certificate);
        tls.setPrivateKey(identity.privateKey);
        socket.setSslConfiguration(tls);
        socket.startServerEncryption();
        if (socket.waitForEncrypted(kalvo::test::kPatienceMs))
            script(socket);
        socket.abort();
    });
    port_ = port.get();
}

FakeServer::~FakeServer()
{
    // Waits for the script to return, so a script that blocks forever would hang the test here.
    thread_.join();
}

QByteArray ReceiveFrame(QSslSocket &socket, int timeoutMs)
{
    QByteArray message;
    // ReadFrame() gives false until a whole frame is there. The timeout starts anew with each
    // piece of data.
    while (!ReadFrame(socket, message))
        if (!socket.waitForReadyRead(timeoutMs))
            return {};
    return message;
}

QByteArray Frame(const QByteArray &message)
{
    char header[4];
    // A message of 5 bytes becomes 9: the length 0, 0, 0, 5 and then the message.
    qToBigEndian<quint32>(quint32(message.size()), header);
    return QByteArray(header, 4) + message;
}

LogCapture *LogCapture::active_ = nullptr;
QMutex LogCapture::mutex_;

LogCapture::LogCapture(const char *category) : category_(category)
{
    {
        QMutexLocker lock(&mutex_);
        // Set before the handler is installed, so the first message already finds its capture.
        active_ = this;
    }
    previous_ = qInstallMessageHandler(&LogCapture::Handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous_);
    QMutexLocker lock(&mutex_); // a message on another thread may be on its way in
    active_ = nullptr;
}

void LogCapture::Handler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&mutex_);
    // Messages of other categories are dropped, not passed on to the previous handler.
    if (active_ && QLatin1String(context.category) == QLatin1String(active_->category_))
        active_->messages_ << message;
}

QStringList LogCapture::messages() const
{
    QMutexLocker lock(&mutex_);
    return messages_;
}

bool LogCapture::waitFor(const QString &text, int timeoutMs) const
{
    // messages() copies the list under the lock at each poll, so threads that log are not held up
    // between polls.
    return WaitUntil([&] { return messages().filter(text).size() > 0; }, timeoutMs);
}

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0, and it is tested once more after the last sleep.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace kalvo::remote::test

#include "remote_test_support.moc"
