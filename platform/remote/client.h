#pragma once
// The client side of the transport: a blocking connection to one server,
// used from one thread (the window thread of the client, or kalvo-cli).
// Calls wait without a time limit while the connection lives (an audit may
// take long); a broken connection is noticed by TCP keepalive within about a
// minute and a half.
//
// Errors are RemoteError: Refused when nobody listens, the server's
// certificate is not trusted, or the server refuses; Lost when the connection
// breaks or is not open; ServerError when the request failed on the server
// (the connection stays open).

#include "platform/db/row_set.h"
#include "platform/remote/frame.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/messages.h"
#include "platform/remote/protocol.h"
#include "platform/remote/trust_store.h"

#include <QSslCertificate>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>

class QSslSocket;

namespace kalvo::remote {

// Called as a packet's rows arrive, with the rows received so far (the
// server sends them while its statement runs, so their number is not known before).
using ProgressCallback = std::function<void(qint64 received)>;

class Client
{
public:
    explicit Client(TrustStore trust);
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    // Connects and completes the TLS handshake within 30 seconds, checking
    // the server's certificate with the trust store (and recording it on first use).
    void connectTo(const QString &host, quint16 port = kDefaultPort);
    bool isConnected() const;
    void close();

    QString call(const QString &method, const QStringList &args = {});
    // Reads a data packet; `progress` is called after each part of its rows.
    // An error that comes after some rows throws, the rows dropped.
    // A progress callback that throws cancels the transfer and closes the connection.
    db::RowSet open(int provider, const QString &sql, const ProgressCallback &progress = {});
    qint64 execute(int provider, const QString &sql);
    // More than kMaxAppliedRows changes go in parts of that many, each applied on its own.
    ApplyResult apply(int provider, const ApplyRequest &request);

    // The certificate of the server connected to.
    QSslCertificate serverCertificate() const;

private:
    Reply exchange(Request request, Reply::Kind expected);
    quint64 send(Request request);
    Reply receive(quint64 id, Reply::Kind expected);
    Reply interpret(const QByteArray &message, quint64 id, Reply::Kind expected);
    const QByteArray &nextMessage();
    void receiveRows(quint64 id, db::RowSet &rows, const ProgressCallback &progress);
    [[noreturn]] void misunderstood(const ProtocolError &error);
    [[noreturn]] void lose(const QString &reason);

    TrustStore trust_;
    QThreadPool decoders_; // decodes the rows of a large packet as it comes
    std::unique_ptr<QSslSocket> socket_;
    QString server_;
    quint64 lastId_ = 0;
    FrameReader frames_;
    QByteArray message_; // the reply being read
};

} // namespace kalvo::remote
