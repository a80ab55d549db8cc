// Round trips through a real server and client over TLS: calls, packets,
// execute and apply; errors with their kinds; the threads of connections.

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/remote/frame.h"
#include "platform/remote/message_codec.h"
#include "tests/platform/remote/remote_test_support.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDate>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::remote {
namespace remote_connection_test {

using test::ScriptedHandler;

// Scripts the server side with lambdas, drives it from the test's own thread and compares what the
// two ends saw. serve() makes the server first, since the client needs its port; a test with its
// own session factory fills server_ itself and then uses connect(). The lambdas run on connection
// threads and capture the test's locals by reference, so results are read after a reply, through
// an atomic or once the server is gone. Raw peers stand in for the client where a test controls
// the bytes or the moment of leaving, and fake servers for the server where it must break the
// protocol.
class ConnectionTest : public testing::Test
{
protected:
    // Starts a server whose handlers `setUp` prepares, and a client connected to it.
    void serve(std::function<void(ScriptedHandler &)> setUp = {})
    {
        // A test may call this again in a loop: the new server is made before the old one is
        // destroyed, and the old client lives until its successor has connected.
        server_ = std::make_unique<ServerThread>(identity_.identity(), test::ScriptedFactory(std::move(setUp)));
        client_ = connect();
    }
    std::unique_ptr<Client> connect() { return test::ConnectedClient(identity_.identity(), server_->port()); }

    // Members are destroyed in reverse order, so the client goes before the server it talks to,
    // and the identity goes last.
    test::TestIdentity identity_;
    std::unique_ptr<ServerThread> server_;
    std::unique_ptr<Client> client_;
};

TEST_F(ConnectionTest, CallsCarryTheirArgumentsAndReply)
{
    serve();
    EXPECT_EQ(client_->call(u"getzt"_s), u"getzt:"_s);
    const QStringList args = {u"超级用户|2024-03-01"_s, QString(), u"=&^%"_s};
    // The default handler answers the method, a colon and the arguments joined by commas. The null
    // argument in the middle becomes nothing between two commas, so the reply ends in
    // "2024-03-01,,=&^%" and a dropped or shifted argument would show.
    EXPECT_EQ(client_->call(u"setparam"_s, args), u"setparam:"_s + args.join(u','));
}

// One way for a handler to fail and what the client must see of it. Two tests share it: one fails
// in a call, the other after part of a packet has gone.
struct ErrorCase {
    const char *name;
    // Throws in each case; the QString return type is there only so that it can stand in the same
    // conditional expression as a normal answer.
    std::function<QString()> failure;
    ErrorKind kind;
    QString message;
    // False only for the Lost kind, which ends the session along with the request; after the other
    // kinds the same connection must answer the next call.
    bool connectionStays;
};

TEST_F(ConnectionTest, HandlerErrorsReachTheClientWithTheirKind)
{
    // A RemoteError crosses with its own kind and message. A DbError has its raw text replaced by
    // the FailureText of its kind, and of the two kinds here Busy stays Busy while Constraint
    // becomes ServerError. Another std::exception becomes a ServerError that carries its what().
    const QList<ErrorCase> cases = {
        {"refusal", []() -> QString { throw RemoteError(ErrorKind::Refused, u"请先登录。"_s); }, ErrorKind::Refused,
         u"请先登录。"_s, true},
        {"database error, in the user's words",
         []() -> QString { throw db::DbError(db::ErrorKind::Constraint, u"UNIQUE failed"_s); }, ErrorKind::ServerError,
         db::FailureText(db::ErrorKind::Constraint), true},
        {"busy database", []() -> QString { throw db::DbError(db::ErrorKind::Busy, u"database is locked"_s); },
         ErrorKind::Busy, db::FailureText(db::ErrorKind::Busy), true},
        {"any exception", []() -> QString { throw std::runtime_error("out of paper"); }, ErrorKind::ServerError,
         u"out of paper"_s, true},
        {"session cannot go on", []() -> QString { throw RemoteError(ErrorKind::Lost, u"帐套设置不正确"_s); },
         ErrorKind::Lost, u"帐套设置不正确"_s, false},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh server and client, so the case that ends its connection cannot
        // affect the next one.
        serve([&](ScriptedHandler &handler) {
            handler.onCall = [&](const QString &method, const QStringList &) {
                return method == u"fail" ? c.failure() : method;
            };
        });
        try {
            client_->call(u"fail"_s);
            ADD_FAILURE() << "no error";
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.message(), c.message);
        }
        if (c.connectionStays) {
            EXPECT_EQ(client_->call(u"next"_s), u"next"_s);
        } else {
            EXPECT_FALSE(client_->isConnected());
            // The client knows of the loss as soon as the call throws, but the server drops the
            // connection on its own time, so its count is polled.
            EXPECT_TRUE(test::WaitUntil([&] { return server_->connectionCount() == 0; }));
        }
    }
}

