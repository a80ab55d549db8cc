#pragma once
// The gateway reached over HTTP: one form POST per call to the service
// address, "application/x-www-form-urlencoded" in UTF-8 (every field
// percent-encoded, so "&", "=", "%" and "+" in a text arrive as typed):
//
//   action       "send" or "password"
//   user         the account's user name
//   password     the account's (current) password
//   sender       the sender number
//   fixed8       the fixed 8-digit value
//   fixed3       the fixed 3-digit value
//   numbers      send: the destination numbers, as given (comma-separated)
//   text         send: the message
//   newpassword  password: the new password
//
// The service answers 200 with a UTF-8 body: to "send" its reply text
// ("…:ok…" when sent), to "password" a whole number, 0 when changed, 1 when
// the user name or current password is wrong, 2 when the new password is not
// accepted. A call that gets no answer within 30 seconds, or no 200 answer,
// fails: a send answers "-1:" and the reason, a password change −1 (−3 when
// the host is not found). A password change with an empty user name or
// current password answers −2 and sends nothing.
//
// Use an "https://" service address: it is taken as configured. A plain
// "http://" one carries the account password readable on the network, and
// each call logs a warning (category "kalvo.sms") saying so.

#include "platform/sms/sms_gateway.h"

namespace kalvo::sms {

class HttpSmsGateway : public SmsGateway
{
public:
    explicit HttpSmsGateway(SmsGatewaySettings settings, int timeoutMs = 30000);

    QString send(const SmsAccount &account, const QString &numbers, const QString &text) override;
    int changePassword(const SmsAccount &account, const QString &newPassword) override;
    QString codeText(int code) const override;

private:
    struct Answer {
        bool ok = false;
        bool hostNotFound = false;
        QString body; // the service's body, or why there is none
    };
    Answer post(const SmsAccount &account, const QString &action, const QList<QPair<QString, QString>> &fields) const;

    SmsGatewaySettings settings_;
    int timeoutMs_;
};

SmsGatewayMaker HttpSmsGatewayMaker();

} // namespace kalvo::sms
