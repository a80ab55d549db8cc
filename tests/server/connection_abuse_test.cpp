// The server under a crowd: idle connections and a flood of new ones that
// never log in do not keep a user out, large frames sent before a login do
// not make it hold memory, and many large requests after a login at once
// raise it only so far and leave it as it was.

#include "platform/process/memory_tuning.h"
#include "platform/process/open_file_limit.h"
#include "platform/remote/frame.h"
#include "platform/remote/message_codec.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/resident_memory.h"
#include "tests/support/test_databases.h"
#include "tests/support/test_server.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QtEndian>
#include <atomic>
#include <deque>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>

namespace connection_abuse_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::test::LoopbackAddress;
using remote::test::RawPeer;
using remote::test::WaitUntil;
using test::ResetPeakResidentMemory;
using test::ResidentMiB;

QByteArray FrameHeader(quint32 size)
{
    QByteArray header(remote::kFrameHeaderSize, '\0');
    qToBigEndian(size, header.data());
    return header;
}

// Threads that open TLS connections to a server as fast as they can, each
// from an address of its own, and keep the newest of them open; none logs in.
class Flood
{
public:
    Flood(quint16 port, int threads)
    {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this, port, from = LoopbackAddress(2 + i)] { run(port, from); });
    }
    ~Flood()
    {
        stop_ = true;
        for (std::thread &thread : threads_)
            thread.join();
    }
    int opened() const { return opened_; }

private:
    void run(quint16 port, const QHostAddress &from)
    {
        std::deque<std::unique_ptr<QSslSocket>> open;
        while (!stop_) {
            auto socket = std::make_unique<QSslSocket>();
            socket->bind(from);
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            socket->connectToHostEncrypted(u"127.0.0.1"_s, port);
            if (!socket->waitForEncrypted(5000))
                continue;
            socket->waitForReadyRead(10); // lets the last message of the handshake go out
            ++opened_;
            open.push_back(std::move(socket));
            if (open.size() > 64)
                open.pop_front();
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> opened_{0};
    std::vector<std::thread> threads_;
};

class ConnectionCrowdTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }
};

TEST(ConnectionAbuseTest, IdleConnectionsDoNotKeepALoginOut)
{
    process::RaiseOpenFileLimit(); // hundreds of connections and their sessions' files
    test::TestServer server;
    // However long a busy machine takes to open them, no idle connection
    // reaches its login time: only the room they give up lets the login in.
    server.setLimits({.loginTimeout = std::chrono::minutes(30)});
    constexpr int kIdle = 300;
    constexpr int kMachines = 10; // 30 connections each, fewer than may wait from one address
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < kIdle; ++i)
        idle.push_back(std::make_unique<RawPeer>(server.identity(), server.port(), LoopbackAddress(2 + i % kMachines),
                                                 i % 2 == 0 ? RawPeer::Tls : RawPeer::PlainTcp));
    QElapsedTimer elapsed;
    elapsed.start();
    const auto client = server.logIn();
    RecordProperty("login_ms", int(elapsed.elapsed()));

    // The oldest idle connections made room for the newer ones and for the
    // login: no more wait than the server lets wait in all.
    EXPECT_TRUE(idle.front()->waitUntilClosed());
    const auto stillOpen = [&] {
        return std::count_if(idle.begin(), idle.end(), [](const auto &peer) { return peer->isOpen(); });
    };
    EXPECT_TRUE(WaitUntil([&] { return stillOpen() <= remote::ConnectionLimits{}.maxWaiting; }))
        << stillOpen() << " still open";
    EXPECT_TRUE(idle.back()->isOpen());
    EXPECT_EQ(client->call("getzt").isEmpty(), false);
}

TEST(ConnectionAbuseTest, LargeFramesBeforeLoginDoNotGrowTheServer)
{
    process::RetainLittleFreedMemory(); // as the server program runs
    const test::TestServer server;
    constexpr int kPeers = 20;
    constexpr quint32 kAnnounced = 60 * 1024 * 1024;
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < kPeers; ++i)
        peers.push_back(std::make_unique<RawPeer>(server.identity(), server.port(), LoopbackAddress(2)));
    ResetPeakResidentMemory();

    const QByteArray chunk(64 * 1024, 'x'); // sent again and again: the test itself stays small
    std::vector<bool> open(kPeers);
    for (int i = 0; i < kPeers; ++i)
        open[i] = peers[i]->send(FrameHeader(kAnnounced));
    for (quint32 sent = 0; sent < kAnnounced; sent += chunk.size())
        for (int i = 0; i < kPeers; ++i)
            if (open[i])
                open[i] = peers[i]->send(chunk);
    for (int i = 0; i < kPeers; ++i) {
        EXPECT_TRUE(peers[i]->waitUntilClosed()) << "peer " << i;
    }
    const qint64 peak = ResidentMiB("VmHWM");
    EXPECT_LT(peak, 300);
    EXPECT_FALSE(server.logIn()->call(u"getzt"_s).isEmpty());
}