TEST_F(ConnectionTest, APacketKeepsColumnsTypesNullsAndValues)
{
    // Two columns are both called "name" on purpose: columns go by position, and a lookup by name
    // along the way would merge them.
    db::RowSet rows({{u"id"_s, db::ColumnType::Integer},
                     {u"name"_s, db::ColumnType::Text},
                     {u"name"_s, db::ColumnType::Text},
                     {u"price"_s, db::ColumnType::Float},
                     {u"day"_s, db::ColumnType::Date},
                     {u"photo"_s, db::ColumnType::Blob}});
    // Values that a careless encoding would change: a 64-bit integer too large for a double to
    // hold exactly, a character outside the 16-bit range, a sum that is not exactly 0.3, and a
    // blob with a zero byte and a byte that is not valid UTF-8.
    rows.append({QVariant::fromValue<qlonglong>(std::numeric_limits<qint64>::max()), u"布鞋 👟"_s, QString(""),
                 0.1 + 0.2, u"2024-03-01"_s, QByteArray("\0\xff", 2)});
    // In Qt 6 a QVariant that holds a null QString is not itself null, so QString() here is handed
    // over as a text value, unlike NullOf(), which gives a database NULL.
    rows.append({QVariant::fromValue<qlonglong>(std::numeric_limits<qint64>::min()), db::NullOf(db::ColumnType::Text),
                 QString(), -1e-300, QDate(2024, 2, 29), db::NullOf(db::ColumnType::Blob)});
    rows.append({db::NullOf(db::ColumnType::Integer), QString(""), db::NullOf(db::ColumnType::Text),
                 db::NullOf(db::ColumnType::Float), db::NullOf(db::ColumnType::Date), QByteArray()});
    int seenProvider = 0;
    QString seenSql;
    serve([&](ScriptedHandler &handler) {
        handler.onOpen = [&](int provider, const QString &sql) {
            seenProvider = provider;
            seenSql = sql;
            return rows;
        };
    });
    const db::RowSet back = client_->open(2, u"SELECT * FROM 商品"_s);
    EXPECT_EQ(seenProvider, 2);
    EXPECT_EQ(seenSql, u"SELECT * FROM 商品"_s);
    EXPECT_EQ(back.columns(), rows.columns());
    ASSERT_EQ(back.size(), rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows.columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const QVariant &sent = rows.values(r)[c];
            const QVariant &got = back.values(r)[c];
            // NULLs are compared by the flag alone and values by content, so an empty text or blob
            // that came back as NULL, or the reverse, fails here.
            EXPECT_EQ(got.isNull(), sent.isNull());
            if (!sent.isNull()) {
                EXPECT_EQ(got, sent);
            }
        }
    }
    EXPECT_EQ(back[2].value(0).typeId(), QMetaType::LongLong); // a NULL keeps its column's type
}

TEST_F(ConnectionTest, AnEmptyPacketKeepsItsColumns)
{
    // With no rows to infer them from, the names and types can only come from the packet's own
    // description of its columns.
    const db::RowSet empty({{u"id"_s, db::ColumnType::Integer}, {u"a"_s, db::ColumnType::Text}});
    serve([&](ScriptedHandler &handler) { handler.onOpen = [&](int, const QString &) { return empty; }; });
    const db::RowSet back = client_->open(1, u"SELECT id, a FROM t WHERE 0"_s);
    EXPECT_TRUE(back.isEmpty());
    EXPECT_EQ(back.columns(), empty.columns());
    // A call after the packet shows that the client read the packet to its end: a frame left over
    // would be taken for the reply to this call.
    EXPECT_EQ(client_->call(u"after"_s), u"after:"_s);
}

