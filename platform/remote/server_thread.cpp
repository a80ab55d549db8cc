/*
 * Creates a Server on the caller's thread, moves it to a QThread of its own, and runs its
 * listening, limit changes and deletion there through blocking calls, so the lambdas may capture
 * the caller's locals by reference.
 */
#include "platform/remote/server_thread.h"

#include "platform/process/hand_over.h"
#include "platform/remote/remote_error.h"

namespace kalvo::remote {

ServerThread::ServerThread(const TlsIdentity &identity, SessionFactory factory, const QHostAddress &address,
                           quint16 port)
    : server_(new Server(identity, std::move(factory)))
{
    server_->moveToThread(&thread_);
    thread_.start();
    QString error;
    process::RunOnThreadOf(
        server_,
        [&] {
            if (server_->listen(address, port))
                port_ = server_->port();
            else
                error = server_->errorString();
        },
        Qt::BlockingQueuedConnection);
    // The destructor does not run after a throwing constructor, so the server and its thread are
    // ended here first.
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
    process::RunOnThreadOf(
        server_, [&] { server_->setLimits(limits); }, Qt::BlockingQueuedConnection);
}

void ServerThread::shutDown()
{
    // Needs the thread's event loop, so it comes before quit().
    process::RunOnThreadOf(
        server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

} // namespace kalvo::remote
