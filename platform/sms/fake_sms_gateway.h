#pragma once
// A gateway for tests (`server --sms-fake FILE`): sends nothing, appends one
// line per call to its log file, a JSON array [kind, sender, numbers, text]
// with kind "send" or "password" (numbers and text empty for a password
// change), and gives fixed answers. No password is written.

#include "platform/sms/sms_gateway.h"

namespace kalvo::sms {

struct FakeAnswers {
    QString send = QStringLiteral("0:ok");
    int changePassword = kChanged;
};

class FakeSmsGateway : public SmsGateway
{
public:
    FakeSmsGateway(SmsGatewaySettings settings, QString logFile, FakeAnswers answers = {});

    QString send(const SmsAccount &account, const QString &numbers, const QString &text) override;
    int changePassword(const SmsAccount &account, const QString &newPassword) override;
    // "代码" and the code.
    QString codeText(int code) const override;

private:
    void log(const QString &kind, const QString &numbers, const QString &text) const;

    SmsGatewaySettings settings_;
    QString logFile_;
    FakeAnswers answers_;
};

SmsGatewayMaker FakeSmsGatewayMaker(const QString &logFile, const FakeAnswers &answers = {});

} // namespace kalvo::sms