TEST_F(ConnectionTest, APacketLargerThanAFrameArrivesWhole)
{
    const QString text = QString(1000, u'x');
    const qsizetype count = 72 * 1024; // 72 MiB of text, more than a frame may hold
    db::RowSet rows({{u"id"_s, db::ColumnType::Integer}, {u"memo"_s, db::ColumnType::Text}});
    rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        rows.append({QVariant::fromValue<qlonglong>(i), text});
    serve([&](ScriptedHandler &handler) { handler.onOpen = [&](int, const QString &) { return rows; }; });
    qint64 lastReceived = 0;
    int progressCalls = 0;
    // The progress value is the running total of rows, not the size of the latest batch, so it
    // must grow with each call and end at the full count. More than one call shows that the rows
    // came in several batches.
    const db::RowSet back = client_->open(1, u"SELECT"_s, [&](qint64 received) {
        EXPECT_GT(received, lastReceived);
        lastReceived = received;
        ++progressCalls;
    });
    ASSERT_EQ(back.size(), count);
    EXPECT_EQ(lastReceived, count);
    EXPECT_GT(progressCalls, 1);
    EXPECT_EQ(back[count - 1].integer(0), count - 1);
    EXPECT_EQ(back[count - 1].text(1), text);
    EXPECT_EQ(client_->call(u"after"_s), u"after:"_s);
}

// Rows of one column "n" numbered `first` to `first + count` (excluded).
db::RowSet Numbered(qsizetype first, qsizetype count)
{
    // The test checks the numbers in the first column; the 100-character memo only gives the rows
    // bulk. Numbered(0, 0) makes no rows and serves to get the columns.
    db::RowSet rows({{u"n"_s, db::ColumnType::Integer}, {u"memo"_s, db::ColumnType::Text}});
    for (qsizetype i = first; i < first + count; ++i)
        rows.append({QVariant::fromValue<qlonglong>(i), QString(100, u'x')});
    return rows;
}

TEST_F(ConnectionTest, APacketHandedOverInPartsArrivesInOrder)
{
    // Tiny and large parts alternate so that part boundaries fall in uneven places. The parts
    // start at 0, 1, 20001, 20004 and 70004 and end at 70011 rows, so a part lost, repeated or
    // swapped breaks the numbering checked below.
    const QList<qsizetype> parts = {1, 20000, 3, 50000, 7};
    serve([&](ScriptedHandler &handler) {
        handler.onOpenInParts = [&](int, const QString &, db::RowSink &rows) {
            // The columns are announced before the first take(), which hands over rows only.
            rows.begin(Numbered(0, 0).columns());
            qsizetype first = 0;
            for (qsizetype count : parts) {
                rows.take(Numbered(first, count));
                first += count;
            }
        };
    });
    QList<qint64> progress;
    const db::RowSet back = client_->open(1, u"SELECT"_s, [&](qint64 received) { progress << received; });
    ASSERT_EQ(back.size(), 70011);
    for (qsizetype i = 0; i < back.size(); ++i)
        ASSERT_EQ(back[i].integer(0), i);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.last(), back.size());
}

// A client that reads slowly does not hold the statement back, which would
// run it into its time limit: what the client has not read yet waits in the
// server's buffers.
TEST_F(ConnectionTest, AClientThatReadsSlowlyDoesNotHoldTheStatementBack)
{
    constexpr int kParts = 100; // about 90 MB, far more than the sockets between hold
    const db::RowSet part = Numbered(0, 8000);
    // Set on the connection's thread and read in the client's progress callback, hence atomic.
    std::atomic<bool> handedOver = false;
    serve([&](ScriptedHandler &handler) {
        handler.onOpenInParts = [&](int, const QString &, db::RowSink &rows) {
            rows.begin(part.columns());
            for (int i = 0; i < kParts; ++i)
                rows.take(part);
            handedOver = true;
        };
    });
    // Empty until the first progress call, which is the only one that waits; later calls return at
    // once so that the rest of the packet is read at full speed.
    std::optional<bool> handedOverWhileTheClientWaited;
    const db::RowSet back = client_->open(1, u"SELECT"_s, [&](qint64) {
        if (handedOverWhileTheClientWaited)
            return;
        // Waiting inside the callback keeps the client from reading on. If take() blocked until
        // the client had read, the handler could not finish, the patience would run out and false
        // would be recorded.
        for (QDeadlineTimer patience(kalvo::test::kPatienceMs); !handedOver && !patience.hasExpired();)
            QThread::msleep(10);
        handedOverWhileTheClientWaited = handedOver.load();
    });
    // An empty optional is not equal to true either, so the test also fails if no progress was
    // ever reported.
    EXPECT_EQ(handedOverWhileTheClientWaited, true);
    EXPECT_EQ(back.size(), kParts * part.size());
}

