/*
 * Turns each gateway call into one blocking form POST. Both send and changePassword go through
 * post, which adds the common fields, waits for a worker thread and reports the outcome as an
 * Answer; the two then translate that Answer into a reply text or a result code. Failures of the
 * network come back as values, not as exceptions.
 */
#include "platform/sms/http_sms_gateway.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

using namespace Qt::StringLiterals;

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
{}

QString HttpSmsGateway::send(const SmsAccount &account, const QString &numbers, const QString &text)
{
    const Answer answer = post(account, u"send"_s, {{u"numbers"_s, numbers}, {u"text"_s, text}});
    // On failure the body holds the reason, so the caller still gets a text to show.
    return answer.ok ? answer.body : u"-1:"_s + answer.body;
}

int HttpSmsGateway::changePassword(const SmsAccount &account, const QString &newPassword)
{
    if (account.user.isEmpty() || account.password.isEmpty())
        return kEmptyAccount;
    const Answer answer = post(account, u"password"_s, {{u"newpassword"_s, newPassword}});
    if (answer.hostNotFound)
        return kInvalidHost;
    // The body must be a whole number once trimmed: "2\n" gives 2, while an HTML page served with
    // status 200 gives kNetworkError.
    bool number = false;
    const int code = answer.body.trimmed().toInt(&number);
    return answer.ok && number ? code : kNetworkError;
}

QString HttpSmsGateway::codeText(int code) const
{
    switch (code) {
    case 1: return u"用户名或旧密码不正确。"_s;
    case 2: return u"新密码不符合要求。"_s;
    default: return u"错误代码%1。"_s.arg(code);
    }
}

// The request runs on a thread of its own, so that the caller's event loop
// (a connection's) serves nothing else while it waits.
HttpSmsGateway::Answer HttpSmsGateway::post(const SmsAccount &account, const QString &action,
                                            const QList<QPair<QString, QString>> &fields) const
{
    const QUrl url(settings_.address());
    // Answers as host not found, so a password change with an unusable address gives kInvalidHost
    // without any request.
    if (!url.isValid() || url.host().isEmpty())
        return {false, true, u"invalid service address"_s};
    // User information is cut from the logged address, since a URL may carry a password of its
    // own.
    if (url.scheme() == u"http")
        qCWarning(lcSms).noquote() << "the SMS service address" << url.toString(QUrl::RemoveUserInfo)
                                   << "is plain http: the account password travels unencrypted; use https";
    QList<QPair<QString, QString>> form = {
        {u"action"_s, action},           {u"user"_s, account.user},       {u"password"_s, account.password},
        {u"sender"_s, settings_.sender}, {u"fixed8"_s, settings_.fixed8}, {u"fixed3"_s, settings_.fixed3}};
    form += fields;
    const QByteArray body = FormBody(form);
    Answer answer;
    // The lambda captures by reference; that holds only because this function waits for the thread
    // before its locals go.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // Created inside the thread, because a network manager must be used in the thread it
        // belongs to.
        QNetworkAccessManager network;
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        // A stalled transfer is aborted after this time, which also emits finished; without it the
        // loop below could wait for ever.
        request.setTransferTimeout(timeoutMs_);
        QNetworkReply *reply = network.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Another success status, such as 204, is no network error but still counts as failed.
        answer.ok = reply->error() == QNetworkReply::NoError && status == 200;
        answer.hostNotFound = reply->error() == QNetworkReply::HostNotFoundError;
        answer.body = answer.ok ? QString::fromUtf8(reply->readAll()) : reply->errorString();
        delete reply;
    }));
    worker->start();
    // After the wait the worker no longer touches answer, so it is read without a lock.
    worker->wait();
    return answer;
}

SmsGatewayMaker HttpSmsGatewayMaker()
{
    return [](const SmsGatewaySettings &settings) { return std::make_unique<HttpSmsGateway>(settings); };
}

} // namespace kalvo::sms
