// The HTTP gateway against a local HTTP server: the form it posts, the
// answers it reads, a service that does not answer, and the warning for a
// plain http address.

#include "platform/sms/http_sms_gateway.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/patience.h"

#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace http_sms_gateway_test {

using namespace Qt::StringLiterals;

using namespace kalvo::sms;

// One HTTP exchange on a thread of its own: takes one request and answers
// `status` with `body`, or keeps silent.
class OneRequestServer
{
public:
    // Returns only once the server listens, so address() has its port from the start.
    OneRequestServer(int status, const QByteArray &body, bool answers = true)
    {
        QSemaphore listening;
        // The thread outlives the constructor and therefore copies status, body and answers. Only
        // the semaphore is taken by reference, which holds because the constructor waits for its
        // release.
        thread_.reset(QThread::create([=, this, &listening] {
            QTcpServer server;
            // Port 0 lets the system pick a free port.
            server.listen(QHostAddress::LocalHost, 0);
            port_ = server.serverPort();
            listening.release();
            if (!server.waitForNewConnection(kalvo::test::kPatienceMs))
                return;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            // A request may arrive in pieces, so reading goes on until the announced length is
            // there or a wait fails.
            while (!complete() && socket->waitForReadyRead(kalvo::test::kPatienceMs))
                request_ += socket->readAll();
            if (!answers) {
                // Keeps the connection open without a word until the client gives up or the
                // patience runs out.
                socket->waitForDisconnected(kalvo::test::kPatienceMs);
                return;
            }
            socket->write(
                "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain; charset=utf-8\r\n" +
                "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // No event loop runs in this thread, so the blocking wait is what sends the bytes out.
            socket->waitForBytesWritten(kalvo::test::kPatienceMs);
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(kalvo::test::kPatienceMs);
        }));
        thread_->start();
        listening.acquire();
    }
    // The thread uses the members, so they must not go before it has ended.
    ~OneRequestServer() { thread_->wait(); }

    QString address() const { return u"http://127.0.0.1:%1/MessageSecretry"_s.arg(port_); }
    // The posted form, once the exchange is over.
    QUrlQuery form() const
    {
        thread_->wait();
        return QUrlQuery(QString::fromUtf8(request_.mid(request_.indexOf("\r\n\r\n") + 4)));
    }
    // Does not wait for the thread; call form() first, as the send test does.
    QByteArray head() const { return request_.left(request_.indexOf("\r\n\r\n")); }

private:
    bool complete() const
    {
        const qsizetype end = request_.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        // Header names may come in any case; lowering them keeps the byte positions, so the index
        // also fits request_.
        const qsizetype at = request_.toLower().indexOf("content-length:");
        // The name with its colon is 15 bytes long: from "Content-Length: 42" this takes " 42",
        // trimmed to 42.
        const qsizetype length = request_.mid(at + 15, request_.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        return request_.size() - end - 4 >= length;
    }

    std::unique_ptr<QThread> thread_;
    quint16 port_ = 0;
    // Written by the server's thread alone and read elsewhere after that thread has ended.
    QByteArray request_;
};

SmsGatewaySettings Settings(const QString &address)
{
    return {u"127.0.0.1"_s, address, u"13900000000"_s, u"12345678"_s, u"123"_s};
}

QString Field(const QUrlQuery &form, const QString &name)
{
    // QUrlQuery leaves a plus sign as it is, so a space posted as "+" would come back as a plus
    // and fail the comparison.
    return form.queryItemValue(name, QUrl::FullyDecoded);
}

// The password is made of characters that separate or escape form fields, so a missing escape
// shows.
const SmsAccount kAccount{u"shop"_s, u"p&w=%+"_s};

TEST(HttpSmsGateway, SendPostsTheFormWithEveryCharacterKept)
{
    OneRequestServer service(200, "0:ok");
    HttpSmsGateway gateway(Settings(service.address()));
    const QString text = u"a&b=c%d+e f 中文\n第二行"_s;
    EXPECT_EQ(gateway.send(kAccount, u"13800000001,13800000002"_s, text), u"0:ok"_s);
    const QUrlQuery form = service.form();
    EXPECT_TRUE(service.head().startsWith("POST /MessageSecretry ")) << service.head().toStdString();
    EXPECT_TRUE(service.head().contains("application/x-www-form-urlencoded"));
    EXPECT_EQ(Field(form, u"action"_s), u"send"_s);
    EXPECT_EQ(Field(form, u"text"_s), text);
    EXPECT_EQ(Field(form, u"numbers"_s), u"13800000001,13800000002"_s);
    EXPECT_EQ(Field(form, u"user"_s), kAccount.user);
    EXPECT_EQ(Field(form, u"password"_s), kAccount.password);
    EXPECT_EQ(Field(form, u"sender"_s), u"13900000000"_s);
    EXPECT_EQ(Field(form, u"fixed8"_s), u"12345678"_s);
    EXPECT_EQ(Field(form, u"fixed3"_s), u"123"_s);
}

TEST(HttpSmsGateway, PasswordChangeAnswersTheServicesCode)
{
    const struct {
        int status;
        QByteArray body;
        int code;
    } cases[] = {{200, "0", kChanged}, {200, " 1\n", 1}, {200, "busy", kNetworkError}, {500, "0", kNetworkError}};
    for (const auto &c : cases) {
        // A server takes a single request, so each case needs its own.
        OneRequestServer service(c.status, c.body);
        HttpSmsGateway gateway(Settings(service.address()));
        EXPECT_EQ(gateway.changePassword(kAccount, u"n&w"_s), c.code) << c.body.toStdString();
        const QUrlQuery form = service.form();
        EXPECT_EQ(Field(form, u"action"_s), u"password"_s);
        EXPECT_EQ(Field(form, u"newpassword"_s), u"n&w"_s);
    }
    HttpSmsGateway unused(Settings(u"http://127.0.0.1:1/"_s));
    // The empty password decides the answer, not the unreachable address.
    EXPECT_EQ(unused.changePassword({u"shop"_s, QString()}, u"x"_s), kEmptyAccount);
    EXPECT_EQ(unused.codeText(2), u"新密码不符合要求。"_s);
}

TEST(HttpSmsGateway, AServiceThatDoesNotAnswerFails)
{
    OneRequestServer silent(200, {}, false);
    // The second argument shortens the wait for an answer, so the test need not sit out the
    // default.
    HttpSmsGateway gateway(Settings(silent.address()), 300);
    const QString reply = gateway.send(kAccount, u"13800000001"_s, u"hi"_s);
    EXPECT_TRUE(reply.startsWith(u"-1:"_s)) << reply.toStdString();
    EXPECT_FALSE(reply.contains(u":ok"_s));

    // The body alone would read as success; the 503 status must outweigh it.
    OneRequestServer failing(503, "0:ok");
    EXPECT_FALSE(HttpSmsGateway(Settings(failing.address())).send(kAccount, u"1"_s, u"x"_s).contains(u":ok"_s));
}

TEST(HttpSmsGateway, APlainHttpAddressIsWarnedOfAndTheDefaultAddressUsesTheHost)
{
    // Only the host is set here, so the address is built from it with the default port and path.
    EXPECT_EQ(SmsGatewaySettings{u"sms.example.com"_s}.address(), u"http://sms.example.com:7001/MessageSecretry"_s);
    kalvo::remote::test::LogCapture log("kalvo.sms");
    // Nothing needs to answer: the replies are ignored and only the log counts. The https call
    // must add no line, so the single message below comes from the http call.
    HttpSmsGateway(Settings(u"https://127.0.0.1:1/MessageSecretry"_s)).send(kAccount, u"1"_s, u"x"_s);
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(u'\n').toStdString();
    HttpSmsGateway(Settings(u"http://127.0.0.1:1/MessageSecretry"_s)).send(kAccount, u"1"_s, u"x"_s);
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().first().contains(u"plain http"_s));
    EXPECT_FALSE(log.messages().first().contains(kAccount.password));
}

} // namespace http_sms_gateway_test
