// A peer that breaks the protocol loses its own connection, with the reason
// in the log, while the server goes on serving everybody else.

#include "tests/platform/remote/remote_test_support.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kalvo::remote {
namespace bad_input_test {

// Gives the bare CBOR; on the wire a four-byte length goes before it.
QByteArray Message(const QCborMap &map)
{
    return QCborValue(map).toCbor();
}

// A well-formed call, from which the cases spoil one key at a time. The id stays valid, so the
// server can address its error reply.
QCborMap Call(qint64 id)
{
    return {{u"id"_s, id}, {u"kind"_s, u"call"_s}, {u"method"_s, u"getzt"_s}, {u"args"_s, QCborArray{}}};
}

// One row of the table: what the peer sends and how the server must react.
struct BadInput {
    const char *name;
    QByteArray bytes;
    const char *logged; // part of the logged reason
    bool answered;      // the server answers the request's id with an error first
    bool peerCloses = false;
};

// Frame lengths are big-endian. 04000001 is 67108865, one more than 0x04000000, or 64 MiB. Plain
// text is read as a length too: "GET " is 0x47455420, about 1.2 billion, so it fails on the bound
// without any look at the content. The truncated frame announces 0x100 = 256 bytes and delivers
// 50; as more could still arrive, only the peer's closing reveals the fault.
QList<BadInput> Cases()
{
    QCborMap unknownKind = Call(3);
    unknownKind[u"kind"_s] = u"shutdown"_s;
    QCborMap numberArgs = Call(4);
    numberArgs[u"args"_s] = QCborArray{1};
    return {
        {"a frame of length 0", QByteArray(4, '\0'), "empty frame", false},
        {"a frame of length 0xFFFFFFFF", QByteArray(4, '\xff'), "over the bound", false},
        {"a frame one byte over the bound", QByteArray::fromHex("04000001"), "over the bound", false},
        {"garbage bytes", test::Frame("\x1f\xff garbage"), "protocol error", false},
        {"text instead of frames", "GET / HTTP/1.1\r\n\r\n", "over the bound", false},
        {"a message that is not a map", test::Frame(QCborValue(QCborArray{1, 2}).toCbor()), "expected a map", false},
        {"an unknown request kind", test::Frame(Message(unknownKind)), "unknown request kind", true},
        {"arguments of the wrong type", test::Frame(Message(numberArgs)), "expected a text", true},
        {"a truncated frame", QByteArray::fromHex("00000100") + QByteArray(50, 'x'), "inside a frame", false, true},
    };
}

TEST(BadInputTest, OnlyTheOffendingConnectionCloses)
{
    const test::TestIdentity identity;
    const ServerThread server(identity.identity(), test::ScriptedFactory());
    const auto good = test::ConnectedClient(identity.identity(), server.port());
    for (const BadInput &c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new capture for each case: several share the reason "over the bound", and an earlier
        // message must not satisfy a later case.
        const test::LogCapture log;
        test::RawPeer peer(identity.identity(), server.port());
        // Two are the good client and this peer. The count relies on the previous case having
        // waited for it to drop back to one.
        ASSERT_TRUE(test::WaitUntil([&] { return server.connectionCount() == 2; }));
        peer.send(c.bytes);
        if (c.peerCloses)
            peer.close();
        else
            EXPECT_TRUE(peer.waitUntilClosed());
        EXPECT_TRUE(log.waitFor(QLatin1String(c.logged))) << log.messages().join(u'\n').toStdString();
        if (c.answered) {
            // The connection has closed by now, so the reply is complete. Its first four bytes are
            // the frame length, skipped below before decoding.
            ASSERT_GT(peer.received().size(), 4);
            const QCborMap reply = QCborValue::fromCbor(peer.received().mid(4)).toMap();
            EXPECT_EQ(reply.value(u"kind"_s).toString(), u"error"_s);
            EXPECT_EQ(reply.value(u"error"_s).toString(), u"server"_s);
        }
        EXPECT_TRUE(test::WaitUntil([&] { return server.connectionCount() == 1; }));
        // The client connected before the first case still gets its answer after each one.
        EXPECT_EQ(good->call(u"getzt"_s), u"getzt:"_s);
    }
}

TEST(BadInputTest, APeerWithoutTlsIsClosedAtTheHandshake)
{
    const test::TestIdentity identity;
    const ServerThread server(identity.identity(), test::ScriptedFactory());
    const test::LogCapture log;
    QTcpSocket plain;
    plain.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(plain.waitForConnected(kalvo::test::kPatienceMs));
    plain.write("GET / HTTP/1.1\r\nHost: server\r\n\r\n");
    plain.waitForBytesWritten(kalvo::test::kPatienceMs);
    // The server may have closed during the wait for the write, and waitForDisconnected returns
    // false on a socket already unconnected; hence the state is checked first.
    EXPECT_TRUE(plain.state() == QAbstractSocket::UnconnectedState ||
                plain.waitForDisconnected(kalvo::test::kPatienceMs));
    EXPECT_TRUE(log.waitFor(u"TLS handshake failed"_s));
    EXPECT_TRUE(test::WaitUntil([&] { return server.connectionCount() == 0; }));
    const auto good = test::ConnectedClient(identity.identity(), server.port());
    EXPECT_EQ(good->call(u"x"_s), u"x:"_s);
}

// With a limit of 0 the very first connection is one too many, so none need be opened to fill the
// server.
TEST(BadInputTest, ConnectionsBeyondTheLimitAreRefused)
{
    const test::TestIdentity identity;
    Server server(identity.identity(), test::ScriptedFactory());
    server.setLimits({.maxConnections = 0});
    // Port 0 lets the system pick a free port, read back through port().
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const test::LogCapture log;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    // Succeeds before the server has accepted anything, because the system completes the TCP
    // connection for a listening socket by itself.
    ASSERT_TRUE(socket.waitForConnected(kalvo::test::kPatienceMs));
    // The server runs on this thread: let it accept.
    ASSERT_TRUE(test::WaitUntil([&] {
        QCoreApplication::processEvents();
        return !log.messages().filter(u"refused a connection"_s).isEmpty();
    }));
    EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState ||
                socket.waitForDisconnected(kalvo::test::kPatienceMs));
    // A refused connection is not left in the count.
    EXPECT_EQ(server.connectionCount(), 0);
}

} // namespace bad_input_test
} // namespace kalvo::remote