// An error after some of a packet's rows went reaches the client as the
// request's error; the rows are dropped and the connection serves on.
TEST_F(ConnectionTest, AnErrorAfterSomeRowsReplacesThePacket)
{
    const QList<ErrorCase> cases = {
        {"result over its bound", []() -> QString { throw RemoteError(ErrorKind::ServerError, TooLargeText(100, 10)); },
         ErrorKind::ServerError, TooLargeText(100, 10), true},
        {"database error, in the user's words",
         []() -> QString { throw db::DbError(db::ErrorKind::Storage, u"disk I/O error"_s); }, ErrorKind::ServerError,
         db::FailureText(db::ErrorKind::Storage), true},
        {"stopped statement", []() -> QString { throw db::DbError(db::ErrorKind::Stopped, u"interrupted"_s); },
         ErrorKind::ServerError, db::FailureText(db::ErrorKind::Stopped), true},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Links the two sides: the client's callback stores its row count here and the handler
        // reads it to learn that some rows have arrived.
        std::atomic<qint64> received = 0;
        serve([&](ScriptedHandler &handler) {
            handler.onOpenInParts = [&](int, const QString &sql, db::RowSink &rows) {
                rows.begin(Numbered(0, 0).columns());
                qsizetype first = 0;
                // Any statement gets 3000 rows, in steps from 0, 1000 and 2000. The failing one
                // goes on until the client has reported rows, so that the error surely comes after
                // some of them; the cap of a million rows ends the loop if the client never
                // reports.
                for (; first < 3000 || (sql == u"fail" && received == 0 && first < 1000000); first += 1000)
                    rows.take(Numbered(first, 1000));
                if (sql == u"fail")
                    c.failure();
            };
        });
        try {
            client_->open(1, u"fail"_s, [&](qint64 rows) { received = rows; });
            ADD_FAILURE() << "no error";
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_GT(received, 0) << "the client had rows before the error";
        EXPECT_EQ(client_->call(u"next"_s), u"next:"_s);
        // The same handler now finishes without failing. Exactly 3000 rows means that none of the
        // failed packet's rows were kept for this one.
        EXPECT_EQ(client_->open(1, u"SELECT"_s).size(), 3000);
    }
}

TEST_F(ConnectionTest, ARowThatDoesNotFitAFrameIsAServerError)
{
    serve([&](ScriptedHandler &handler) {
        handler.onOpenInParts = [&](int, const QString &, db::RowSink &rows) {
            db::RowSet huge({{u"memo"_s, db::ColumnType::Text}});
            // Dividing rounds down, so the added character is what carries the text over the
            // bound: for a bound of 10 it would be 4 characters, or 12 bytes. Even alone in a
            // frame, this row cannot fit.
            huge.append({QString(kMaxFrameSize / 3 + 1, u'字')}); // three bytes a character in UTF-8
            rows.begin(huge.columns());
            rows.take(huge); // made on the pool once the next part comes
            rows.take(huge);
        };
    });
    try {
        client_->open(1, u"SELECT"_s);
        ADD_FAILURE() << "no error";
    } catch (const RemoteError &e) {
        // The kind matters here: the row is refused before a broken frame is sent, so the
        // connection stays usable, as the next call shows.
        EXPECT_EQ(e.kind(), ErrorKind::ServerError);
    }
    EXPECT_EQ(client_->call(u"next"_s), u"next:"_s);
}

TEST_F(ConnectionTest, ExecuteAndApplyRoundTrip)
{
    ApplyRequest seen;
    serve([&](ScriptedHandler &handler) {
        // Provider 3 gives 3000000000000, which does not fit in 32 bits, so a count narrowed
        // anywhere on the way would show.
        handler.onExecute = [](int provider, const QString &) { return qint64(provider) * 1000000000000; };
        handler.onApply = [&](int, const ApplyRequest &request) {
            seen = request;
            return ApplyResult{{41, 42}};
        };
    });
    EXPECT_EQ(client_->execute(3, u"UPDATE t SET a = 1"_s), 3000000000000);
    // The two inserts differ from the update in having no key, and the delete has no values. An
    // empty name in the first change and a NULL name in the second must stay different, because
    // one writes an empty text and the other clears the column.
    const ApplyRequest request{u"goods"_s,
                               u"id"_s,
                               {{ApplyChange::Insert, QVariant(), {{u"name"_s, QString("")}}},
                                {ApplyChange::Update, 7, {{u"name"_s, QVariant()}, {u"price"_s, 2.25}}},
                                {ApplyChange::Insert, QVariant(), {{u"name"_s, u"袜"_s}}},
                                {ApplyChange::Delete, 8, {}}}};
    EXPECT_EQ(client_->apply(1, request).insertedIds, (QList<qint64>{41, 42}));
    // Stops the test before the indexing below if changes were lost.
    ASSERT_EQ(seen.changes.size(), 4);
    EXPECT_EQ(seen.table, request.table);
    EXPECT_EQ(seen.keyColumn, request.keyColumn);
    EXPECT_FALSE(seen.changes[0].values[0].second.isNull());
    EXPECT_TRUE(seen.changes[1].values[0].second.isNull());
    // The key was given as an int and is compared as a 64-bit integer, so only its value has to
    // survive.
    EXPECT_EQ(seen.changes[1].key, QVariant::fromValue<qlonglong>(7));
    EXPECT_EQ(seen.changes[1].values[1].second, 2.25);
    EXPECT_EQ(seen.changes[3].kind, ApplyChange::Delete);
}

// An apply of more rows than one may change goes in parts of that many, in
// order, and answers the inserted ids of all of them.
TEST_F(ConnectionTest, ALargeApplyArrivesInPartsInOrder)
{
    QList<qsizetype> parts;
    QList<double> prices;
    serve([&](ScriptedHandler &handler) {
        handler.onApply = [&](int, const ApplyRequest &request) {
            parts << request.changes.size();
            ApplyResult result;
            for (const ApplyChange &change : request.changes) {
                // Relies on the order of a change's values being kept: the price was put in last.
                prices << change.values.last().second.toDouble();
                // The ids count on across parts, as prices is never cleared: the first row of the
                // second part gets kMaxAppliedRows + 1. The client's answer is therefore 1 to
                // kRows only if it joins the parts' ids in order.
                result.insertedIds << qint64(prices.size());
            }
            return result;
        };
    });
    // Two full parts and one row more, the smallest size that shows both a repeated full part and
    // a remainder.
    constexpr qsizetype kRows = 2 * kMaxAppliedRows + 1;
    ApplyRequest request{u"goods"_s, u"id"_s, {}};
    QList<qint64> ids;
    for (qsizetype i = 0; i < kRows; ++i) {
        request.changes.append(
            {ApplyChange::Insert, QVariant(), {{u"name"_s, u"商品名称%1"_s.arg(i)}, {u"price"_s, i * 0.5}}});
        ids << i + 1;
    }
    EXPECT_EQ(client_->apply(1, request).insertedIds, ids);
    EXPECT_EQ(parts, (QList<qsizetype>{kMaxAppliedRows, kMaxAppliedRows, 1}));
    ASSERT_EQ(prices.size(), kRows);
    // kRows - 1 is twice kMaxAppliedRows, so the last price equals kMaxAppliedRows. Halves are
    // exact in a double, which makes the plain comparison sound.
    EXPECT_EQ(prices.last(), (kRows - 1) * 0.5);
}

TEST_F(ConnectionTest, RequestsSentTogetherAreAnsweredInOrder)
{
    serve();
    // A raw peer is needed because the client's call() waits for its reply and so cannot have two
    // requests under way.
    test::RawPeer peer(identity_.identity(), server_->port());
    QByteArray both;
    for (quint64 id : {1, 2}) {
        Request request;
        request.id = id;
        request.method = u"m%1"_s.arg(id);
        FrameWriter frame;
        WriteRequest(frame.begin(), request);
        frame.end();
        both += frame.bytes();
    }
    // Both frames go in one write, so the second may already be in the server's buffer when the
    // first is answered. A server that waited for new data before looking there again would leave
    // it unanswered.
    peer.send(both);
    for (quint64 id : {1, 2}) {
        const Reply reply = ReadReply(peer.receiveFrame(), nullptr);
        EXPECT_EQ(reply.id, id);
        EXPECT_EQ(reply.text, u"m%1:"_s.arg(id));
    }
}

TEST_F(ConnectionTest, AHandlerMayEndItsConnectionAfterAReply)
{
    serve([](ScriptedHandler &handler) {
        handler.onCall = [&handler](const QString &method, const QStringList &) {
            // Set while the call is still being handled, so it applies to this call's own reply:
            // "bye" is answered first and the connection ends after it.
            handler.endAfterNextReply = method == u"bye";
            return method;
        };
    });
    EXPECT_EQ(client_->call(u"bye"_s), u"bye"_s);
    // Waiting for the server's end to be gone makes sure that the next call cannot be answered.
    EXPECT_TRUE(test::WaitUntil([&] { return server_->connectionCount() == 0; }));
    try {
        client_->call(u"again"_s);
        ADD_FAILURE() << "the connection is still open";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Lost);
    }
}

