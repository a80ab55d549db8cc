/*
 * Sends bytes through a TLS connection and back, with the server side driven by signals on its own
 * thread and the client side by blocking waits. The server's constructor returns after the
 * listener has stored its port, which the client needs to connect. One echo() call is one round
 * trip, finished when as many bytes have returned as were sent.
 */
#include "bench/remote/echo_server.h"

#include "platform/remote/socket_options.h"

#include <QSslConfiguration>
#include <QTcpServer>
#include <stdexcept>

namespace kalvo::remote::bench {

namespace {

class EchoListener : public QTcpServer
{
public:
    explicit EchoListener(const TlsIdentity &identity)
    {
        tls_ = QSslConfiguration::defaultConfiguration();
        tls_.setLocalCertificate(identity.certificate);
        tls_.setPrivateKey(identity.privateKey);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // Made a child of the listener, so it shares the listener's thread and is deleted with it.
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        TuneConnection(*socket);
        socket->setSslConfiguration(tls_);
        connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->write(socket->readAll()); });
        socket->startServerEncryption();
    }

private:
    QSslConfiguration tls_;
};

} // namespace

EchoServer::EchoServer(const TlsIdentity &identity) : listener_(new EchoListener(identity))
{
    listener_->moveToThread(&thread_);
    thread_.start();
    // Blocks until the lambda has run on the server thread, so port_ is written before any caller
    // can read it and needs no lock.
    QMetaObject::invokeMethod(
        listener_,
        [this] {
            auto *listener = static_cast<EchoListener *>(listener_);
            listener->listen(QHostAddress::LocalHost, 0);
            port_ = listener->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

EchoServer::~EchoServer()
{
    QMetaObject::invokeMethod(listener_, [this] { delete listener_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

EchoClient::EchoClient(const TlsIdentity &server, quint16 port)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({server.certificate});
    socket_.setSslConfiguration(tls);
    // The certificate is checked against its own common name, not against the address used to
    // connect.
    socket_.setPeerVerifyName(server.certificate.subjectInfo(QSslCertificate::CommonName).value(0));
    socket_.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!socket_.waitForEncrypted(10000))
        throw std::runtime_error("echo: " + socket_.errorString().toStdString());
    TuneConnection(socket_);
}

void EchoClient::echo(const QByteArray &bytes)
{
    back_.resize(bytes.size());
    socket_.write(bytes);
    qint64 received = 0;
    while (received < bytes.size()) {
        if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(10000))
            throw std::runtime_error("echo: " + socket_.errorString().toStdString());
        // A reply may come in pieces: after 40 of 100 bytes, the next read starts at offset 40 and
        // takes at most 60.
        received += socket_.read(back_.data() + received, bytes.size() - received);
    }
}

} // namespace kalvo::remote::bench
