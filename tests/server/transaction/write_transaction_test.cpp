// The one way the server's methods write: what each ending of the work
// answers and keeps, the runs again after a lost race, the user's words for
// an outage, and a commit that fails.

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "tests/support/test_databases.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <algorithm>
#include <functional>
#include <numeric>
#include <sqlite3.h>

namespace write_transaction_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using server::RunWrite;
using server::WriteReply;

const QString kFailureReply = u"false"_s;

class WriteTransactionTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        database_ = std::make_unique<test::ScratchDatabase>(GetParam());
        db_ = database_->connect();
        db_->executeDirect(u"CREATE TABLE notes (id integer)"_s);
    }

    void Note() { db_->execute(u"INSERT INTO notes (id) VALUES (1)"_s); }
    qint64 Notes() { return db_->query(u"SELECT COUNT(*) FROM notes"_s).first().integer(0); }
    QString Write(const std::function<WriteReply()> &work)
    {
        return RunWrite(*db_, db::TransactionMode::Write, kFailureReply, work);
    }

    // Every later commit of the connection fails and rolls back.
    void RefuseCommits()
    {
        if (GetParam() == db::Engine::SQLite) {
            sqlite3 *handle = *static_cast<sqlite3 *const *>(db_->handle().driver()->handle().constData());
            sqlite3_commit_hook(
                handle, [](void *) { return 1; }, nullptr);
            return;
        }
        db_->executeDirect(u"CREATE FUNCTION refuse_commit() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'refused at commit'; END $$"_s);
        db_->executeDirect(u"CREATE CONSTRAINT TRIGGER refuse_commit AFTER INSERT ON notes DEFERRABLE "
                           "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse_commit()"_s);
    }

    std::unique_ptr<test::ScratchDatabase> database_;
    std::unique_ptr<db::Connection> db_;
};

TEST_P(WriteTransactionTest, OnlyAWorkThatReturnsKeepsWhatItWrote)
{
    struct Case {
        const char *ending;
        std::function<WriteReply()> work; // writes a note, then ends its way
        QString reply;
        qint64 kept;
    };
    const QList<Case> cases = {
        {"a reply",
         [&] {
             Note();
             return WriteReply(u"7"_s);
         },
         u"7"_s, 1},
        {"a refusal",
         [&]() -> WriteReply {
             Note();
             server::Refuse(u"不行。"_s);
         },
         u"不行。"_s, 0},
        {"a failure",
         [&]() -> WriteReply {
             Note();
             server::Fail(u"a line without a price"_s);
         },
         kFailureReply, 0},
        {"a database failure",
         [&] {
             Note();
             db_->execute(u"INSERT INTO no_such_table (id) VALUES (1)"_s);
             return WriteReply(u"true"_s, u"提交失败。"_s);
         },
         kFailureReply, 0},
    };
    for (const Case &c : cases) {
        db_->execute(u"DELETE FROM notes"_s);
        EXPECT_EQ(Write(c.work), c.reply) << c.ending;
        EXPECT_EQ(Notes(), c.kept) << c.ending;
        EXPECT_FALSE(db_->inTransaction()) << c.ending;
    }
}

