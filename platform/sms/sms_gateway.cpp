#include "platform/sms/sms_gateway.h"

namespace kalvo::sms {

QString SmsGatewaySettings::address() const
{
    return serviceAddress.isEmpty() ? QStringLiteral("http://") + host + QStringLiteral(":7001/MessageSecretry")
                                    : serviceAddress;
}

} // namespace kalvo::sms