TEST_F(ConnectionTest, ASessionThatCannotStartAnswersWhyAndEnds)
{
    // The factory itself throws, so there is no handler to script and serve() is of no use here.
    server_ =
        std::make_unique<ServerThread>(identity_.identity(), [](const PeerInfo &) -> std::unique_ptr<SessionHandler> {
            throw RemoteError(ErrorKind::Lost, u"帐套设置不正确，系统将自动关闭，请重新进入系统。"_s);
        });
    // Connecting must still succeed: it stands outside the try block, and the factory's error is
    // expected as the answer to the first call.
    client_ = connect();
    try {
        client_->call(u"getzt"_s);
        ADD_FAILURE() << "no error";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Lost);
        EXPECT_EQ(e.message(), u"帐套设置不正确，系统将自动关闭，请重新进入系统。"_s);
    }
    EXPECT_TRUE(test::WaitUntil([&] { return server_->connectionCount() == 0; }));
}

// Made and destroyed on its connection's thread, which is not the server's.
struct ThreadRecordingHandler : ScriptedHandler {
    // Both arguments are references to the test's own pointers: made is filled at once, while
    // destroyed is kept as a reference for the destructor to fill. The pointers must outlive the
    // handler.
    ThreadRecordingHandler(QThread *&made, QThread *&destroyed) : destroyed_(destroyed)
    {
        made = QThread::currentThread();
    }
    ~ThreadRecordingHandler() override { destroyed_ = QThread::currentThread(); }
    QThread *&destroyed_;
};

