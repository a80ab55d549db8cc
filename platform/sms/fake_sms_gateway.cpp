/*
 * Each send or password change appends a line to the log file and then returns the answer fixed at
 * construction, whatever the account or numbers. The line is written first, so a log that cannot
 * be opened throws instead of answering. Gateways from one maker share the file and the answers.
 */
#include "platform/sms/fake_sms_gateway.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kalvo::sms {

FakeSmsGateway::FakeSmsGateway(SmsGatewaySettings settings, QString logFile, FakeAnswers answers)
    : settings_(std::move(settings)), logFile_(std::move(logFile)), answers_(std::move(answers))
{}

QString FakeSmsGateway::send(const SmsAccount &, const QString &numbers, const QString &text)
{
    log(u"send"_s, numbers, text);
    return answers_.send;
}

int FakeSmsGateway::changePassword(const SmsAccount &, const QString &)
{
    log(u"password"_s, {}, {});
    return answers_.changePassword;
}

QString FakeSmsGateway::codeText(int code) const
{
    return u"代码%1"_s.arg(code);
}

void FakeSmsGateway::log(const QString &kind, const QString &numbers, const QString &text) const
{
    // Opened anew for each call and in append mode, so the lines of several gateways collect in
    // one file.
    QFile file(logFile_);
    if (!file.open(QIODevice::Append))
        throw std::runtime_error("cannot write the SMS log " + logFile_.toStdString());
    const QJsonArray line{kind, settings_.sender, numbers, text};
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

SmsGatewayMaker FakeSmsGatewayMaker(const QString &logFile, const FakeAnswers &answers)
{
    // Captured by value, because the maker may be called after the arguments it was built from are
    // gone.
    return [logFile, answers](const SmsGatewaySettings &settings) {
        return std::make_unique<FakeSmsGateway>(settings, logFile, answers);
    };
}

} // namespace kalvo::sms
