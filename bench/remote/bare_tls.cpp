/*
 * Runs a listener on the server object's own thread and lets a client block on its socket until a
 * full reply is in. The constructor hands the listener to that thread and waits for the port, so
 * port() is ready once the server is built. From there each accepted socket works from its
 * readyRead signal, either echoing or counting off whole requests. The destructor takes the same
 * path backwards: listener first, then the event loop, then the thread.
 */
#include "bench/remote/bare_tls.h"

#include "platform/remote/socket_options.h"

#include <QSslConfiguration>
#include <QTcpServer>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kalvo::remote::bench {

namespace {

class BareListener : public QTcpServer
{
    Q_OBJECT

public:
    BareListener(const TlsIdentity &identity, qsizetype requestSize, const QByteArray &answer)
        : requestSize_(requestSize), answer_(answer)
    {
        tls_ = QSslConfiguration::defaultConfiguration();
        tls_.setLocalCertificate(identity.certificate);
        tls_.setPrivateKey(identity.privateKey);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        TuneConnection(*socket);
        socket->setSslConfiguration(tls_);
        // An empty answer selects the echo, as the one-argument constructor does; its request size
        // of 0 would keep the loop in answer() from advancing.
        if (answer_.isEmpty())
            connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->write(socket->readAll()); });
        else
            connect(socket, &QSslSocket::readyRead, socket, [this, socket] { answer(*socket); });
        socket->startServerEncryption();
    }

private:
    void answer(QSslSocket &socket)
    {
        // A partial request stays buffered until a later readyRead: with a size of 100 and 250
        // bytes waiting, two answers go out and 50 bytes remain.
        for (; socket.bytesAvailable() >= requestSize_; socket.skip(requestSize_))
            socket.write(answer_);
    }

    QSslConfiguration tls_;
    const qsizetype requestSize_;
    const QByteArray answer_;
};

} // namespace

BareTlsServer::BareTlsServer(const TlsIdentity &identity) : BareTlsServer(identity, 0, {}) {}

BareTlsServer::BareTlsServer(const TlsIdentity &identity, qsizetype requestSize, const QByteArray &answer)
    : listener_(new BareListener(identity, requestSize, answer))
{
    listener_->moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        listener_,
        [this] {
            auto *listener = static_cast<BareListener *>(listener_);
            listener->listen(QHostAddress::LocalHost, 0);
            port_ = listener->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

BareTlsServer::~BareTlsServer()
{
    // Must come before quit(): the blocking call needs the thread's event loop, and the accepted
    // sockets, children of the listener, are deleted on the thread they live on.
    QMetaObject::invokeMethod(
        listener_, [this] { delete listener_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

BareTlsClient::BareTlsClient(const TlsIdentity &server, quint16 port)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({server.certificate});
    socket_.setSslConfiguration(tls);
    socket_.setPeerVerifyName(server.certificate.subjectInfo(QSslCertificate::CommonName).value(0));
    socket_.connectToHostEncrypted(u"127.0.0.1"_s, port);
    if (!socket_.waitForEncrypted(10000))
        throw std::runtime_error("bare TLS: " + socket_.errorString().toStdString());
    TuneConnection(socket_);
}

void BareTlsClient::send(const QByteArray &request, qsizetype answerSize)
{
    answer_.resize(answerSize);
    socket_.write(request);
    qint64 received = 0;
    while (received < answerSize) {
        // Waits only when nothing is buffered, as waitForReadyRead() reports new data only; the 10
        // seconds apply to each wait, not to the whole answer.
        if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(10000))
            throw std::runtime_error("bare TLS: " + socket_.errorString().toStdString());
        received += socket_.read(answer_.data() + received, answerSize - received);
    }
}

} // namespace kalvo::remote::bench

#include "bare_tls.moc"
