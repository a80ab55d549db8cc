/*
 * Checks the form of a mobile number and passes messages on to the server's "sendsms" call.
 */
#include "client/core/sms_sending.h"

#include "client/core/remote_data.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::client {

bool IsMobileNumber(const QString &text)
{
    // Only the ASCII digits count, so full-width digits, spaces or a leading "+" make it false.
    return text.size() == 11 && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString SendSms(RemoteData &data, const QString &numbers, const QString &text)
{
    return data.call(u"sendsms"_s, {numbers, text});
}

} // namespace kalvo::client
