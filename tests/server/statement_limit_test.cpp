// Provider statements that would run forever: the server stops them at the
// statement limit (a write at its own short one), or as soon as their client
// leaves, and nothing they did stays; the set is free for the next writer at
// once, and writes back to back from many sessions leave it to the server's
// methods. One apply has a bound on its rows.

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/guard.h"
#include "platform/db/guard_role.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/remote_error.h"
#include "platform/remote/protocol.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/server_method_test.h"

#include <QElapsedTimer>
#include <atomic>
#include <thread>

namespace statement_limit_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::ErrorKind;
using remote::RemoteError;

struct Ending {
    ErrorKind kind = ErrorKind::ServerError;
    QString message;
    double seconds = 0;
};

// The error that `request` ends with, and how long it ran.
std::optional<Ending> EndingOf(const std::function<void()> &request)
{
    QElapsedTimer timer;
    timer.start();
    try {
        request();
    } catch (const RemoteError &e) {
        return Ending{e.kind(), e.message(), timer.elapsed() / 1000.0};
    }
    return std::nullopt;
}

struct Forever {
    QString sql;
    bool write;
};

// A read or write that never ends; the write changes the first goods row at
// once and then waits forever (SQLite: on the second row, holding the set's
// write lock; PostgreSQL: as it hands the first back, holding its lock).
QList<Forever> ForeverStatements(db::Engine engine, qint64 first, qint64 second)
{
    const QString endless = "(WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT max(x) FROM n)";
    if (engine == db::Engine::SQLite)
        return {{"SELECT " + endless, false},
                {"UPDATE goods SET jfl = CASE WHEN id = " + QString::number(second) + " THEN " + endless +
                     " ELSE 7 END",
                 true}};
    return {{"SELECT " + endless, false},
            {"UPDATE goods SET jfl = 7 WHERE id = " + QString::number(first) + " RETURNING " + endless, true}};
}

class StatementLimitTest : public test::ServerMethodTest
{
protected:
    void SetUp() override
    {
        ServerMethodTest::SetUp();
        if (IsSkipped())
            return;
        first_ = AddRow("goods", {{"number", "G1"}, {"name", "镜架"}, {"jfl", 1}});
        second_ = AddRow("goods", {{"number", "G2"}, {"name", "镜片"}, {"jfl", 1}});
    }

    // 超级用户 changes the first goods row through writeBaseinfo.
    QString RenameFirstGoods(const QString &name)
    {
        return Call("writeBaseinfo",
                    {"商品录入", "修改", QString::number(first_), test::Fields({{"name", name}}), "false"});
    }

    qint64 first_ = 0, second_ = 0;
};

TEST_P(StatementLimitTest, AStatementThatRunsForeverStopsAtTheLimitAndKeepsNothing)
{
    ASSERT_EQ(server_->app().settings().saveStatementLimit("1"), "");
    const auto client = server_->logIn(); // its provider connection takes the new limit
    int renames = 0;
    for (const Forever &statement : ForeverStatements(GetParam(), first_, second_)) {
        SCOPED_TRACE(statement.sql.toStdString());
        const auto ending = EndingOf(
            [&] { statement.write ? (void)client->execute(1, statement.sql) : (void)client->open(1, statement.sql); });
        ASSERT_TRUE(ending);
        EXPECT_EQ(ending->kind, ErrorKind::ServerError);
        EXPECT_EQ(ending->message, db::FailureText(db::ErrorKind::Stopped));
        EXPECT_GE(ending->seconds, 0.9);
        EXPECT_LT(ending->seconds, 30);                     // a loaded machine is slow, but a stop is near the limit
        EXPECT_EQ(Number("SELECT SUM(jfl) FROM goods"), 2); // the write's first row is undone
        EXPECT_EQ(RenameFirstGoods(u"镜架%1"_s.arg(++renames)), QString::number(first_));
    }
    EXPECT_EQ(client->open(1, "select count(*) from goods").first().integer(0), 2); // the session goes on
}

