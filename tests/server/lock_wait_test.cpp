// A save whose rows a transaction from outside the server holds waits for
// them as long as a statement waits for a lock (db::kLockWait), not until
// they are let go, and is told that another user changes the same data;
// nothing of it stays. On SQLite the outside transaction holds the set's
// write lock, on PostgreSQL the row.

#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "tests/support/server_method_test.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <condition_variable>
#include <future>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace lock_wait_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using namespace kalvo;

constexpr int kSavers = 16;
// What a busy machine may add to a wait; far less than a wait for the outside transaction's end.
constexpr std::chrono::milliseconds kSlack = 60s;

struct Answer {
    QString reply;
    std::chrono::milliseconds waited{};
};

// A transaction from outside the server, on a thread of its own, that holds a
// goods row from its start until it is let go, or for `longest` at most: a
// save that waited for it to end, rather than for the lock wait, ends then too.
class OutsideHold
{
public:
    OutsideHold(const db::ConnectionSettings &set, qint64 goods, std::chrono::milliseconds longest)
    {
        std::promise<void> held;
        std::future<void> holding = held.get_future();
        thread_ = std::jthread([this, set, goods, longest, held = std::move(held)](std::stop_token stop) mutable {
            try {
                db::Connection outside(set);
                outside.begin(db::TransactionMode::Write);
                outside.execute(u"UPDATE goods SET jfl = jfl + 1 WHERE id = ?"_s, {goods});
                held.set_value();
                std::unique_lock lock(mutex_);
                letGo_.wait_for(lock, stop, longest, [] { return false; });
                outside.rollback();
            } catch (...) {
                held.set_exception(std::current_exception());
            }
        });
        holding.get();
    }
    void letGo()
    {
        thread_.request_stop();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable_any letGo_;
    std::jthread thread_;
};

class LockWaitTest : public test::ServerMethodTest
{
protected:
    void SetUp() override
    {
        ServerMethodTest::SetUp();
        if (IsSkipped())
            return;
        goods_ = AddRow("goods", {{"number", "G1"}, {"name", "镜架"}, {"jfl", 1}});
    }

    // Renames the goods through `client`'s writeBaseinfo.
    Answer Rename(remote::Client &client, const QString &name) const
    {
        QElapsedTimer timer;
        timer.start();
        const QString reply = client.call(u"writeBaseinfo"_s, {u"商品录入"_s, u"修改"_s, QString::number(goods_),
                                                               test::Fields({{"name", name}}), u"false"_s});
        return {reply, std::chrono::milliseconds(timer.elapsed())};
    }

    void ExpectToldBusyAfterTheWait(const Answer &answer) const
    {
        EXPECT_EQ(answer.reply, db::FailureText(db::ErrorKind::Busy));
        EXPECT_GE(answer.waited, db::kLockWait * 9 / 10); // the clock's grain
        EXPECT_LT(answer.waited, db::kLockWait + kSlack);
    }

    qint64 goods_ = 0;
};

TEST_P(LockWaitTest, ASaveOnHeldRowsWaitsAsLongAsAStatementMayAndSaysSo)
{
    OutsideHold outside(db_->settings(), goods_, db::kLockWait + kSlack);
    ExpectToldBusyAfterTheWait(Rename(*admin_, u"改名"_s));
    outside.letGo();

    EXPECT_EQ(Text("SELECT name FROM goods WHERE id = ?", {goods_}), "镜架");
    EXPECT_EQ(Number("SELECT jfl FROM goods WHERE id = ?", {goods_}), 1); // the outside change was rolled back
    EXPECT_EQ(Rename(*admin_, u"改名"_s).reply, QString::number(goods_)); // the rows are free again
}

TEST_P(LockWaitTest, SixteenSavesAtOnceOnAHeldRowAreEachAnsweredAfterTheWait)
{
    std::vector<Answer> answers(kSavers);
    std::latch loggedIn(kSavers), held(1);
    std::optional<OutsideHold> outside;
    {
        std::vector<std::jthread> savers;
        for (int i = 0; i < kSavers; ++i)
            savers.emplace_back([&, i] {
                const auto client = server_->logIn();
                loggedIn.count_down();
                held.wait();
                answers[i] = Rename(*client, u"改名%1"_s.arg(i));
            });
        loggedIn.wait();
        const auto start = qScopeGuard([&] { held.count_down(); });
        outside.emplace(db_->settings(), goods_, db::kLockWait + kSlack);
    }
    outside->letGo();

    for (int i = 0; i < kSavers; ++i) {
        SCOPED_TRACE(i);
        ExpectToldBusyAfterTheWait(answers[i]);
    }
    EXPECT_EQ(Text("SELECT name FROM goods WHERE id = ?", {goods_}), "镜架");
    EXPECT_EQ(Rename(*admin_, u"改名"_s).reply, QString::number(goods_));
}

INSTANTIATE_TEST_SUITE_P(Engines, LockWaitTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace lock_wait_test
