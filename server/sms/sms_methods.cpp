/*
 * Two remote methods use the account set's SMS account through a gateway opened anew for each
 * call. Sendsms unseals the stored password and sends the text part by part; Smspassword asks the
 * gateway first and stores the new password only once the gateway has changed it. A missing
 * account is answered before a gateway is opened.
 */
#include "server/sms/sms_methods.h"

#include "common/replies.h"
#include "platform/secrets/secret_box.h"
#include "platform/sms/split_sms_text.h"
#include "server/session/tglasses.h"
#include "server/settings/server_settings.h"
#include "server/sms/sms_account.h"
#include "server/sms/sms_gateway_rows.h"
#include "server/transaction/write_transaction.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kSent = u":ok"_s;

} // namespace

QString Sendsms(Tglasses &session, const QStringList &args)
{
    db::Connection &db = session.db();
    const QString user = StoredSmsUser(db);
    if (user.isEmpty())
        return reply::kNoSmsAccount;
    // No value means the stored text did not open. A password that opens but is empty counts as a
    // missing account, so the two cases get different replies.
    const std::optional<QString> password = session.settings().secrets().open(StoredSmsPassword(db));
    if (!password)
        return reply::kSmsPasswordUnreadable;
    if (password->isEmpty())
        return reply::kNoSmsAccount;
    const auto gateway = OpenSmsGateway(session.settings());
    QString answer;
    // If the second of three parts is refused, the first has already gone out, the third is not
    // tried and the refusal is the answer.
    for (const QString &part : sms::SplitSmsText(args[1])) {
        answer = gateway->send({user, *password}, args[0], part);
        if (!answer.contains(kSent))
            break;
    }
    return answer;
}

QString Smspassword(Tglasses &session, const QStringList &args)
{
    const QString &user = args[0], &current = args[1], &newPassword = args[2];
    db::Connection &db = session.db();
    if (StoredSmsUser(db).isEmpty())
        return reply::kNoSmsAccount;
    const auto gateway = OpenSmsGateway(session.settings());
    const int code = gateway->changePassword({user, current}, newPassword);
    const QString message = PasswordChangeMessage(code, *gateway);
    // The transaction opens only after the gateway has answered, so it does not span the network
    // call.
    if (code != sms::kChanged)
        return message;
    return RunWrite(db, db::TransactionMode::Write, reply::kFailed, [&] {
        StoreSmsAccount(db, session.settings().secrets(), user, newPassword);
        return message;
    });
}

QString PasswordChangeMessage(int code, const sms::SmsGateway &gateway)
{
    switch (code) {
    case sms::kInvalidHost: return u"错误：无效的域名或IP地址! "_s;
    case sms::kEmptyAccount: return u"错误：用户名、密码均不能为空！"_s;
    case sms::kNetworkError: return u"错误：网络连接出错或服务器忙，请检查网络连接或稍后再试！"_s;
    case sms::kChanged: return u"修改成功！"_s;
    // A code without a text of its own is explained in the gateway's words.
    default: return u"修改失败！"_s + gateway.codeText(code);
    }
}

QList<IglassesMethod> SmsMethods()
{
    return {
        {u"sendsms"_s, Sendsms},
        {u"smspassword"_s, Smspassword},
    };
}

} // namespace kalvo::server
