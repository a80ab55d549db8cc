// What the sessions of a server on PostgreSQL take of the database server
// and may learn of it: a session opens its database connections only once
// it has logged in, the logged-in ones stay within what the cluster takes
// with room kept for 超级用户, and no provider statement reaches the names
// of the cluster's databases and roles or makes a large object.

#include "common/replies.h"
#include "platform/db/database_admin.h"
#include "platform/remote/connection_limits.h"
#include "platform/remote/remote_error.h"
#include "server/session/database_bounds.h"
#include "server/session/tglasses.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/server_method_test.h"

#include <QScopeGuard>
#include <atomic>
#include <barrier>
#include <thread>

namespace session_database_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::test::LoopbackAddress;
using remote::test::RawPeer;

constexpr int kThreads = 16;

class SessionDatabaseTest : public test::ServerMethodTest
{
protected:
    // The backends on the set's database, this fixture's own among them.
    qint64 Backends()
    {
        return Rows(u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"_s).first().integer(0);
    }
    // Waits until the backends of sessions that ended have gone; answers how many are left.
    qint64 SettledBackends(qint64 atMost)
    {
        remote::test::WaitUntil([&] { return Backends() <= atMost; });
        return Backends();
    }
    // Runs `whileHeld` while 64 connections from a stranger's address stay
    // open, made from kThreads threads at once, each having asked for the
    // operators' list; answers how many got it or were told that the server
    // is busy (a connection that the server closed to make room for a newer
    // one counts as neither).
    int WithStrangers(const std::function<void()> &whileHeld)
    {
        constexpr int kStrangers = 64;
        std::barrier connected(kThreads + 1), done(kThreads + 1);
        std::atomic<int> answered{0};
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                std::vector<std::unique_ptr<RawPeer>> peers;
                for (int i = t; i < kStrangers; i += kThreads) {
                    try {
                        peers.push_back(
                            std::make_unique<RawPeer>(server_->identity(), server_->port(), LoopbackAddress(9)));
                        const QString reply = peers.back()->call(u"operatorlist"_s);
                        if (reply.contains(u"超级用户"_s) || reply == reply::kServerBusy)
                            ++answered;
                    } catch (const remote::RemoteError &) {
                    }
                }
                connected.arrive_and_wait();
                done.arrive_and_wait();
            });
        connected.arrive_and_wait();
        const auto release = qScopeGuard([&] { done.arrive_and_wait(); });
        whileHeld();
        return answered;
    }
};

TEST_P(SessionDatabaseTest, ConnectionsNotLoggedInHoldNoDatabaseConnection)
{
    const qint64 before = Backends();
    const int answered = WithStrangers([&] {
        EXPECT_LE(SettledBackends(before), before);
        auto clerk = Operator(u"张三"_s, u""_s);
        EXPECT_EQ(clerk->open(1, u"select count(*) from goods"_s).size(), 1);
    });
    // A busy machine may see the waiting room close a stranger before its
    // answer; those it keeps were served.
    EXPECT_GE(answered, remote::ConnectionLimits{}.maxWaitingPerAddress);
}