TEST_F(ConnectionTest, EachConnectionHasAThreadAndCloseEndsThemAll)
{
    QThread *made[2] = {};
    QThread *destroyed[2] = {};
    // Atomic because the factory may run for two connections at once, on different threads. It
    // hands each its own slot, and there are only two slots.
    std::atomic<int> next{0};
    quint64 ids[2] = {};
    server_ = std::make_unique<ServerThread>(identity_.identity(), [&](const PeerInfo &peer) {
        const int i = next++;
        ids[i] = peer.connectionId;
        EXPECT_EQ(peer.address, QHostAddress(QHostAddress::LocalHost));
        return std::make_unique<ThreadRecordingHandler>(made[i], destroyed[i]);
    });
    auto first = connect();
    auto second = connect();
    // A reply proves that the connection's handler exists, so after both calls ids can be read and
    // the count must be 2.
    EXPECT_EQ(first->call(u"a"_s), u"a:"_s);
    EXPECT_EQ(second->call(u"b"_s), u"b:"_s);
    EXPECT_EQ(server_->connectionCount(), 2);
    EXPECT_NE(ids[0], ids[1]);

    // Must happen inside the test body: the handlers' destructors write into the local array
    // destroyed, which would be gone by the time the fixture is torn down.
    server_.reset(); // closes the server with both clients connected
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(destroyed[i], made[i]);
        EXPECT_NE(made[i], QThread::currentThread());
    }
    // Both connections were open at the same time, so equal pointers would mean a shared thread
    // and not an address used again.
    EXPECT_NE(made[0], made[1]);
    EXPECT_THROW(first->call(u"a"_s), RemoteError);
}

