/*
 * Asks the system for the peer of a connected descriptor and folds IPv4-mapped IPv6 into plain
 * IPv4, so one peer compares equal on either socket.
 */
#include "platform/remote/peer_address.h"

#include <sys/socket.h>

namespace kalvo::remote {

QHostAddress PlainAddress(const QHostAddress &address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4) : address;
}

QHostAddress PeerAddress(qintptr descriptor)
{
    // Storage with room for either address family.
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&peer), &length) != 0)
        return {};
    return PlainAddress(QHostAddress(reinterpret_cast<const sockaddr *>(&peer)));
}

} // namespace kalvo::remote