// A lost serialization race or deadlock (Busy) runs the work again on PostgreSQL, after a
// random pause, kWriteAttempts in all; a lock waited for in vain (on SQLite any Busy: the busy
// timeout has passed) fails the write at once. A write that stays Busy tells the user that
// another one holds the data, never its failure reply.
TEST_P(WriteTransactionTest, ALostRaceRunsAgainOnPostgreSQL)
{
    const bool runsAgain = GetParam() == db::Engine::PostgreSQL;
    int attempts = 0;
    QElapsedTimer clock;
    clock.start();
    QList<qint64> pauses; // from a run's loss to the next run's start, in ms
    qint64 lostAt = 0;
    const auto losing = [&](int lost) {
        attempts = 0;
        pauses.clear();
        return [&, lost] {
            if (attempts > 0)
                pauses.append(clock.elapsed() - lostAt);
            Note();
            if (++attempts <= lost) {
                lostAt = clock.elapsed();
                throw db::DbError(db::ErrorKind::Busy, u"could not serialize access"_s);
            }
            return WriteReply(u"true"_s);
        };
    };
    const QString busy = db::FailureText(db::ErrorKind::Busy);
    EXPECT_EQ(Write(losing(1)), runsAgain ? "true" : busy);
    EXPECT_EQ(attempts, runsAgain ? 2 : 1);
    EXPECT_EQ(Notes(), runsAgain ? 1 : 0); // the lost attempt left nothing

    EXPECT_EQ(Write(losing(server::kWriteAttempts - 1)), runsAgain ? "true" : busy);
    EXPECT_EQ(attempts, runsAgain ? server::kWriteAttempts : 1);

    EXPECT_EQ(Write(losing(server::kWriteAttempts)), busy);
    EXPECT_EQ(attempts, runsAgain ? server::kWriteAttempts : 1);
    EXPECT_EQ(Notes(), runsAgain ? 2 : 0);
    if (runsAgain) {
        // The pauses between the runs: not all of them empty, and no longer
        // growing at the end: doubling without end, each of the last two
        // would be a second or more; kept short, a busy machine that stalls
        // one pause's rollback and BEGIN still leaves the other far below.
        ASSERT_EQ(pauses.size(), server::kWriteAttempts - 1);
        EXPECT_GT(std::accumulate(pauses.begin(), pauses.end(), qint64(0)), 100);
        EXPECT_LT(std::min(pauses.at(pauses.size() - 2), pauses.last()), 1000)
            << testing::PrintToString(std::vector<qint64>(pauses.begin(), pauses.end()));
    }

    // A lock waited for as long as a statement may is not waited for again.
    attempts = 0;
    EXPECT_EQ(Write([&]() -> WriteReply {
                  ++attempts;
                  throw db::DbError(db::ErrorKind::Busy, u"canceling statement due to lock timeout"_s, u"55P03"_s);
              }),
              busy);
    EXPECT_EQ(attempts, 1);

    // Any other database failure is never run again.
    attempts = 0;
    EXPECT_THROW(server::InTransaction(*db_, db::TransactionMode::Write,
                                       [&] {
                                           ++attempts;
                                           throw db::DbError(db::ErrorKind::Constraint, u"duplicate"_s);
                                       }),
                 db::DbError);
    EXPECT_EQ(attempts, 1);
}

// A database that fails as such (its server gone, its disk full or read-only, its data held by
// another) is told in the user's words; a failure of the call's own data answers the failure reply.
TEST_P(WriteTransactionTest, AnOutageIsToldInTheUsersWordsAndAFailureOfTheDataByTheMethod)
{
    const struct {
        db::ErrorKind kind;
        QString reply;
    } cases[] = {
        {db::ErrorKind::Connection, db::FailureText(db::ErrorKind::Connection)},
        {db::ErrorKind::Storage, db::FailureText(db::ErrorKind::Storage)},
        {db::ErrorKind::Constraint, kFailureReply},
        {db::ErrorKind::Conversion, kFailureReply},
        {db::ErrorKind::Statement, kFailureReply},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Write([&]() -> WriteReply {
                      Note();
                      throw db::DbError(c.kind, u"as the engine says it"_s);
                  }),
                  c.reply)
            << int(c.kind);
        EXPECT_EQ(Notes(), 0);
    }
}

TEST_P(WriteTransactionTest, ACommitThatFailsAnswersItsReplyAndKeepsNothing)
{
    RefuseCommits();
    EXPECT_EQ(Write([&] {
                  Note();
                  return WriteReply(u"true"_s, u"单据审核失败。"_s);
              }),
              "单据审核失败。");
    EXPECT_EQ(Write([&] {
                  Note();
                  return WriteReply(u"true"_s);
              }),
              kFailureReply);
    EXPECT_EQ(Notes(), 0);
    EXPECT_FALSE(db_->inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Engines, WriteTransactionTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace write_transaction_test
