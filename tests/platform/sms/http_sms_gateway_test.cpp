// The HTTP gateway against a local HTTP server: the form it posts, the
// answers it reads, a service that does not answer, and the warning for a
// plain http address.

#include "platform/sms/http_sms_gateway.h"
#include "tests/platform/remote/remote_test_support.h"

#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace kalvo::sms;

namespace {

// One HTTP exchange on a thread of its own: takes one request and answers
// `status` with `body`, or keeps silent.
class OneRequestServer
{
public:
    OneRequestServer(int status, const QByteArray &body, bool answers = true)
    {
        QSemaphore listening;
        thread_.reset(QThread::create([=, this, &listening] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, 0);
            port_ = server.serverPort();
            listening.release();
            if (!server.waitForNewConnection(10000))
                return;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            while (!complete() && socket->waitForReadyRead(10000))
                request_ += socket->readAll();
            if (!answers) {
                socket->waitForDisconnected(10000);
                return;
            }
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain; charset=utf-8\r\n" +
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->waitForBytesWritten(5000);
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(5000);
        }));
        thread_->start();
        listening.acquire();
    }
    ~OneRequestServer() { thread_->wait(); }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1/MessageSecretry").arg(port_); }
    // The posted form, once the exchange is over.
    QUrlQuery form() const
    {
        thread_->wait();
        return QUrlQuery(QString::fromUtf8(request_.mid(request_.indexOf("\r\n\r\n") + 4)));
    }
    QByteArray head() const { return request_.left(request_.indexOf("\r\n\r\n")); }

private:
    bool complete() const
    {
        const qsizetype end = request_.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const qsizetype at = request_.toLower().indexOf("content-length:");
        const qsizetype length = request_.mid(at + 15, request_.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        return request_.size() - end - 4 >= length;
    }

    std::unique_ptr<QThread> thread_;
    quint16 port_ = 0;
    QByteArray request_;
};

SmsGatewaySettings Settings(const QString &address)
{
    return {QStringLiteral("127.0.0.1"), address, QStringLiteral("13900000000"), QStringLiteral("12345678"),
            QStringLiteral("123")};
}

QString Field(const QUrlQuery &form, const QString &name)
{
    return form.queryItemValue(name, QUrl::FullyDecoded);
}

const SmsAccount kAccount{QStringLiteral("shop"), QStringLiteral("p&w=%+")};

TEST(HttpSmsGateway, SendPostsTheFormWithEveryCharacterKept)
{
    OneRequestServer service(200, "0:ok");
    HttpSmsGateway gateway(Settings(service.address()));
    const QString text = QStringLiteral("a&b=c%d+e f 中文\n第二行");
    EXPECT_EQ(gateway.send(kAccount, QStringLiteral("13800000001,13800000002"), text), QStringLiteral("0:ok"));
    const QUrlQuery form = service.form();
    EXPECT_TRUE(service.head().startsWith("POST /MessageSecretry ")) << service.head().toStdString();
    EXPECT_TRUE(service.head().contains("application/x-www-form-urlencoded"));
    EXPECT_EQ(Field(form, QStringLiteral("action")), QStringLiteral("send"));
    EXPECT_EQ(Field(form, QStringLiteral("text")), text);
    EXPECT_EQ(Field(form, QStringLiteral("numbers")), QStringLiteral("13800000001,13800000002"));
    EXPECT_EQ(Field(form, QStringLiteral("user")), kAccount.user);
    EXPECT_EQ(Field(form, QStringLiteral("password")), kAccount.password);
    EXPECT_EQ(Field(form, QStringLiteral("sender")), QStringLiteral("13900000000"));
    EXPECT_EQ(Field(form, QStringLiteral("fixed8")), QStringLiteral("12345678"));
    EXPECT_EQ(Field(form, QStringLiteral("fixed3")), QStringLiteral("123"));
}

TEST(HttpSmsGateway, PasswordChangeAnswersTheServicesCode)
{
    const struct {
        int status;
        QByteArray body;
        int code;
    } cases[] = {{200, "0", kChanged}, {200, " 1\n", 1}, {200, "busy", kNetworkError}, {500, "0", kNetworkError}};
    for (const auto &c : cases) {
        OneRequestServer service(c.status, c.body);
        HttpSmsGateway gateway(Settings(service.address()));
        EXPECT_EQ(gateway.changePassword(kAccount, QStringLiteral("n&w")), c.code) << c.body.toStdString();
        const QUrlQuery form = service.form();
        EXPECT_EQ(Field(form, QStringLiteral("action")), QStringLiteral("password"));
        EXPECT_EQ(Field(form, QStringLiteral("newpassword")), QStringLiteral("n&w"));
    }
    HttpSmsGateway unused(Settings(QStringLiteral("http://127.0.0.1:1/")));
    EXPECT_EQ(unused.changePassword({QStringLiteral("shop"), QString()}, QStringLiteral("x")), kEmptyAccount);
    EXPECT_EQ(unused.codeText(2), QStringLiteral("新密码不符合要求。"));
}

TEST(HttpSmsGateway, AServiceThatDoesNotAnswerFails)
{
    OneRequestServer silent(200, {}, false);
    HttpSmsGateway gateway(Settings(silent.address()), 300);
    const QString reply = gateway.send(kAccount, QStringLiteral("13800000001"), QStringLiteral("hi"));
    EXPECT_TRUE(reply.startsWith(QStringLiteral("-1:"))) << reply.toStdString();
    EXPECT_FALSE(reply.contains(QStringLiteral(":ok")));

    OneRequestServer failing(503, "0:ok");
    EXPECT_FALSE(HttpSmsGateway(Settings(failing.address())).send(kAccount, QStringLiteral("1"), QStringLiteral("x"))
                     .contains(QStringLiteral(":ok")));
}

TEST(HttpSmsGateway, APlainHttpAddressIsWarnedOfAndTheDefaultAddressUsesTheHost)
{
    EXPECT_EQ(SmsGatewaySettings{QStringLiteral("sms.example.com")}.address(),
              QStringLiteral("http://sms.example.com:7001/MessageSecretry"));
    kalvo::remote::test::LogCapture log("kalvo.sms");
    HttpSmsGateway(Settings(QStringLiteral("https://127.0.0.1:1/MessageSecretry")))
        .send(kAccount, QStringLiteral("1"), QStringLiteral("x"));
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(u'\n').toStdString();
    HttpSmsGateway(Settings(QStringLiteral("http://127.0.0.1:1/MessageSecretry")))
        .send(kAccount, QStringLiteral("1"), QStringLiteral("x"));
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().first().contains(QStringLiteral("plain http")));
    EXPECT_FALSE(log.messages().first().contains(kAccount.password));
}

} // namespace
