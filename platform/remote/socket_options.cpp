/*
 * Sets low delay and keepalive through Qt, then the probe timings on the native socket, for which
 * QAbstractSocket has no options.
 */
#include "platform/remote/socket_options.h"

#include <QAbstractSocket>
#include <QVariant>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace kalvo::remote {

namespace {

// A silent peer is given up after about 30 + 6 * 10 = 90 seconds, the same span as kUserTimeoutMs.
constexpr int kKeepAliveIdleSeconds = 30;
constexpr int kKeepAliveIntervalSeconds = 10;
constexpr int kKeepAliveProbes = 6;
// Unacknowledged data older than this breaks the connection too.
constexpr unsigned kUserTimeoutMs = 90 * 1000;

// The option's length is taken from T, so pass the type the option expects.
template <typename T>
void SetTcpOption(qintptr descriptor, int option, T value)
{
    ::setsockopt(int(descriptor), IPPROTO_TCP, option, &value, sizeof value);
}

} // namespace

void TuneConnection(QAbstractSocket &socket)
{
    socket.setSocketOption(QAbstractSocket::LowDelayOption, QVariant(1));
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, QVariant(1));
    const qintptr descriptor = socket.socketDescriptor();
    // Without a native socket the timings cannot be set.
    if (descriptor < 0)
        return;
    SetTcpOption(descriptor, TCP_KEEPIDLE, kKeepAliveIdleSeconds);
    SetTcpOption(descriptor, TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
    SetTcpOption(descriptor, TCP_KEEPCNT, kKeepAliveProbes);
    SetTcpOption(descriptor, TCP_USER_TIMEOUT, kUserTimeoutMs);
}

} // namespace kalvo::remote
