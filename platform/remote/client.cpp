#include "platform/remote/client.h"

#include "platform/remote/frame.h"
#include "platform/remote/packet_decoder.h"
#include "platform/remote/socket_error_text.h"
#include "platform/remote/socket_options.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

constexpr int kConnectTimeoutMs = 30 * 1000;
// Decrypted bytes the socket holds before the frame being read takes them.
constexpr qint64 kSocketBufferBytes = 64 * 1024;
// Threads that decode the messages of one large packet at once.
constexpr int kDecodingThreads = 4;

QSslConfiguration ClientTls()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // No authority vouches for a server: only the trust store does.
    tls.setCaCertificates({});
    return tls;
}

} // namespace

Client::Client(TrustStore trust) : trust_(std::move(trust))
{
    decoders_.setMaxThreadCount(std::min(QThread::idealThreadCount(), kDecodingThreads));
}

Client::~Client()
{
    close();
}

void Client::connectTo(const QString &host, quint16 port)
{
    close();
    server_ = ServerAddress(host, port);
    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(ClientTls());
    socket->setReadBufferSize(kSocketBufferBytes); // the rest waits in the kernel until a frame takes it
    std::optional<RemoteError> refusal;
    // Certificate errors are expected (the certificate is self-signed); they
    // are passed over only for the certificate the trust store accepts.
    const auto check = QObject::connect(socket.get(), &QSslSocket::sslErrors, socket.get(), [&] {
        try {
            trust_.check(server_, socket->peerCertificate());
            socket->ignoreSslErrors();
        } catch (const RemoteError &e) {
            refusal = e;
        }
    });
    socket->connectToHostEncrypted(host, port);
    const bool encrypted = socket->waitForEncrypted(kConnectTimeoutMs);
    QObject::disconnect(check);
    if (refusal)
        throw *refusal;
    if (!encrypted)
        throw RemoteError(ErrorKind::Refused,
                          u"无法连接到服务器 %1（%2）。"_s.arg(server_, SocketErrorText(socket->error())));
    if (trust_.check(server_, socket->peerCertificate()) == TrustStore::Verdict::New)
        trust_.remember(server_, socket->peerCertificate());
    TuneConnection(*socket);
    socket_ = std::move(socket);
}

bool Client::isConnected() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void Client::close()
{
    if (!socket_)
        return;
    // Every request has had its reply, so nothing is left to send: the connection ends at once. A
    // graceful TLS close, waiting for the peer's, crashed now and then inside Qt's TLS socket when
    // the server closed its side during the wait.
    socket_->abort();
    socket_.reset();
    frames_.reset();
}

QSslCertificate Client::serverCertificate() const
{
    return socket_ ? socket_->peerCertificate() : QSslCertificate();
}

QString Client::call(const QString &method, const QStringList &args)
{
    Request request;
    request.kind = Request::Call;
    request.method = method;
    request.args = args;
    return exchange(std::move(request), Reply::Text).text;
}

db::RowSet Client::open(int provider, const QString &sql, const ProgressCallback &progress)
{
    Request request;
    request.kind = Request::Open;
    request.provider = provider;
    request.sql = sql;
    const quint64 id = send(std::move(request));
    const Reply head = receive(id, Reply::Packet);
    db::RowSet rows(head.columns);
    try {
        receiveRows(id, rows, progress);
    } catch (const RemoteError &) {
        throw;
    } catch (...) {
        socket_->abort(); // the rest of the packet is still on its way
        throw;
    }
    return rows;
}

// The rows messages until the count that closes the packet. Progress counts
// the rows received, which the decoder's thread may not have added yet.
void Client::receiveRows(quint64 id, db::RowSet &rows, const ProgressCallback &progress)
{
    PacketDecoder decoder(rows, id, decoders_);
    qint64 received = 0;
    try {
        for (std::optional<qint64> size = RowsMessageSize(nextMessage()); size; size = RowsMessageSize(nextMessage())) {
            decoder.add(message_);
            received += *size;
            if (progress && *size > 0)
                progress(received);
        }
        const Reply end = interpret(message_, id, Reply::Count); // throws the error sent in place of rows
        if (end.count != received)
            lose(u"数据包有%1行，而服务器说有%2行"_s.arg(received).arg(end.count));
        decoder.finish();
    } catch (const ProtocolError &e) {
        misunderstood(e);
    }
}

qint64 Client::execute(int provider, const QString &sql)
{
    Request request;
    request.kind = Request::Execute;
    request.provider = provider;
    request.sql = sql;
    return exchange(std::move(request), Reply::Count).count;
}

ApplyResult Client::apply(int provider, const ApplyRequest &changes)
{
    ApplyResult result;
    for (qsizetype first = 0; first == 0 || first < changes.changes.size(); first += kMaxAppliedRows) {
        Request request;
        request.kind = Request::Apply;
        request.provider = provider;
        request.apply = {changes.table, changes.keyColumn, changes.changes.mid(first, kMaxAppliedRows)};
        result.insertedIds += exchange(std::move(request), Reply::Applied).ids;
    }
    return result;
}

Reply Client::exchange(Request request, Reply::Kind expected)
{
    return receive(send(std::move(request)), expected);
}

quint64 Client::send(Request request)
{
    if (!isConnected())
        throw RemoteError(ErrorKind::Lost, u"没有连接到服务器。"_s);
    request.id = ++lastId_;
    FrameWriter frame;
    WriteRequest(frame.begin(), request);
    frame.end();
    const QByteArrayView bytes = frame.bytes();
    const qsizetype bound = MaxRequestSize(request.kind);
    if (bytes.size() - kFrameHeaderSize > bound) // the server would close the connection
        throw RemoteError(ErrorKind::Refused, u"请求太大（%1字节），服务器只接受%2字节以内的这类请求。"_s
                                                  .arg(bytes.size() - kFrameHeaderSize)
                                                  .arg(bound));
    socket_->write(bytes.data(), bytes.size());
    while (socket_->bytesToWrite() > 0)
        if (!socket_->waitForBytesWritten(-1))
            lose(SocketErrorText(socket_->error()));
    return request.id;
}

Reply Client::receive(quint64 id, Reply::Kind expected)
{
    return interpret(nextMessage(), id, expected);
}

Reply Client::interpret(const QByteArray &message, quint64 id, Reply::Kind expected)
{
    Reply reply;
    try {
        reply = ReadReply(message, nullptr);
    } catch (const ProtocolError &e) {
        misunderstood(e);
    }
    if (reply.id != id)
        lose(u"服务器回答了请求%1，而不是请求%2"_s.arg(reply.id).arg(id));
    if (reply.kind == Reply::Error) {
        if (reply.error == ErrorKind::Lost)
            close();
        throw RemoteError(reply.error, reply.text);
    }
    if (reply.kind != expected)
        lose(u"服务器的回答与请求不符"_s);
    return reply;
}

const QByteArray &Client::nextMessage()
{
    try {
        while (!frames_.read(*socket_, message_))
            if (!socket_->waitForReadyRead(-1))
                lose(SocketErrorText(socket_->error()));
    } catch (const ProtocolError &e) {
        misunderstood(e);
    }
    return message_;
}

void Client::misunderstood(const ProtocolError &error)
{
    lose(u"服务器的回答无法识别（%1）"_s.arg(error.reason()));
}

void Client::lose(const QString &reason)
{
    socket_->abort();
    throw RemoteError(ErrorKind::Lost, u"与服务器 %1 的连接已断开：%2。"_s.arg(server_, reason));
}

} // namespace kalvo::remote
