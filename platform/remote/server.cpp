#include "platform/remote/server.h"

#include "platform/process/hand_over.h"
#include "platform/remote/peer_address.h"
#include "platform/remote/remote_log.h"
#include "platform/remote/server_connection.h"
#include "platform/remote/socket_error_text.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

class Server::Listener : public QTcpServer
{
    Q_OBJECT

public:
    explicit Listener(Server &server) : QTcpServer(&server), server_(server) {}

protected:
    void incomingConnection(qintptr descriptor) override { server_.accept(descriptor); }

private:
    Server &server_;
};

namespace {

// Connections the kernel holds until the server takes them: a burst from a
// few peers must not fill the queue, since a connection that finds it full
// tries again only 1, 3, 7 … seconds after it began.
constexpr int kListenBacklog = 1024;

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
    listener_->setListenBacklogSize(kListenBacklog);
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
    return SocketErrorText(listener_->serverError());
}

void Server::setLimits(const ConnectionLimits &limits)
{
    limits_ = limits;
    shared_.requests.resize(limits.requestBytes);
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
    Running running{std::make_unique<QThread>(), std::make_unique<ServerConnection>(descriptor, id, limits_, shared_),
                    address};
    running.connection->moveToThread(running.thread.get());
    connect(running.thread.get(), &QThread::started, running.connection.get(), &ServerConnection::start);
    connect(running.thread.get(), &QThread::finished, this, [this, id] { reap(id); });
    process::HandOverAtEnd(*running.thread);
    shared_.openConnections.fetch_add(1);
    running.thread->start();
    running_.emplace(id, std::move(running));
}

// Closes what must go for a new connection from `address`; false when the
// server is full of logged-in connections.
bool Server::makeRoomFor(const QHostAddress &address)
{
    QHash<QHostAddress, int> waiting = countWaiting();
    if (waiting.value(address) >= limits_.maxWaitingPerAddress &&
        closeOldestWaiting([&](const QHostAddress &from) { return from == address; },
                           u"made room for a newer connection from its address, where %1 wait for "
                           "login"_s.arg(limits_.maxWaitingPerAddress)))
        --waiting[address];
    int waitingInAll = 0;
    for (const int count : waiting)
        waitingInAll += count;
    if (waitingInAll >= limits_.maxWaiting)
        closeOldestOfBusiestAddress(waiting,
                                    u"made room for a newer connection: %1 wait for login"_s.arg(limits_.maxWaiting));
    if (countStaying() < limits_.maxConnections)
        return true;
    const QString why = u"made room for a newer connection: %1 are open"_s.arg(limits_.maxConnections);
    return closeOldestOfBusiestAddress(waiting, why) ||
           closeOldestWaiting([](const QHostAddress &) { return true; }, why);
}

// The address with the most connections waiting gives one up: a flood from a
// few addresses closes its own connections, not a stranger's.
bool Server::closeOldestOfBusiestAddress(const QHash<QHostAddress, int> &waiting, const QString &why)
{
    const int most = waiting.isEmpty() ? 0 : *std::max_element(waiting.cbegin(), waiting.cend());
    return most > 0 && closeOldestWaiting([&](const QHostAddress &from) { return waiting.value(from) == most; }, why);
}

int Server::countStaying() const
{
    return int(std::count_if(running_.begin(), running_.end(), [](const auto &entry) {
        return entry.second.connection->stage() != ServerConnection::Stage::Leaving;
    }));
}

QHash<QHostAddress, int> Server::countWaiting() const
{
    QHash<QHostAddress, int> waiting;
    for (const auto &[id, running] : running_)
        if (running.connection->stage() == ServerConnection::Stage::WaitingForLogin)
            ++waiting[running.address];
    return waiting;
}

// Closes the oldest connection waiting for login of an address `from`
// accepts; false when there is none.
bool Server::closeOldestWaiting(const std::function<bool(const QHostAddress &)> &from, const QString &why)
{
    for (auto &[id, running] : running_) // in the order they came
        if (from(running.address) && running.connection->closeIfWaiting(why))
            return true;
    return false;
}

void Server::reap(quint64 id)
{
    const auto it = running_.find(id);
    if (it == running_.end())
        return;
    process::JoinThread(*it->second.thread);
    running_.erase(it);
}

void Server::close()
{
    listener_->close();
    for (auto &[id, running] : running_)
        running.connection->requestStop();
    for (auto &[id, running] : running_)
        process::JoinThread(*running.thread);
    running_.clear();
}

} // namespace kalvo::remote

#include "server.moc"
