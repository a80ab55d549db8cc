#pragma once
// Short messages go out through the server, which holds the SMS account and
// talks to the gateway; the client only names the numbers and the text.

#include <QString>

namespace kalvo::client {

class RemoteData;

// A mobile number: exactly 11 digits.
bool IsMobileNumber(const QString &text);

// Sends `text` to `numbers` ("sendsms"); answers a refusal
// (reply::IsSmsRefusal) or the gateway's reply, ":ok" in it when sent.
QString SendSms(RemoteData &data, const QString &numbers, const QString &text);

} // namespace kalvo::client