TEST_P(SessionDatabaseTest, StrangersAndFullOperatorsLeaveRoomForTheSuperUser)
{
    // A cluster that takes 48 client connections: 18 sessions, 4 of them for 超级用户.
    const remote::ConnectionLimits limits = server::LimitsWithin({.usable = 48, .inUse = 0});
    ASSERT_EQ(limits.maxLoggedIn, 18);
    const QStringList refusals = {u"服务器连接数已满，请稍后再试。"_s,
                                  u"该操作员的连接数已达上限（%1个）。"_s.arg(limits.maxPerOperator),
                                  u"该地址的连接数已达上限（%1个）。"_s.arg(limits.maxPerAddress)};
    server_->setLimits(limits);
    Operator(u"甲"_s, u""_s);
    Operator(u"乙"_s, u""_s);
    ASSERT_TRUE(remote::test::WaitUntil([&] { return server_->connectionCount() == 1; })); // 超级用户's own
    const qint64 before = Backends();
    WithStrangers([&] {
        // Two operators try 32 sessions each, each session reading through its provider.
        std::atomic<int> admitted{0};
        std::barrier tried(kThreads + 1), checked(kThreads + 1);
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                std::vector<std::unique_ptr<remote::Client>> sessions;
                for (int i = t; i < 64; i += kThreads) {
                    try {
                        sessions.push_back(server_->logIn(i % 2 ? u"甲"_s : u"乙"_s, u"pw"_s));
                        if (sessions.back()->open(1, u"select count(*) from goods"_s).size() == 1)
                            ++admitted;
                    } catch (const remote::RemoteError &e) {
                        EXPECT_TRUE(refusals.contains(e.message())) << e.message().toStdString();
                    }
                }
                tried.arrive_and_wait();
                checked.arrive_and_wait();
            });
        tried.arrive_and_wait();
        const auto release = qScopeGuard([&] { checked.arrive_and_wait(); });
        EXPECT_EQ(admitted.load(), limits.maxLoggedIn - limits.superUserReserve);

        auto boss = server_->logIn();
        EXPECT_EQ(boss->open(1, u"select count(*) from goods"_s).size(), 1);
        EXPECT_EQ(boss->call(u"getzt"_s), Call(u"getzt"_s));
        EXPECT_LE(Backends() - before, server::kConnectionsPerSession * limits.maxLoggedIn);
    });
}

TEST_P(SessionDatabaseTest, TheServerSizesItsBoundsToTheClusterAndSaysSo)
{
    const remote::test::LogCapture log("kalvo.server");
    const remote::ConnectionLimits limits = server_->app().connectionLimits();
    const db::ConnectionCapacity capacity = db::ReadConnectionCapacity(db_->settings());
    EXPECT_LE(server::kConnectionsPerSession * limits.maxLoggedIn + server::kPreLoginConnections +
                  server::kServerOwnConnections,
              capacity.usable);
    EXPECT_TRUE(log.waitFor(u"the database server takes %1 client connections"_s.arg(capacity.usable)));
    EXPECT_TRUE(log.waitFor(u"at most %1 logged-in connections (%2 of them for 超级用户)"_s.arg(limits.maxLoggedIn)
                                .arg(limits.superUserReserve)));
}

TEST_P(SessionDatabaseTest, NoProviderStatementReachesTheClustersNamesOrMakesALargeObject)
{
    auto clerk = Operator(u"张三"_s, u""_s);
    for (const QString &sql : {
             u"select datname from pg_database"_s,
             u"select rolname from pg_roles"_s,
             u"select usename from pg_catalog.pg_user"_s,
             u"select datname, usename from pg_stat_activity"_s,
             u"select n::regrole from generate_series(1, 20000) n"_s,
             u"select query_to_xml('select datname from pg_database', true, true, '')"_s,
             u"select lo_from_bytea(0, 'x')"_s,
         }) {
        try {
            const db::RowSet rows = clerk->open(1, sql);
            ADD_FAILURE() << "read: " << sql.toStdString();
        } catch (const remote::RemoteError &e) {
            EXPECT_EQ(e.message(), u"没有读取这些数据的权限。"_s) << sql.toStdString();
        }
    }
    EXPECT_THROW(clerk->execute(2, u"update storegoods set ifcheck = lo_from_bytea(0, 'x')::text"_s),
                 remote::RemoteError);
    EXPECT_EQ(clerk->open(1, u"select count(*) from goods"_s).size(), 1);
    EXPECT_EQ(Count(u"pg_largeobject_metadata"_s), 0);

    // Once the session has ended, everybody logs in as before.
    clerk.reset();
    EXPECT_EQ(server_->logIn(u"张三"_s, u"pw"_s)->open(1, u"select 1"_s).size(), 1);
    EXPECT_EQ(server_->logIn()->open(1, u"select 1"_s).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(PostgreSQL, SessionDatabaseTest, testing::ValuesIn(test::kPostgresOnly), test::EngineTestName);

} // namespace session_database_test
