#pragma once
// How many connections a server keeps, and what each may do before and after
// its login, so that no operator, address or stranger crowds out the others
// and 超级用户 always finds room.

#include <QtGlobal>
#include <chrono>

namespace kalvo::remote {

struct ConnectionLimits {
    // A new connection beyond this many closes a connection that has not
    // logged in (the oldest of the address with the most of them); when every
    // open one has logged in, the new one is refused.
    int maxConnections = 256;
    // A new connection from an address where this many wait for login closes
    // the oldest of them, so that one address cannot take all the room and a
    // user sharing the address still gets in.
    int maxWaitingPerAddress = 32;
    // Connections waiting for login in all: beyond this many, the oldest of
    // the address with the most of them is closed. A waiting connection that
    // has sent a request holds a session and its database connection, so
    // this bounds what strangers take of the database's connections.
    int maxWaiting = 64;
    // Logged-in connections of one operator (a till holds a few), and from
    // one address (the machines of a shop behind one router share it; the
    // super user does not count there).
    int maxPerOperator = 32;
    int maxPerAddress = 128;
    // Logged-in connections in all, the super user's too (a server on
    // PostgreSQL sizes it to the database connections that sessions hold);
    // never more than maxConnections.
    int maxLoggedIn = 256;
    // Of the logged-in connections, this many only a super user's login may take.
    int superUserReserve = 4;
    // A connection not logged in this long after it opened (TLS handshake
    // included) is closed.
    std::chrono::milliseconds loginTimeout{15000};
    // The bytes of large requests (over what a peer may send before its
    // login) that all connections hold at once; a connection whose next one
    // does not fit waits. Decoding and serving a request takes about two to
    // three times its size on top.
    qsizetype requestBytes = 64 * 1024 * 1024;
    // A large request holding its share of requestBytes must come at this
    // many bytes a second at least, over each slowRequestWindow: a slower
    // peer (a slow line is far faster) is closed and gives its share back.
    qsizetype slowestRequestBytesPerSecond = 32 * 1024;
    std::chrono::milliseconds slowRequestWindow{5000};
};

} // namespace kalvo::remote
