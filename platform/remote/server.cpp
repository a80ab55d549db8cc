#include "platform/remote/server.h"

#include "platform/remote/remote_log.h"
#include "platform/remote/server_connection.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace kalvo::remote {

class Server::Listener : public QTcpServer
{
public:
    explicit Listener(Server &server) : QTcpServer(&server), server_(server) {}

protected:
    void incomingConnection(qintptr descriptor) override { server_.accept(descriptor); }

private:
    Server &server_;
};

namespace {

QSslConfiguration ServerTls(const TlsIdentity &identity)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setLocalCertificate(identity.certificate);
    tls.setPrivateKey(identity.privateKey);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients prove who they are by logging in
    return tls;
}

} // namespace

Server::Server(const TlsIdentity &identity, SessionFactory factory, QObject *parent)
    : QObject(parent), listener_(new Listener(*this))
{
    shared_.tls = ServerTls(identity);
    shared_.factory = std::move(factory);
}

Server::~Server()
{
    close();
}

bool Server::listen(const QHostAddress &address, quint16 port)
{
    return listener_->listen(address, port);
}

quint16 Server::port() const
{
    return listener_->serverPort();
}

QString Server::errorString() const
{
    return listener_->errorString();
}

void Server::accept(qintptr descriptor)
{
    if (connectionCount() >= maxConnections_) {
        qCWarning(lcRemote) << "refused a connection:" << maxConnections_ << "connections are open";
        QTcpSocket refused;
        refused.setSocketDescriptor(descriptor);
        refused.abort();
        return;
    }
    const quint64 id = ++lastId_;
    Running running{std::make_unique<QThread>(), std::make_unique<ServerConnection>(descriptor, id, shared_)};
    running.connection->moveToThread(running.thread.get());
    connect(running.thread.get(), &QThread::started, running.connection.get(), &ServerConnection::start);
    connect(running.thread.get(), &QThread::finished, this, [this, id] { reap(id); });
    shared_.openConnections.fetch_add(1);
    running.thread->start();
    running_.emplace(id, std::move(running));
}

void Server::reap(quint64 id)
{
    const auto it = running_.find(id);
    if (it == running_.end())
        return;
    it->second.thread->wait();
    running_.erase(it);
}

void Server::close()
{
    listener_->close();
    for (auto &[id, running] : running_)
        running.connection->requestStop();
    for (auto &[id, running] : running_)
        running.thread->wait();
    running_.clear();
}

} // namespace kalvo::remote
