// The clients' own writes take turns per operator and make room for those
// who wait for them. Writes that would run for ever, sent again and again
// from sixteen sessions of one operator, keep 超级用户's writes (a method's
// save, his own provider write) waiting a few seconds at most; one
// operator's endless writes on four sessions leave sixteen other operators'
// small writes their share: none of those is turned away busy. The
// statement limit is far beyond the tests' patience: only the waits of
// others stop the endless writes.

#include "platform/db/failure_text.h"
#include "platform/remote/remote_error.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/server/endless_writes.h"
#include "tests/support/server_method_test.h"

#include <QElapsedTimer>
#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

namespace provider_write_turns_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::EndingOf;

// The right to write the goods through a provider.
const QString kGoodsRight = u"商品录入权限=true"_s;

// Sessions of one operator, each sending a write that would run for ever
// again and again until the sessions end; how each send ended is counted.
class EndlessWriters
{
public:
    // `nudge` is a write that waits for theirs, so that the one that runs yields.
    EndlessWriters(test::TestServer &server, const QString &name, int sessions, const QString &sql,
                   std::function<void()> nudge)
        : nudge_(std::move(nudge))
    {
        for (int i = 0; i < sessions; ++i)
            writers_.emplace_back([this, &server, name, sql] {
                const auto client = server.logIn(name, u"pw"_s);
                while (!done_) {
                    const auto ending = EndingOf([&] { client->execute(1, sql); });
                    if (ending && ending->message == db::FailureText(db::ErrorKind::Stopped))
                        ++stopped_;
                    else if (ending && ending->message == db::FailureText(db::ErrorKind::Busy))
                        ++noTurn_;
                    else
                        ++otherwise_;
                }
                ++ended_;
            });
    }
    ~EndlessWriters() { end(); }
    EndlessWriters(const EndlessWriters &) = delete;
    EndlessWriters &operator=(const EndlessWriters &) = delete;

    // Tells the sessions to end, nudging until they all have.
    void end()
    {
        done_ = true;
        while (ended_ < int(writers_.size())) {
            nudge_();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (std::thread &writer : writers_)
            if (writer.joinable())
                writer.join();
    }

    int stopped() const { return stopped_; }
    int noTurn() const { return noTurn_; }
    int otherwise() const { return otherwise_; }

private:
    std::function<void()> nudge_;
    std::atomic<bool> done_{false};
    std::atomic<int> stopped_{0}, noTurn_{0}, otherwise_{0}, ended_{0};
    std::vector<std::thread> writers_;
};

class ProviderWriteTurnsTest : public test::EndlessWritesTest
{
protected:
    void SetUp() override
    {
        EndlessWritesTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(server_->app().settings().saveStatementLimit("600"), ""); // the sessions' connections take it
    }

    // Sessions of `name` sending the endless write; 超级用户's save nudges them.
    std::unique_ptr<EndlessWriters> Endless(const QString &name, int sessions)
    {
        return std::make_unique<EndlessWriters>(*server_, name, sessions, ForeverWrite(),
                                                [this] { RenameFirstGoods(u"镜架"_s); });
    }
};

// 超级用户's save and his own provider write, each measured from its start,
// wait for the endless writes of sixteen sessions a few seconds at most.
TEST_P(ProviderWriteTurnsTest, EndlessWritesOfSixteenSessionsKeepTheSuperUsersWritesWaitingAFewSecondsAtMost)
{
    AddOperator("甲", kGoodsRight);
    const auto writers = Endless("甲", 16);
    ASSERT_TRUE(remote::test::WaitUntil([&] { return writers->stopped() > 0; }, 60000));

    qint64 slowest = 0;
    const auto timed = [&](const std::function<void()> &write) {
        QElapsedTimer timer;
        timer.start();
        write();
        slowest = std::max(slowest, timer.elapsed());
    };
    for (int i = 1; i <= 4; ++i) {
        timed([&] { EXPECT_EQ(RenameFirstGoods(u"镜架%1"_s.arg(i)), QString::number(first_)); });
        timed([&] {
            const auto ending = EndingOf(
                [&] { admin_->execute(1, u"update goods set number = 'G1-%1' where id = %2"_s.arg(i).arg(first_)); });
            EXPECT_FALSE(ending) << ending->message.toStdString();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // an endless write holds the set again
    }
    writers->end();
    RecordProperty("slowest_super_user_write_ms", int(slowest));
    EXPECT_LT(slowest, 15000);       // the endless writes would have held the set for 600 s
    EXPECT_GT(writers->noTurn(), 0); // the sessions did wait for each other
    EXPECT_EQ(writers->otherwise(), 0);
    EXPECT_EQ(Text("SELECT number FROM goods WHERE id = ?", {first_}), "G1-4");
    EXPECT_EQ(Number("SELECT SUM(jfl) FROM goods"), 2); // no endless write kept anything
}

// One operator's endless writes on four sessions; sixteen other operators
// each save six small changes of the same goods meanwhile, and every one is stored.
TEST_P(ProviderWriteTurnsTest, OneOperatorsEndlessWritesOnFourSessionsLeaveSixteenOthersTheirShare)
{
    constexpr int kOthers = 16, kRounds = 6;
    for (int i = 0; i < kOthers; ++i)
        AddOperator(u"乙%1"_s.arg(i), kGoodsRight);
    AddOperator("甲", kGoodsRight);
    const auto slow = Endless("甲", 4);
    ASSERT_TRUE(remote::test::WaitUntil([&] { return slow->stopped() > 0; }, 60000));

    std::barrier start(kOthers);
    std::atomic<int> saved{0};
    std::vector<std::thread> others;
    for (int i = 0; i < kOthers; ++i)
        others.emplace_back([&, i] {
            const auto client = server_->logIn(u"乙%1"_s.arg(i), u"pw"_s);
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                const auto ending = EndingOf(
                    [&] { client->execute(1, u"update goods set jfl = jfl + 1 where id = %1"_s.arg(first_)); });
                if (!ending)
                    ++saved;
                else
                    ADD_FAILURE() << ending->message.toStdString() << " after " << ending->seconds << " s";
            }
        });
    for (std::thread &other : others)
        other.join();
    slow->end();
    EXPECT_EQ(saved.load(), kOthers * kRounds);
    EXPECT_EQ(slow->otherwise(), 0);
    EXPECT_EQ(Number("SELECT SUM(jfl) FROM goods"), 2 + kOthers * kRounds); // no endless write kept anything
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderWriteTurnsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace provider_write_turns_test
