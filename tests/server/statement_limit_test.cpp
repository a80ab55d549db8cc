// Provider statements that would run for ever: the server stops them at the
// statement limit, or as soon as their client leaves, and nothing they did
// stays; the set is free for the next writer at once. One apply has a bound
// on its rows, and one that holds the most rows is saved however busy the
// machine is. (Who waits for a client's write: provider_write_turns_test.cpp.)

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/guard.h"
#include "platform/db/guard_role.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/protocol.h"
#include "platform/remote/remote_error.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/server/endless_writes.h"
#include "tests/support/server_method_test.h"

#include <QElapsedTimer>
#include <atomic>
#include <thread>
#include <vector>

namespace statement_limit_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::ErrorKind;
using remote::RemoteError;
using test::EndingOf;
using test::Forever;

// Keeps every core of the machine busy while it lives, four spinning threads
// to a core: a load average of 30 and more on an 8-core machine.
class EveryCoreBusy
{
public:
    EveryCoreBusy()
    {
        for (unsigned i = 0; i < kSpinnersPerCore * std::max(1u, std::thread::hardware_concurrency()); ++i)
            spinners_.emplace_back([this] {
                for (volatile quint64 turns = 0; !done_.load(std::memory_order_relaxed);)
                    turns = turns + 1;
            });
    }
    ~EveryCoreBusy()
    {
        done_ = true;
        for (std::thread &spinner : spinners_)
            spinner.join();
    }
    EveryCoreBusy(const EveryCoreBusy &) = delete;
    EveryCoreBusy &operator=(const EveryCoreBusy &) = delete;

private:
    static constexpr unsigned kSpinnersPerCore = 4;
    std::atomic<bool> done_{false};
    std::vector<std::thread> spinners_;
};

class StatementLimitTest : public test::EndlessWritesTest
{
protected:
    // `count` goods added, and an apply that gives each of them a number "M…".
    remote::ApplyRequest NewGoodsRenumbered(qsizetype count)
    {
        Execute(u"INSERT INTO goods (id, number, name, jfl) WITH RECURSIVE n(x) AS "
                "(SELECT 100 UNION ALL SELECT x + 1 FROM n WHERE x < %1) SELECT x, 'N' || x, '片', 0 FROM n"_s.arg(
                    99 + count));
        remote::ApplyRequest renumber{"goods", "id", {}};
        for (qsizetype i = 0; i < count; ++i)
            renumber.changes.append({remote::ApplyChange::Update, 100 + i, {{"number", u"M%1"_s.arg(i)}}});
        return renumber;
    }
};

TEST_P(StatementLimitTest, AStatementThatRunsForeverStopsAtTheLimitAndKeepsNothing)
{
    ASSERT_EQ(server_->app().settings().saveStatementLimit("1"), "");
    const auto client = server_->logIn(); // its provider connection takes the new limit
    int renames = 0;
    for (const Forever &statement : Statements()) {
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
    for (const Forever &statement : Statements()) {
        SCOPED_TRACE(statement.sql.toStdString());
        remote::test::RawPeer peer(server_->identity(), server_->port());
        ASSERT_EQ(peer.call("login", {"超级用户", test::kTestPassword}), "true");
        remote::Request request;
        request.kind = statement.write ? remote::Request::Execute : remote::Request::Open;
        request.provider = 1;
        request.sql = statement.sql;
        ASSERT_TRUE(peer.send(request));
        if (GetParam() == db::Engine::PostgreSQL) {
            ASSERT_TRUE(remote::test::WaitUntil([&] { return guardBackends() == 1; }));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the statement runs
        peer.close();

        EXPECT_TRUE(remote::test::WaitUntil([&] { return server_->app().connectionCount() == connections; }));
        if (GetParam() == db::Engine::PostgreSQL) {
            EXPECT_TRUE(remote::test::WaitUntil([&] { return guardBackends() == 0; }));
        }
        EXPECT_EQ(Number("SELECT SUM(jfl) FROM goods"), 2);
        EXPECT_EQ(RenameFirstGoods("镜架甲"), QString::number(first_));
    }
}

// An apply of more rows than one may change is refused before anything is
// written; a client sends the numbers of 50,000 goods (the largest edit a
// window makes) in parts that fit, and all of them are applied.
TEST_P(StatementLimitTest, AnApplyHasABoundOnItsRows)
{
    constexpr qsizetype kGoods = 50000;
    const remote::ApplyRequest renumber = NewGoodsRenumbered(kGoods);

    remote::test::RawPeer peer(server_->identity(), server_->port());
    ASSERT_EQ(peer.call("login", {"超级用户", test::kTestPassword}), "true");
    remote::Request tooMany;
    tooMany.kind = remote::Request::Apply;
    tooMany.provider = 1;
    tooMany.apply = {"goods", "id", renumber.changes.first(remote::kMaxAppliedRows + 1)};
    ASSERT_TRUE(peer.send(tooMany));
    const remote::Reply refusal = remote::ReadReply(peer.receiveFrame(), nullptr);
    EXPECT_EQ(refusal.error, ErrorKind::Refused);
    EXPECT_EQ(refusal.text,
              u"一次保存的修改太多（%1行），最多%2行，本次操作没有保存。"_s.arg(remote::kMaxAppliedRows + 1)
                  .arg(remote::kMaxAppliedRows));
    EXPECT_EQ(Count("goods", "number LIKE 'M%'"), 0);

    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(admin_->apply(1, renumber));
    RecordProperty("apply_50000_ms", int(timer.elapsed()));
    EXPECT_EQ(Count("goods", "number LIKE 'M%'"), kGoods);
}

// A window sends an edit in parts of the most rows one apply holds: on a
// machine whose every core is busy each part takes long, and is saved all the
// same, as nobody waits for it.
TEST_P(StatementLimitTest, AnApplyOfTheMostRowsIsSavedWhileEveryCoreIsBusy)
{
    constexpr qsizetype kGoods = remote::kMaxAppliedRows;
    const remote::ApplyRequest renumber = NewGoodsRenumbered(kGoods);

    std::optional<test::Ending> ending;
    QElapsedTimer timer;
    {
        const EveryCoreBusy busy;
        timer.start();
        ending = EndingOf([&] { admin_->apply(1, renumber); });
    }
    RecordProperty("apply_5000_busy_ms", int(timer.elapsed()));
    ASSERT_FALSE(ending) << ending->message.toStdString();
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
