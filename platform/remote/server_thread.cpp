#include "platform/remote/server_thread.h"

#include "platform/remote/remote_error.h"

namespace kalvo::remote {

ServerThread::ServerThread(const TlsIdentity &identity, SessionFactory factory, const QHostAddress &address,
                           quint16 port)
    : server_(new Server(identity, std::move(factory)))
{
    server_->moveToThread(&thread_);
    thread_.start();
    QString error;
    QMetaObject::invokeMethod(
        server_,
        [&] {
            if (server_->listen(address, port))
                port_ = server_->port();
            else
                error = server_->errorString();
        },
        Qt::BlockingQueuedConnection);
    if (!error.isEmpty()) {
        shutDown();
        throw RemoteError(ErrorKind::Refused, error);
    }
}

ServerThread::~ServerThread()
{
    shutDown();
}

void ServerThread::setLimits(const ConnectionLimits &limits)
{
    QMetaObject::invokeMethod(
        server_, [&] { server_->setLimits(limits); }, Qt::BlockingQueuedConnection);
}

void ServerThread::shutDown()
{
    QMetaObject::invokeMethod(
        server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

} // namespace kalvo::remote
