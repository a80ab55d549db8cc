#pragma once
// The SMS gateway: the outside service that sends short messages and keeps
// the account they are sent under. The server alone talks to it; the account
// password reaches the gateway and nothing else.

#include <QString>
#include <functional>
#include <memory>

namespace kalvo::sms {

// How the gateway is reached, fixed for the installation.
struct SmsGatewaySettings {
    QString host;
    QString serviceAddress; // empty: "http://" + host + ":7001/MessageSecretry"
    QString sender;         // the sender number handed over with every call
    QString fixed8;         // a fixed 8-digit value handed over with every call
    QString fixed3;         // a fixed 3-digit value handed over with every call

    QString address() const;
};

struct SmsAccount {
    QString user;
    QString password;
};

// Result codes of a password change that the gateway itself gives.
inline constexpr int kChanged = 0;
inline constexpr int kNetworkError = -1;
inline constexpr int kEmptyAccount = -2;
inline constexpr int kInvalidHost = -3;

class SmsGateway
{
public:
    virtual ~SmsGateway() = default;
    // Sends `text` as one message to `numbers` (handed on unchanged); answers
    // the gateway's reply, which holds ":ok" when the message went out.
    virtual QString send(const SmsAccount &account, const QString &numbers, const QString &text) = 0;
    // Changes the password of `account` (its current password) to
    // `newPassword`; answers a result code (above, or the service's own).
    virtual int changePassword(const SmsAccount &account, const QString &newPassword) = 0;
    // The text of a result code that is none of the gateway's own.
    virtual QString codeText(int code) const = 0;
};

using SmsGatewayMaker = std::function<std::unique_ptr<SmsGateway>(const SmsGatewaySettings &settings)>;

} // namespace kalvo::sms