TEST_F(ConnectionTest, ClosingAClientEndsItsConnectionOnTheServer)
{
    serve();
    auto other = connect();
    EXPECT_EQ(server_->connectionCount(), 2);
    other->close();
    EXPECT_FALSE(other->isConnected());
    // Only the closed client's connection may go. The count falls from 2 to 1 after a delay, as
    // the server has to notice the close first.
    EXPECT_TRUE(test::WaitUntil([&] { return server_->connectionCount() == 1; }));
    EXPECT_EQ(client_->call(u"still"_s), u"still:"_s);
}

TEST_F(ConnectionTest, APeerThatLeavesDuringItsRequestInterruptsIt)
{
    std::atomic<int> interrupts{0};
    std::atomic<bool> waiting{false};
    serve([&](ScriptedHandler &handler) {
        handler.onCall = [&](const QString &method, const QStringList &) {
            if (method == u"wait") { // a long request that only an interrupt cuts short
                waiting = true;
                // The result is ignored: if no interrupt comes, the wait gives up and the check
                // after the peer has left reports it.
                test::WaitUntil([&] { return interrupts > 0; });
            }
            return method;
        };
        handler.onInterrupt = [&] { ++interrupts; };
    });
    EXPECT_EQ(client_->call(u"quick"_s), u"quick"_s); // a peer that stays is left alone
    {
        test::RawPeer leaving(identity_.identity(), server_->port());
        Request request;
        request.method = u"wait"_s;
        ASSERT_TRUE(leaving.send(request));
        // The peer must not leave before the handler is inside the long request, or there would be
        // nothing to interrupt. It leaves when the block ends and destroys it.
        ASSERT_TRUE(test::WaitUntil([&] { return waiting.load(); }));
    }
    EXPECT_TRUE(test::WaitUntil([&] { return interrupts == 1; }));
    EXPECT_TRUE(test::WaitUntil([&] { return server_->connectionCount() == 1; }));
    EXPECT_EQ(client_->call(u"still"_s), u"still"_s);
    // Checked again after another call: the one interrupt belonged to the peer that left, and
    // neither its end nor the other client's requests added a second.
    EXPECT_EQ(interrupts, 1);
}

// A peer that has its answer may leave at once (kalvo-cli does): the
// request is over, so nothing is interrupted.
TEST_F(ConnectionTest, APeerThatLeavesOnceAnsweredInterruptsNothing)
{
    std::atomic<int> interrupts{0};
    serve([&](ScriptedHandler &handler) { handler.onInterrupt = [&] { ++interrupts; }; });
    // Whether the leaving overlaps the end of the request is a matter of timing, so one round
    // could pass by luck; twenty give the overlap more chances.
    for (int i = 0; i < 20; ++i) {
        test::RawPeer leaving(identity_.identity(), server_->port());
        ASSERT_FALSE(leaving.call(u"done"_s).isEmpty());
    }
    // The count is read only once the server has dealt with all the departures, so that a late
    // interrupt is still seen.
    EXPECT_TRUE(test::WaitUntil([&] { return server_->connectionCount() == 1; }, 10000));
    EXPECT_EQ(interrupts, 0);
}

TEST(ClientTest, NobodyListeningIsARefusal)
{
    // Port 0 lets the system pick a free port; closing the probe leaves nobody listening on it, so
    // the connection is refused.
    QTcpServer probe; // a port that was free a moment ago
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    Client client(TrustStore::OnFirstUse(u"/nonexistent/known_servers"_s));
    try {
        client.connectTo(u"127.0.0.1"_s, port);
        ADD_FAILURE() << "connected";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Refused);
        EXPECT_TRUE(e.message().contains(u"127.0.0.1:%1"_s.arg(port))) << e.message().toStdString();
    }
    EXPECT_FALSE(client.isConnected());
    try {
        // A client that never connected answers a call with Lost, not with the Refused of the
        // failed attempt, so a caller can tell the two apart by kind.
        client.call(u"getzt"_s);
        ADD_FAILURE() << "called";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Lost);
    }
}

struct LostCase {
    const char *name;
    test::FakeServer::Script script;
    bool packet; // the client opens a packet rather than calling
};