TEST_P(StatementLimitTest, AStatementStopsWhenItsClientLeaves)
{
    ASSERT_EQ(server_->app().settings().saveStatementLimit("600"), ""); // far beyond the test's patience
    const QString set = db_->settings().database;
    const auto guardBackends = [&] {
        return Count("pg_stat_activity",
                     "datname = ? AND usename IN (SELECT m.rolname FROM pg_auth_members a "
                     "JOIN pg_roles g ON g.oid = a.roleid JOIN pg_roles m ON m.oid = a.member WHERE g.rolname = ?)",
                     {set, db::GuardRoleName(set)});
    };
    const int connections = server_->app().connectionCount();
    for (const Forever &statement : ForeverStatements(GetParam(), first_, second_)) {
        SCOPED_TRACE(statement.sql.toStdString());
        remote::test::RawPeer peer(server_->identity(), server_->port());
        ASSERT_EQ(peer.call("login", {"超级用户", test::kTestPassword}), "true");
        remote::Request request;
        request.kind = statement.write ? remote::Request::Execute : remote::Request::Open;
        request.provider = 1;
        request.sql = statement.sql;
        ASSERT_TRUE(peer.send(request));
        if (GetParam() == db::Engine::PostgreSQL) {
            ASSERT_TRUE(remote::test::WaitUntil([&] { return guardBackends() == 1; }, 10000));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the statement runs
        peer.close();

        EXPECT_TRUE(remote::test::WaitUntil([&] { return server_->app().connectionCount() == connections; }, 20000));
        if (GetParam() == db::Engine::PostgreSQL) {
            EXPECT_TRUE(remote::test::WaitUntil([&] { return guardBackends() == 0; }, 10000));
        }
        EXPECT_EQ(Number("SELECT SUM(jfl) FROM goods"), 2);
        EXPECT_EQ(RenameFirstGoods("镜架甲"), QString::number(first_));
    }
}

// Sixteen sessions send a write that would hold the set for ever, again and
// again: each ends at the write limit or finds no turn, and 超级用户's
// writes (which wait for the same lock) go through within a few seconds.
TEST_P(StatementLimitTest, LongWritesBackToBackLeaveTheSetToTheServersWrites)
{
    QString forever;
    for (const Forever &statement : ForeverStatements(GetParam(), first_, second_))
        if (statement.write)
            forever = statement.sql;
    constexpr int kWriters = 16;
    std::atomic<bool> done{false};
    std::atomic<int> stopped{0}, noTurn{0}, otherwise{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&] {
            const auto client = server_->logIn();
            while (!done) {
                const auto ending = EndingOf([&] { client->execute(1, forever); });
                if (ending && ending->message == db::FailureText(db::ErrorKind::Stopped))
                    ++stopped;
                else if (ending && ending->message == db::FailureText(db::ErrorKind::Busy))
                    ++noTurn;
                else
                    ++otherwise;
            }
        });
    ASSERT_TRUE(remote::test::WaitUntil([&] { return stopped > 0; }, 30000));
    qint64 slowest = 0;
    for (int i = 1; i <= 6; ++i) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(RenameFirstGoods(u"镜架%1"_s.arg(i)), QString::number(first_));
        slowest = std::max(slowest, timer.elapsed());
        std::this_thread::sleep_for(std::chrono::milliseconds(1300)); // over one turn and its pause
    }
    done = true;
    for (std::thread &writer : writers)
        writer.join();
    RecordProperty("slowest_method_write_ms", int(slowest));
    EXPECT_LT(slowest, 8000);
    EXPECT_GT(noTurn, 0); // the sessions did wait for each other
    EXPECT_EQ(otherwise, 0);
    EXPECT_EQ(Text("SELECT name FROM goods WHERE id = ?", {first_}), "镜架6");
    EXPECT_EQ(Number("SELECT SUM(jfl) FROM goods"), 2); // no write kept anything
}

// An apply of more rows than one may change is refused before anything is
// written; a client sends the numbers of 50,000 goods (the largest edit a
// window makes) in parts that fit, and all of them are applied.
TEST_P(StatementLimitTest, AnApplyHasABoundOnItsRows)
{
    constexpr qsizetype kGoods = 50000;
    Execute(u"INSERT INTO goods (id, number, name, jfl) WITH RECURSIVE n(x) AS "
            "(SELECT 100 UNION ALL SELECT x + 1 FROM n WHERE x < %1) SELECT x, 'N' || x, '片', 0 FROM n"_s.arg(
                99 + kGoods));
    remote::ApplyRequest renumber{"goods", "id", {}};
    for (qsizetype i = 0; i < kGoods; ++i)
        renumber.changes.append({remote::ApplyChange::Update, 100 + i, {{"number", u"M%1"_s.arg(i)}}});

    remote::test::RawPeer peer(server_->identity(), server_->port());
    ASSERT_EQ(peer.call("login", {"超级用户", test::kTestPassword}), "true");
    remote::Request tooMany;
    tooMany.kind = remote::Request::Apply;
    tooMany.provider = 1;
    tooMany.apply = {"goods", "id", renumber.changes.first(remote::kMaxAppliedRows + 1)};
    ASSERT_TRUE(peer.send(tooMany));
    const remote::Reply refusal = remote::ReadReply(peer.receiveFrame(30000), nullptr);
    EXPECT_EQ(refusal.error, ErrorKind::Refused);
    EXPECT_EQ(refusal.text, u"一次保存的修改太多（%1行），最多%2行，本次操作没有保存。"_s
                                .arg(remote::kMaxAppliedRows + 1)
                                .arg(remote::kMaxAppliedRows));
    EXPECT_EQ(Count("goods", "number LIKE 'M%'"), 0);

    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(admin_->apply(1, renumber));
    RecordProperty("apply_50000_ms", int(timer.elapsed()));
    EXPECT_EQ(Count("goods", "number LIKE 'M%'"), kGoods);
}

TEST_P(StatementLimitTest, AFailedStatementTellsTheUserNotTheEngine)
{
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    struct Case {
        QString sql;
        bool write;
        ErrorKind kind;
        QString message;
    };
    QList<Case> cases = {
        {"select nosuchcolumn from goods", false, ErrorKind::ServerError, db::FailureText(db::ErrorKind::Statement)},
        {"update userinfo set name = '影子' where id = 1", true, ErrorKind::Refused, db::kServerOnlyRefusal},
    };
    if (pg) // SQLite reads a hidden column as NULL instead
        cases.append({"select f_password from userinfo", false, ErrorKind::Refused, "没有读取这些数据的权限。"});
    remote::test::LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const auto ending = EndingOf([&] { c.write ? (void)admin_->execute(1, c.sql) : (void)admin_->open(1, c.sql); });
        ASSERT_TRUE(ending);
        EXPECT_EQ(ending->kind, c.kind);
        EXPECT_EQ(ending->message, c.message);
    }
    EXPECT_TRUE(log.waitFor("[select nosuchcolumn from goods]")); // the engine's words stay in the log
}

INSTANTIATE_TEST_SUITE_P(Engines, StatementLimitTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace statement_limit_test
