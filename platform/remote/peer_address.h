#pragma once
// The address of a connection's peer in one form whichever way it came: an
// IPv4 peer that reaches a dual-stack socket shows as ::ffff:a.b.c.d and is
// given as a.b.c.d, so that the limits per address count it once.

#include <QHostAddress>

namespace kalvo::remote {

// `address` with an IPv4 address mapped into IPv6 given as IPv4.
QHostAddress PlainAddress(const QHostAddress &address);
// The plain address of the peer of a connected socket; null when the peer is already gone.
QHostAddress PeerAddress(qintptr descriptor);

} // namespace kalvo::remote
