#pragma once
// Which kinds of network profile are dial-up lines: the ones the exchange
// windows list, dial and hang up. Ethernet, Wi-Fi and the rest are never touched.

#include <QString>

namespace kalvo::dialup {

inline bool IsDialUpType(const QString &type)
{
    return type == u"gsm" || type == u"cdma" || type == u"pppoe";
}

} // namespace kalvo::dialup