// A frame of the reply to request 1 with `entries` besides its id.
QByteArray Message(QCborMap entries)
{
    // Each case uses a new client, whose first request has id 1. The map is taken by value, so the
    // caller's entries are left as they were.
    entries.insert(u"id"_s, 1);
    return test::Frame(QCborValue(entries).toCbor());
}

// The head of a packet of one text column, and a rows message of `rows` one-value rows.
QByteArray PacketFrames(const QList<int> &rows)
{
    // The rows {1, 2} become [["1"], ["2"]]: one inner array for each row, with its value as text
    // to match the column's type.
    QCborArray values;
    for (int value : rows)
        values.append(QCborArray{QString::number(value)});
    // Without rows only the head goes out, which leaves the packet open; the case that closes
    // inside a packet uses this.
    return Message({{u"kind"_s, u"packet"_s}, {u"columns"_s, QCborArray{QCborArray{u"a"_s, u"text"_s}}}}) +
           (rows.isEmpty() ? QByteArray() : Message({{u"kind"_s, u"rows"_s}, {u"rows"_s, values}}));
}

// A server that breaks the connection or the protocol mid-request leaves the
// client with a Lost error, never a hang or a crash.
TEST(ClientTest, ABrokenConnectionMidRequestIsLost)
{
    // Each script first reads the client's request, so the break comes while the client is waiting
    // for an answer. Each case changes one thing about the reply.
    const QList<LostCase> cases = {
        {"closed before the reply", [](QSslSocket &socket) { test::ReceiveFrame(socket); }, false},
        {"a reply that is not CBOR",
         [](QSslSocket &socket) {
             test::ReceiveFrame(socket);
             // The frame around the two bytes is well formed, so the client gets past the framing
             // and fails on the content.
             socket.write(test::Frame("\xff\xff"));
             socket.waitForBytesWritten(kalvo::test::kPatienceMs);
         },
         false},
        {"a frame over the bound",
         [](QSslSocket &socket) {
             test::ReceiveFrame(socket);
             // Only the announced size is sent and no body follows, so the client has to give up
             // on the size alone and not wait for the bytes.
             socket.write(QByteArray::fromHex("7fffffff"));
             // write() only puts the bytes in the socket's buffer. There is no event loop here to
             // send them later, so the script waits until they have gone before it returns.
             socket.waitForBytesWritten(kalvo::test::kPatienceMs);
         },
         false},
        {"a reply to another request",
         [](QSslSocket &socket) {
             test::ReceiveFrame(socket);
             socket.write(test::Frame(
                 QCborValue(QCborMap{{u"id"_s, 99}, {u"kind"_s, u"reply"_s}, {u"text"_s, QString()}}).toCbor()));
             socket.waitForBytesWritten(kalvo::test::kPatienceMs);
         },
         false},
        {"closed inside a packet",
         [](QSslSocket &socket) {
             test::ReceiveFrame(socket);
             socket.write(PacketFrames({}));
             socket.waitForBytesWritten(kalvo::test::kPatienceMs);
         },
         true},
        {"a packet whose count is not its rows",
         [](QSslSocket &socket) {
             test::ReceiveFrame(socket);
             // The head and the two rows are valid, but the closing count says 3. The client must
             // compare it with what it received, or a short result would pass for a whole one.
             socket.write(PacketFrames({1, 2}) + Message({{u"kind"_s, u"count"_s}, {u"count"_s, 3}}));
             socket.waitForBytesWritten(kalvo::test::kPatienceMs);
         },
         true},
    };
    const test::TestIdentity identity;
    for (const LostCase &c : cases) {
        SCOPED_TRACE(c.name);
        const test::FakeServer server(identity.identity(), c.script);
        const auto client = test::ConnectedClient(identity.identity(), server.port());
        try {
            if (c.packet)
                client->open(1, u"SELECT a"_s);
            else
                client->call(u"getzt"_s);
            ADD_FAILURE() << "no error";
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.kind(), ErrorKind::Lost) << e.message().toStdString();
        }
        // The client closes its end after a breach of the protocol too, even if the server has not
        // hung up, as it can no longer tell which reply belongs to which request.
        EXPECT_FALSE(client->isConnected());
    }
}

} // namespace remote_connection_test
} // namespace kalvo::remote
