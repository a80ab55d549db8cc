#pragma once
// The options of every connection of the protocol: no Nagle delay (requests
// and replies are single writes that wait for an answer), and TCP keepalive
// probes, so that a broken connection is noticed within about a minute and a
// half while a call may still run for as long as it needs.

class QAbstractSocket;

namespace kalvo::remote {

void TuneConnection(QAbstractSocket &socket);

} // namespace kalvo::remote
