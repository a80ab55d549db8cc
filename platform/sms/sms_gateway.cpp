/*
 * A configured serviceAddress is used unchanged, and host then plays no part in the address.
 */
#include "platform/sms/sms_gateway.h"

using namespace Qt::StringLiterals;

namespace kalvo::sms {

QString SmsGatewaySettings::address() const
{
    return serviceAddress.isEmpty() ? u"http://"_s + host + u":7001/MessageSecretry"_s : serviceAddress;
}

} // namespace kalvo::sms