// Each session of a connection that never sends a request would hold a
// database connection: PostgreSQL ran out of them and the super user could
// not log in.
TEST_P(ConnectionCrowdTest, TheSuperUserLogsInDuringAFloodOfConnections)
{
    process::RaiseOpenFileLimit();
    const test::TestServer server(GetParam());
    qint64 slowest = 0;
    {
        const Flood flood(server.port(), 8);
        while (flood.opened() < 300)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer elapsed;
            elapsed.start();
            // A login the flood kept out past the server's login time would throw.
            EXPECT_NO_THROW(server.logIn());
            slowest = std::max(slowest, elapsed.elapsed());
        }
    }
    RecordProperty("slowest_login_ms", int(slowest));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionCrowdTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// Twenty logged-in connections each sending a request near its bound at once
// took the server from 0.6 to 2.1 GB, which it kept: now a connection whose
// request does not fit the budget of large requests waits, and what a
// request took goes back once it is served.
TEST_P(ConnectionCrowdTest, LargeRequestsOfManyLoggedInConnectionsKeepTheServerSmall)
{
    process::RetainLittleFreedMemory(); // as the server program runs
    const test::TestServer server(GetParam());
    constexpr int kPeers = 20;
    constexpr qsizetype kChunk = 64 * 1024;
    // getzt takes no arguments: the server reads and decodes the whole call, then refuses it.
    remote::Request call;
    call.id = 2;
    call.method = u"getzt"_s;
    call.args = {QString(remote::kMaxCallSize - 1024, u'x')};
    remote::FrameWriter writer;
    WriteRequest(writer.begin(), call);
    writer.end();
    const QByteArray frame = writer.take();

    std::mutex loginTurn; // the logins of one name take turns on the server anyway
    std::latch loggedIn(kPeers + 1);
    std::latch go(1);
    QStringList replies(kPeers);
    std::vector<std::thread> peers;
    for (int i = 0; i < kPeers; ++i)
        peers.emplace_back([&, i] {
            QString &reply = replies[i];
            std::optional<RawPeer> peer;
            {
                const std::lock_guard turn(
                    loginTurn); // connected in turn too: a waiting peer would miss its login time
                peer.emplace(server.identity(), server.port(), LoopbackAddress(2 + i % 4));
                reply = peer->call(u"login"_s, {u"超级用户"_s, test::kTestPassword});
            }
            loggedIn.arrive_and_wait();
            go.wait();
            if (reply != u"true"_s)
                return;
            for (qsizetype at = 0; at < frame.size(); at += kChunk) // the test itself stays small
                if (!peer->send(frame.mid(at, kChunk), 60000)) {
                    reply = u"not sent"_s;
                    return;
                }
            reply = remote::ReadReply(peer->receiveFrame(60000), nullptr).text;
        });
    loggedIn.arrive_and_wait();
    const qint64 before = ResidentMiB("VmRSS");
    ResetPeakResidentMemory();
    go.count_down();
    for (std::thread &peer : peers)
        peer.join();
    const qint64 peak = ResidentMiB("VmHWM");
    // The last replies may reach their peers before their requests are let go.
    const bool shrank = WaitUntil([&] { return ResidentMiB("VmRSS") - before < 64; });
    const qint64 after = ResidentMiB("VmRSS");

    EXPECT_EQ(replies, QStringList(kPeers, u"方法“getzt”需要0个参数。"_s));
    RecordProperty("rss_before_mib", int(before));
    RecordProperty("rss_peak_mib", int(peak));
    RecordProperty("rss_after_mib", int(after));
    EXPECT_LT(peak - before, 400); // twenty requests held at once would take about 1 GB
    EXPECT_TRUE(shrank) << after - before << " MiB more than before";
}

} // namespace connection_abuse_test
