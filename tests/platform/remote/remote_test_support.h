#pragma once
// Helpers of the transport's tests (and of the server's tests through the
// protocol): a TLS identity, a session handler whose answers a test sets, a
// raw peer that sends any bytes to a server from any loopback address, a
// fake server that follows a script, and a capture of a log category.

#include "platform/remote/client.h"
#include "platform/remote/server_thread.h"
#include "platform/remote/session_handler.h"
#include "platform/remote/tls_identity.h"
#include "tests/support/patience.h"

#include <QMutex>
#include <QSslSocket>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <thread>

namespace kalvo::remote::test {

// A new identity in a temporary folder of its own.
class TestIdentity
{
public:
    TestIdentity() : identity_(LoadOrCreateTlsIdentity(folder_.path())) {}
    const TlsIdentity &identity() const { return identity_; }
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    TlsIdentity identity_;
};

// Answers as its members say; by default a call echoes "method:arg,arg".
struct ScriptedHandler : SessionHandler {
    std::function<QString(const QString &, const QStringList &)> onCall =
        [](const QString &method, const QStringList &args) { return method + u':' + args.join(u','); };
    std::function<db::RowSet(int, const QString &)> onOpen = [](int, const QString &) { return db::RowSet(); };
    // When set, answers an open in place of onOpen, handing its rows over in parts.
    std::function<void(int, const QString &, db::RowSink &)> onOpenInParts;
    std::function<qint64(int, const QString &)> onExecute = [](int, const QString &) { return 0; };
    std::function<ApplyResult(int, const ApplyRequest &)> onApply = [](int, const ApplyRequest &) {
        return ApplyResult{};
    };
    std::function<void()> onInterrupt = [] {};
    bool endAfterNextReply = false;
    bool loggedIn = true; // a test of the limits before login starts it false

    QString call(const QString &method, const QStringList &args) override { return onCall(method, args); }
    void open(int provider, const QString &sql, db::RowSink &rows) override
    {
        if (onOpenInParts)
            onOpenInParts(provider, sql, rows);
        else
            db::SendRows(onOpen(provider, sql), rows);
    }
    qint64 execute(int provider, const QString &sql) override { return onExecute(provider, sql); }
    ApplyResult apply(int provider, const ApplyRequest &request) override { return onApply(provider, request); }
    bool endRequested() const override { return endAfterNextReply; }
    bool authenticated() const override { return loggedIn; }
    void interrupt() override { onInterrupt(); }
};

// A factory of ScriptedHandlers that `setUp` prepares (on the connection's thread).
SessionFactory ScriptedFactory(std::function<void(ScriptedHandler &)> setUp = {});

// A client trusting only `identity`'s certificate, connected to 127.0.0.1:`port`.
std::unique_ptr<Client> ConnectedClient(const TlsIdentity &identity, quint16 port);

// 127.0.0.`machine`: Linux routes all of 127/8 to this machine, so a
// connection from such an address stands for a client on another machine.
QHostAddress LoopbackAddress(int machine);

// A connection to a server on 127.0.0.1 that sends raw bytes instead of the
// protocol, or calls through it; TLS, or plain TCP that never starts TLS.
class RawPeer
{
public:
    enum Security { Tls, PlainTcp };
    // Connected (and with Tls, through the handshake), or throws.
    RawPeer(const TlsIdentity &server, quint16 port, const QHostAddress &from = LoopbackAddress(1),
            Security security = Tls);
    // Sends all of `bytes`; false when the connection broke first or took
    // no more of them for `timeoutMs`.
    bool send(const QByteArray &bytes, int timeoutMs = kalvo::test::kPatienceMs);
    // Sends `request` in its frame, its id the next of this peer's, without waiting for the reply.
    bool send(Request request);
    // A call through the protocol: the reply's text (an error's message), or
    // empty when the connection closed first.
    QString call(const QString &method, const QStringList &args = {});
    // The next frame's message the server sent; empty when it closed first or sent nothing for `timeoutMs`.
    QByteArray receiveFrame(int timeoutMs = kalvo::test::kPatienceMs);
    // Waits until the server has closed the connection; what it sent before is in received().
    bool waitUntilClosed(int timeoutMs = kalvo::test::kPatienceMs);
    // Whether the connection is open: a close that the server made earlier has reached this side.
    bool isOpen() { return !waitUntilClosed(1); }
    const QByteArray &received() const { return received_; }
    void close() { socket_.abort(); }

private:
    QSslSocket socket_;
    QByteArray received_;
    quint64 lastId_ = 0;
};

// Serves one connection on a thread of its own: completes the TLS handshake,
// then runs `script` on the socket.
class FakeServer
{
public:
    using Script = std::function<void(QSslSocket &)>;
    FakeServer(const TlsIdentity &identity, Script script);
    ~FakeServer();
    quint16 port() const { return port_; }

private:
    std::thread thread_;
    quint16 port_ = 0;
};

// The next frame's message from a socket, waiting for it; empty when the
// connection closes first or nothing comes for `timeoutMs`.
QByteArray ReceiveFrame(QSslSocket &socket, int timeoutMs = kalvo::test::kPatienceMs);
// A frame around `message`.
QByteArray Frame(const QByteArray &message);

// Collects a log category (the transport's by default) while it lives.
class LogCapture
{
public:
    explicit LogCapture(const char *category = "kalvo.remote");
    ~LogCapture();
    // Waits until a message containing `text` was logged.
    bool waitFor(const QString &text, int timeoutMs = kalvo::test::kPatienceMs) const;
    QStringList messages() const;

private:
    static void Handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static LogCapture *active_;
    static QMutex mutex_; // around active_ and what it collects: messages come from any thread
    const char *category_;
    QStringList messages_;
    QtMessageHandler previous_;
};

// Polls `condition` until it holds or `timeoutMs` passed.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = kalvo::test::kPatienceMs);

} // namespace kalvo::remote::test
