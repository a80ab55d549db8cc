#include "platform/remote/server.h"

#include "platform/remote/peer_address.h"
#include "platform/remote/remote_log.h"
#include "platform/remote/server_connection.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>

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
    const QHostAddress address = PeerAddress(descriptor);
    if (!makeRoomFor(address)) {
        qCWarning(lcRemote).noquote() << "refused a connection from" << address.toString() + u':'
                                      << limits_.maxConnections << "connections are open and all have logged in";
        QTcpSocket refused;
        refused.setSocketDescriptor(descriptor);
        refused.abort();
        return;
    }
    const quint64 id = ++lastId_;
    Running running{std::make_unique<QThread>(),
                    std::make_unique<ServerConnection>(descriptor, id, limits_.loginTimeout, shared_), address};
    running.connection->moveToThread(running.thread.get());
    connect(running.thread.get(), &QThread::started, running.connection.get(), &ServerConnection::start);
    connect(running.thread.get(), &QThread::finished, this, [this, id] { reap(id); });
    shared_.openConnections.fetch_add(1);
    running.thread->start();
    running_.emplace(id, std::move(running));
}

// Closes what must go for a new connection from `address`; false when the
// server is full of logged-in connections.
bool Server::makeRoomFor(const QHostAddress &address)
{
    if (countWaiting(address) >= limits_.maxWaitingPerAddress)
        closeOldestWaiting(address, QStringLiteral("made room for a newer connection from its address, where %1 wait "
                                                   "for login")
                                        .arg(limits_.maxWaitingPerAddress));
    if (countStaying() < limits_.maxConnections)
        return true;
    return closeOldestWaiting(std::nullopt, QStringLiteral("made room for a newer connection: %1 are open")
                                                .arg(limits_.maxConnections));
}

int Server::countStaying() const
{
    return int(std::count_if(running_.begin(), running_.end(), [](const auto &entry) {
        return entry.second.connection->stage() != ServerConnection::Stage::Leaving;
    }));
}

int Server::countWaiting(const QHostAddress &address) const
{
    return int(std::count_if(running_.begin(), running_.end(), [&](const auto &entry) {
        return entry.second.address == address &&
               entry.second.connection->stage() == ServerConnection::Stage::WaitingForLogin;
    }));
}

// Closes the oldest connection waiting for login (of `address` only when it
// is given); false when there is none.
bool Server::closeOldestWaiting(const std::optional<QHostAddress> &address, const QString &why)
{
    for (auto &[id, running] : running_) // in the order they came
        if ((!address || running.address == *address) && running.connection->closeIfWaiting(why))
            return true;
    return false;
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
