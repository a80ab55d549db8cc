// The limits of connections that have not logged in: the room they give up
// to newer connections, the time they have to log in, and the small frames
// they may send.

#include "platform/remote/frame.h"
#include "platform/remote/message_codec.h"
#include "tests/platform/remote/remote_test_support.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kalvo::remote {
namespace connection_limits_test {

using test::RawPeer;
using test::ScriptedHandler;
using namespace std::chrono_literals;

// Sessions that have not logged in until they call "login"; a call answers its method's name.
SessionFactory LoginFactory()
{
    return test::ScriptedFactory([](ScriptedHandler &handler) {
        handler.loggedIn = false;
        handler.onCall = [&handler](const QString &method, const QStringList &) {
            handler.loggedIn = handler.loggedIn || method == u"login";
            return method;
        };
    });
}

struct Arrival {
    int machine; // comes from 127.0.0.<machine>
    bool logsIn; // over TLS; otherwise plain TCP that never starts TLS
};

struct RoomCase {
    const char *name;
    ConnectionLimits limits;
    QList<Arrival> arrivals; // in this order
    QList<int> closed;       // the arrivals closed once all have come
};

TEST(ConnectionLimitsTest, ANewConnectionTakesTheRoomOfTheOldestNotLoggedIn)
{
    const QList<RoomCase> cases = {
        {"the server is full", {.maxConnections = 3}, {{1, true}, {2, false}, {3, false}, {4, false}}, {1}},
        {"the server is full of logged-in connections",
         {.maxConnections = 3},
         {{1, true}, {2, true}, {3, true}, {4, false}},
         {3}},
        {"its address has too many waiting",
         {.maxWaitingPerAddress = 2},
         {{1, false}, {2, false}, {1, true}, {1, false}, {1, false}},
         {0}},
        {"too many wait in all", {.maxWaiting = 3}, {{1, false}, {2, false}, {1, false}, {3, true}, {2, false}}, {0}},
    };
    const test::TestIdentity identity;
    for (const RoomCase &c : cases) {
        SCOPED_TRACE(c.name);
        ServerThread server(identity.identity(), LoginFactory());
        server.setLimits(c.limits);
        std::vector<std::unique_ptr<RawPeer>> peers;
        for (const Arrival &arrival : c.arrivals) {
            peers.push_back(std::make_unique<RawPeer>(identity.identity(), server.port(),
                                                      test::LoopbackAddress(arrival.machine),
                                                      arrival.logsIn ? RawPeer::Tls : RawPeer::PlainTcp));
            if (arrival.logsIn) {
                ASSERT_EQ(peers.back()->call(u"login"_s), u"login"_s);
            }
        }
        for (int i : c.closed) {
            EXPECT_TRUE(peers[i]->waitUntilClosed()) << "arrival " << i;
        }
        for (int i = 0; i < int(peers.size()); ++i) {
            if (!c.closed.contains(i)) {
                EXPECT_TRUE(peers[i]->isOpen()) << "arrival " << i;
            }
        }
    }
}

// The connection that logs in comes under the usual limit, so that a busy
// machine has time for its handshake and login; the others have 1 s, and
// the one that talks keeps talking until it is closed.
TEST(ConnectionLimitsTest, AConnectionThatDoesNotLogInInTimeIsClosed)
{
    const test::TestIdentity identity;
    ServerThread server(identity.identity(), LoginFactory());
    RawPeer loggedIn(identity.identity(), server.port());
    ASSERT_EQ(loggedIn.call(u"login"_s), u"login"_s);
    server.setLimits({.loginTimeout = 1s});
    const test::LogCapture log;
    QElapsedTimer elapsed;
    elapsed.start();
    RawPeer silent(identity.identity(), server.port());
    RawPeer withoutTls(identity.identity(), server.port(), test::LoopbackAddress(1), RawPeer::PlainTcp);
    RawPeer talking(identity.identity(), server.port());
    int answered = 0;
    for (QDeadlineTimer patience(kalvo::test::kPatienceMs); !patience.hasExpired(); ++answered)
        if (talking.call(u"getzt"_s).isEmpty())
            break;
    RecordProperty("calls_answered_before_the_close", answered);

    EXPECT_TRUE(silent.waitUntilClosed());
    EXPECT_GE(elapsed.elapsed(), 1000);
    EXPECT_TRUE(withoutTls.waitUntilClosed());
    EXPECT_TRUE(talking.waitUntilClosed());
    EXPECT_TRUE(log.waitFor(u"closed: no login within 1 s"_s));
    EXPECT_EQ(loggedIn.call(u"after"_s), u"after"_s);
}

// The frame of a call whose message is `size` bytes long, its argument padded to fit.
QByteArray CallOfSize(qsizetype size)
{
    Request request;
    request.id = 1;
    request.method = u"padded"_s;
    request.args = {QString()};
    const auto frame = [&] {
        FrameWriter writer;
        WriteRequest(writer.begin(), request);
        writer.end();
        return writer.take();
    };
    // From 256 to 65535 bytes a text's head is 2 bytes longer than an empty one's.
    request.args[0] = QString(size - (frame().size() - kFrameHeaderSize) - 2, u'x');
    return frame();
}

TEST(ConnectionLimitsTest, BeforeLoginOnlySmallFramesAreServed)
{
    const test::TestIdentity identity;
    ServerThread server(identity.identity(), LoginFactory());
    const test::LogCapture log;
    RawPeer peer(identity.identity(), server.port());
    const QByteArray atTheBound = CallOfSize(kMaxFrameSizeBeforeLogin);
    ASSERT_EQ(atTheBound.size(), kFrameHeaderSize + kMaxFrameSizeBeforeLogin);
    peer.send(atTheBound + atTheBound);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ReadReply(peer.receiveFrame(), nullptr).text, u"padded"_s);
    EXPECT_EQ(peer.call(u"login"_s), u"login"_s);
    EXPECT_EQ(peer.call(u"large"_s, {QString(4 * 1024 * 1024, u'x')}), u"large"_s);

    RawPeer stranger(identity.identity(), server.port());
    stranger.send(CallOfSize(kMaxFrameSizeBeforeLogin + 1).first(kFrameHeaderSize + 1000));
    EXPECT_TRUE(stranger.waitUntilClosed());
    EXPECT_TRUE(log.waitFor(u"over the bound of %1"_s.arg(kMaxFrameSizeBeforeLogin)));
    EXPECT_EQ(peer.call(u"still"_s), u"still"_s);
}

} // namespace connection_limits_test
} // namespace kalvo::remote
