#include "platform/sms/http_sms_gateway.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

namespace kalvo::sms {
namespace {

Q_LOGGING_CATEGORY(lcSms, "kalvo.sms")

// The form body: every name and value percent-encoded as UTF-8.
QByteArray FormBody(const QList<QPair<QString, QString>> &fields)
{
    QByteArrayList items;
    for (const auto &[name, value] : fields)
        items << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return items.join('&');
}

} // namespace

HttpSmsGateway::HttpSmsGateway(SmsGatewaySettings settings, int timeoutMs)
    : settings_(std::move(settings)), timeoutMs_(timeoutMs)
{
}

QString HttpSmsGateway::send(const SmsAccount &account, const QString &numbers, const QString &text)
{
    const Answer answer = post(account, QStringLiteral("send"), {{QStringLiteral("numbers"), numbers},
                                                                 {QStringLiteral("text"), text}});
    return answer.ok ? answer.body : QStringLiteral("-1:") + answer.body;
}

int HttpSmsGateway::changePassword(const SmsAccount &account, const QString &newPassword)
{
    if (account.user.isEmpty() || account.password.isEmpty())
        return kEmptyAccount;
    const Answer answer = post(account, QStringLiteral("password"), {{QStringLiteral("newpassword"), newPassword}});
    if (answer.hostNotFound)
        return kInvalidHost;
    bool number = false;
    const int code = answer.body.trimmed().toInt(&number);
    return answer.ok && number ? code : kNetworkError;
}

QString HttpSmsGateway::codeText(int code) const
{
    switch (code) {
    case 1:
        return QStringLiteral("用户名或旧密码不正确。");
    case 2:
        return QStringLiteral("新密码不符合要求。");
    default:
        return QStringLiteral("错误代码%1。").arg(code);
    }
}

// The request runs on a thread of its own, so that the caller's event loop
// (a connection's) serves nothing else while it waits.
HttpSmsGateway::Answer HttpSmsGateway::post(const SmsAccount &account, const QString &action,
                                            const QList<QPair<QString, QString>> &fields) const
{
    const QUrl url(settings_.address());
    if (!url.isValid() || url.host().isEmpty())
        return {false, true, QStringLiteral("invalid service address")};
    if (url.scheme() == QLatin1String("http"))
        qCWarning(lcSms).noquote() << "the SMS service address" << url.toString(QUrl::RemoveUserInfo)
                                   << "is plain http: the account password travels unencrypted; use https";
    QList<QPair<QString, QString>> form = {{QStringLiteral("action"), action},
                                           {QStringLiteral("user"), account.user},
                                           {QStringLiteral("password"), account.password},
                                           {QStringLiteral("sender"), settings_.sender},
                                           {QStringLiteral("fixed8"), settings_.fixed8},
                                           {QStringLiteral("fixed3"), settings_.fixed3}};
    form += fields;
    const QByteArray body = FormBody(form);
    Answer answer;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QNetworkAccessManager network;
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        request.setTransferTimeout(timeoutMs_);
        QNetworkReply *reply = network.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.ok = reply->error() == QNetworkReply::NoError && status == 200;
        answer.hostNotFound = reply->error() == QNetworkReply::HostNotFoundError;
        answer.body = answer.ok ? QString::fromUtf8(reply->readAll()) : reply->errorString();
        delete reply;
    }));
    worker->start();
    worker->wait();
    return answer;
}

SmsGatewayMaker HttpSmsGatewayMaker()
{
    return [](const SmsGatewaySettings &settings) { return std::make_unique<HttpSmsGateway>(settings); };
}

} // namespace kalvo::sms
