// The bounds of a logged-in peer's requests: each kind has its own, the
// largest requests a client makes fit them with room to spare, a request
// over its bound closes its connection (and a client does not send it),
// large requests beyond the server's budget wait for each other, and a peer
// that sends its large request too slowly gives its share back.

#include "common/wire_lists.h"
#include "platform/remote/frame.h"
#include "platform/remote/message_codec.h"
#include "tests/platform/remote/remote_test_support.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

using namespace Qt::StringLiterals;

namespace kalvo::remote {
namespace request_bounds_test {

using test::RawPeer;
using test::ScriptedHandler;

// Puts the frame header in front of the encoded request. The bounds count the message alone, so
// callers subtract kFrameHeaderSize from the size, or cut that many bytes off the front when they
// need the bare message.
QByteArray FrameOf(const Request &request)
{
    FrameWriter writer;
    WriteRequest(writer.begin(), request);
    writer.end();
    return writer.take();
}

Request Sql(Request::Kind kind, const QString &sql)
{
    Request request;
    request.id = 1;
    request.kind = kind;
    request.provider = 1;
    request.sql = sql;
    return request;
}

// Leaves the kind at the default of Request; the tests below measure such a request against
// kMaxCallSize.
Request MethodCall(const QString &method, const QStringList &args)
{
    Request request;
    request.id = 1;
    request.method = method;
    request.args = args;
    return request;
}

Request Apply(const ApplyRequest &apply)
{
    Request request;
    request.id = 1;
    request.kind = Request::Apply;
    request.provider = 1;
    request.apply = apply;
    return request;
}

// A document of `lines` lines through writecheckinfo, each with every column of detailcheck.
Request Document(int lines)
{
    // Twenty-five numeric columns; with sptype and description added below, a line carries 27
    // fields.
    const QStringList columns = {"goodsid",    "subjectid",  "number",   "price",    "zk",      "je",       "untaxje",
                                 "tax",        "jf",         "ml",       "cknumber", "ckmoney", "rknumber", "rkmoney",
                                 "zjnumber",   "zjmoney",    "jsnumber", "jsmoney",  "debit",   "lender",   "sfnumber",
                                 "sfnumberhj", "untaxprice", "taxrate",  "zkprice"};
    DetailLineList document;
    for (int i = 0; i < lines; ++i) {
        FieldValueList line;
        for (const QString &column : columns)
            line.append(column, QString::number(123456.789 + i, 'f', 4));
        line.append("sptype", "商品");
        line.append("description", u"备注说明%1"_s.arg(i));
        document.append(line);
    }
    const QString header = FieldValueList{{"djtype", "销售单"}, {"rq", "2026-12-14"}}.toWire();
    return MethodCall("writecheckinfo",
                      {"销售单录入", "添加", "0", header, WriteDetailLineList(document), "true", "false"});
}

TEST(RequestBoundsTest, TheLargestRequestsOfAClientFitTheirBoundsTwice)
{
    QStringList numbers;
    ApplyRequest renumbered{"goods", "id", {}};
    // Both large requests grow in one loop. The quoted numbers run from 'SP1000000' to
    // 'SP1049999', 11 characters each with their quotes, so joined by commas they make 599,999
    // characters of SQL; the apply gets 50,000 updates of one field, keyed by i.
    for (int i = 0; i < 50000; ++i) {
        numbers << u"'SP%1'"_s.arg(1000000 + i);
        renumbered.changes.append({ApplyChange::Update, qlonglong(i), {{"number", u"SP%1"_s.arg(i)}}});
    }
    const struct {
        const char *name;
        Request request;
    } cases[] = {
        {"a document of 10,000 lines", Document(10000)},
        {"a query naming 50,000 goods",
         Sql(Request::Open, "select id,number from goods where number in (" + numbers.join(u',') + ")")},
        {"the numbers of 50,000 goods edited", Apply(renumbered)},
    };
    for (const auto &c : cases) {
        const qsizetype size = FrameOf(c.request).size() - kFrameHeaderSize;
        // Twice the message must fit, so a request can double before a client meets the bound. The
        // bound is looked up by the request's own kind, which the helpers above must therefore set
        // correctly.
        EXPECT_LE(2 * size, MaxRequestSize(c.request.kind)) << c.name << ": " << size << " bytes";
    }
}

// The beginning of a frame that announces a message of `size` bytes, `message`'s first bytes following.
QByteArray Announcing(qsizetype size, const QByteArray &message)
{
    QByteArray frame(kFrameHeaderSize, '\0');
    // The length is taken from `size`, not from the bytes that follow. With kMaxCallSize + 1 and a
    // short message, the server is told of a request over its bound although few bytes arrive.
    qToBigEndian(quint32(size), frame.data());
    // first() must not be asked for more than the array holds, hence the minimum: a message of 40
    // bytes goes whole, one of 100,000 is cut to 1000.
    return frame + message.first(std::min<qsizetype>(message.size(), 1000));
}

// What the log says of a request one byte over `bound`: the largest bound
// of all is checked on the frame's length alone.
QString OverTheBound(qsizetype bound)
{
    // Both texts name bound + 1 as the size, so the cases that use them have to announce exactly
    // one byte too many.
    return bound == kMaxRequestSize
               ? u"frame of %1 bytes is over the bound of %2"_s.arg(bound + 1).arg(bound)
               : u"a request of %1 bytes is over the bound of %2 of its kind"_s.arg(bound + 1).arg(bound);
}

// Each case sends at most 1000 bytes of the message it announces. The server therefore has to
// refuse from the header and the message's beginning; if it waited for the rest, waitUntilClosed()
// would fail.
TEST(RequestBoundsTest, ARequestOverTheBoundOfItsKindClosesItsConnection)
{
    const test::TestIdentity identity;
    ServerThread server(identity.identity(), test::ScriptedFactory());
    // QCborMap keeps insertion order, so kind is encoded ahead of id. The expected log text shows
    // that the request is refused for this order and not for its size.
    QCborMap kindFirst{{u"kind"_s, u"call"_s}, {u"id"_s, 1}};
    kindFirst[u"method"_s] = u"m"_s;
    kindFirst[u"args"_s] = QCborArray{QString(100000, u'x')};
    const struct {
        const char *name;
        qsizetype size;
        QByteArray message;
        QString logged;
    } cases[] = {
        {"a call", kMaxCallSize + 1, FrameOf(MethodCall("m", {"x"})).mid(kFrameHeaderSize), OverTheBound(kMaxCallSize)},
        {"a query", kMaxSqlSize + 1, FrameOf(Sql(Request::Open, "select 1")).mid(kFrameHeaderSize),
         OverTheBound(kMaxSqlSize)},
        {"a statement", kMaxSqlSize + 1, FrameOf(Sql(Request::Execute, "delete")).mid(kFrameHeaderSize),
         OverTheBound(kMaxSqlSize)},
        {"an apply", kMaxApplySize + 1, FrameOf(Apply({"goods", "id", {}})).mid(kFrameHeaderSize),
         OverTheBound(kMaxApplySize)},
        {"a large request that does not begin with its id and kind", 100000, QCborValue(kindFirst).toCbor(),
         u"does not begin with its id and kind"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The query and the statement expect the same log text, so each case has a capture of its
        // own; a shared one could be satisfied by the line of the case before.
        const test::LogCapture log;
        RawPeer peer(identity.identity(), server.port());
        peer.send(Announcing(c.size, c.message));
        EXPECT_TRUE(peer.waitUntilClosed());
        EXPECT_TRUE(log.waitFor(c.logged));
    }
    // A statement exactly at its bound is served.
    QString sql(kMaxSqlSize - 100, u'x');
    sql += QString(kMaxSqlSize - (FrameOf(Sql(Request::Execute, sql)).size() - kFrameHeaderSize), u'x');
    const QByteArray atTheBound = FrameOf(Sql(Request::Execute, sql));
    ASSERT_EQ(atTheBound.size(), kFrameHeaderSize + kMaxSqlSize);
    RawPeer peer(identity.identity(), server.port());
    peer.send(atTheBound);
    // A count is the answer to an executed statement, so the request was read to its end and
    // handed to the handler.
    EXPECT_EQ(ReadReply(peer.receiveFrame(), nullptr).kind, Reply::Count);
}

TEST(RequestBoundsTest, AClientDoesNotSendARequestOverItsBound)
{
    const test::TestIdentity identity;
    ServerThread server(identity.identity(), test::ScriptedFactory());
    const auto client = test::ConnectedClient(identity.identity(), server.port());
    try {
        // The SQL alone fills the bound; with the id, kind and provider around it the message must
        // exceed it.
        client->execute(1, QString(kMaxSqlSize, u'x'));
        ADD_FAILURE() << "sent";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Refused);
        EXPECT_TRUE(e.message().startsWith(u"请求太大"_s)) << e.message().toStdString();
    }
    // The same connection still answers. Had the large request gone out, the server would have
    // closed the connection, as the test above shows.
    EXPECT_EQ(client->call("after"), "after:");
}

TEST(RequestBoundsTest, LargeRequestsBeyondTheBudgetWaitForEachOther)
{
    constexpr qsizetype kArgument = 1024 * 1024;
    std::atomic<int> serving{0};
    std::atomic<int> most{0};
    const test::TestIdentity identity;
    ServerThread server(identity.identity(), test::ScriptedFactory([&](ScriptedHandler &handler) {
                            handler.onCall = [&](const QString &, const QStringList &args) {
                                // The increment returns the count with this call included, so
                                // `now` is the number of calls being served at this moment.
                                const int now = ++serving;
                                most = std::max(most.load(), now);
                                // Holds the call open long enough for others to overlap with it;
                                // without the pause, calls could finish one by one and hide a
                                // budget that is not kept.
                                QThread::msleep(300);
                                --serving;
                                return QString::number(args.value(0).size());
                            };
                        }));
    // The budget is 2.5 MiB and a message is slightly over 1 MiB: two need a little more than 2
    // MiB and fit, three need more than 3 MiB.
    server.setLimits({.requestBytes = 2 * kArgument + kArgument / 2}); // two of them, not three
    const QByteArray frame = FrameOf(MethodCall("m", {QString(kArgument, u'x')}));
    QStringList replies(4);
    std::vector<std::thread> peers;
    // Each thread writes to its own element of the list, so no lock is needed, but the list must
    // not change size before the threads are joined.
    for (QString &reply : replies)
        peers.emplace_back([&] {
            RawPeer peer(identity.identity(), server.port());
            peer.send(frame);
            reply = ReadReply(peer.receiveFrame(), nullptr).text;
        });
    for (std::thread &peer : peers)
        peer.join();
    EXPECT_EQ(replies, QStringList(4, QString::number(kArgument)));
    // An upper limit and not an equality, because scheduling may keep even two requests from
    // overlapping.
    EXPECT_LE(most, 2);
}

// Four peers announce large requests that take all of the budget and then
// send a byte a second until the server closes them; another peer's large
// request is served meanwhile.
TEST(RequestBoundsTest, SlowSendersOfLargeRequestsGiveTheirBudgetBack)
{
    using namespace std::chrono_literals;
    constexpr qsizetype kArgument = 1024 * 1024;
    constexpr int kSlow = 4;
    const test::TestIdentity identity;
    ServerThread server(identity.identity(), test::ScriptedFactory([](ScriptedHandler &handler) {
                            handler.onCall = [](const QString &, const QStringList &args) {
                                return QString::number(args.value(0).size());
                            };
                        }));
    // A message is slightly over 1 MiB with its envelope, so once the slow peers hold the 4 MiB
    // budget, what is left cannot cover another. The short window lets the server give up on them
    // within the test's patience.
    server.setLimits({.requestBytes = kSlow * kArgument, .slowRequestWindow = 1s});
    const QByteArray frame = FrameOf(MethodCall("m", {QString(kArgument, u'x')}));
    const test::LogCapture log;
    std::latch announced(kSlow);
    std::atomic<int> closed{0};
    std::vector<std::thread> slow;
    for (int i = 0; i < kSlow; ++i)
        slow.emplace_back([&] {
            RawPeer peer(identity.identity(), server.port());
            peer.send(Announcing(frame.size() - kFrameHeaderSize, frame.mid(kFrameHeaderSize)));
            announced.count_down();
            // The deadline ends the loop even if the server never closes the connection, so a
            // failure shows in the count below and not as a hang.
            for (QDeadlineTimer patience(kalvo::test::kPatienceMs); peer.isOpen() && !patience.hasExpired();) {
                peer.send(QByteArray(1, 'x'));
                std::this_thread::sleep_for(1s);
            }
            // Adds 1 for a connection the server closed and 0 when patience ran out.
            closed += !peer.isOpen();
        });
    // The fast peer must come after the four announcements; sent earlier, its request could be
    // served from a free budget and prove nothing.
    announced.wait(); // the slow ones hold the budget
    QElapsedTimer timer;
    timer.start();
    RawPeer peer(identity.identity(), server.port());
    peer.send(frame);
    EXPECT_EQ(ReadReply(peer.receiveFrame(), nullptr).text, QString::number(kArgument));
    // The time is recorded in the test report, not asserted.
    RecordProperty("large_request_served_ms", int(timer.elapsed()));
    for (std::thread &sender : slow)
        sender.join();
    // `closed` is final once the senders are joined.
    EXPECT_EQ(closed, kSlow);
    EXPECT_TRUE(log.waitFor(u"a large request came too slowly"_s));
}

} // namespace request_bounds_test
} // namespace kalvo::remote
