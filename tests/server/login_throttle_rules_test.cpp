// The rules of the login throttle on a throttle of the test's own: which
// earlier outcomes hold an attempt back, and by what; attempts without
// failures side by side; the check slots, 超级用户's among them, and whose
// attempt a freed one goes to; turns; the bounded memory.

#include "server/session/login_throttle.h"

#include "common/right_names.h"

#include <QScopeGuard>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace login_throttle_rules_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace std::chrono_literals;
using kalvo::kSuperUser;
using server::LoginDelayAfter;
using server::LoginHold;
using server::LoginHolds;
using server::LoginLimits;
using server::LoginThrottle;
using server::LoginTurn;

// Whether `condition` comes true within 30 s.
bool WaitUntil(const std::function<bool()> &condition)
{
    // At most 3000 sleeps of 10 ms make up the 30 s; a condition that is already true costs no
    // sleep.
    for (int i = 0; i < 3000 && !condition(); ++i)
        std::this_thread::sleep_for(10ms);
    // Asked once more, so a condition that came true during the last sleep still counts. It must
    // therefore stay true once it has become so.
    return condition();
}

// An attempt of a name from an address, and how its check came out.
struct Attempt {
    QString name;
    int machine;
    // Failure is the default, so a two-part {kName, 1} in the tests below stands for a wrong
    // password, and {kName, 1, true} for a success.
    bool succeeds = false;
};

// 10.0.0.0 + `machine`.
QHostAddress Machine(int machine)
{
    return QHostAddress(quint32(0x0A000000 + machine));
}

// Makes the attempt, waiting its turn, and counts its outcome.
void Make(LoginThrottle &throttle, const Attempt &attempt)
{
    LoginTurn turn(throttle, attempt.name, Machine(attempt.machine));
    // A failed assertion leaves Make alone, before any outcome is reported; the calling test goes
    // on.
    ASSERT_TRUE(turn.taken()) << attempt.name.toStdString() << " from " << attempt.machine;
    turn.finish(attempt.succeeds);
}

// What held back an attempt of `name` from `machine`, taken once the holds allowed.
LoginHolds HeldBy(LoginThrottle &throttle, const QString &name, int machine)
{
    // The turn is never finished with an outcome: the attempt is there to show its holds.
    const LoginTurn turn(throttle, name, Machine(machine));
    EXPECT_TRUE(turn.taken());
    return turn.heldBy();
}

const QString kName = u"张三"_s;
const QString kOther = u"李四"_s;
constexpr LoginHolds kNothing;

TEST(LoginThrottleRulesTest, TheDelayDoublesFrom250MsUpTo8s)
{
    // The delay is 250 ms doubled for each failure after the first: six give 250 * 32 = 8000 ms. A
    // seventh would give 16000 and stays at 8000; 1000 failures check that the doubling does not
    // run over.
    const QList<std::pair<int, std::chrono::milliseconds>> cases = {
        {0, 0ms}, {1, 250ms}, {2, 500ms}, {3, 1000ms}, {6, 8000ms}, {7, 8000ms}, {1000, 8000ms}};
    for (const auto &[failures, delay] : cases)
        EXPECT_EQ(LoginDelayAfter(failures), delay) << failures;
}

TEST(LoginThrottleRulesTest, EarlierOutcomesHoldBackTheirNameAndAddress)
{
    struct Case {
        const char *what;
        QList<Attempt> before;
        Attempt attempt;
        LoginHolds heldBy;
    };
    // The attempts in `before` run in order, and a success makes its address known for that name
    // alone. So after {kName, 1, true}, a failure of kName at 2 does not hold it at 1, while
    // kOther, having failed at 2, is still held at 1.
    const QList<Case> cases = {
        {"a name and an address without failures", {}, {kName, 1}, kNothing},
        {"the failed name from another address", {{kName, 1}}, {kName, 2}, LoginHold::NameFailures},
        {"another name from the failed address", {{kName, 1}}, {kOther, 1}, LoginHold::AddressFailures},
        {"the failed name from the failed address",
         {{kName, 1}},
         {kName, 1},
         LoginHold::NameFailures | LoginHold::AddressFailures},
        {"another name from another address", {{kName, 1}}, {kOther, 2}, kNothing},
        {"after a success of the failed name there", {{kName, 1}, {kName, 1, true}}, {kName, 2}, kNothing},
        {"after a success of the failed name from elsewhere", {{kName, 1}, {kName, 2, true}}, {kName, 3}, kNothing},
        {"the name from its known address, failed elsewhere", {{kName, 1, true}, {kName, 2}}, {kName, 1}, kNothing},
        {"the name from its known address, failed there",
         {{kName, 1, true}, {kName, 1}},
         {kName, 1},
         LoginHold::AddressFailures},
        {"the name elsewhere, failed at its known address", {{kName, 1, true}, {kName, 1}}, {kName, 2}, kNothing},
        {"the name elsewhere after a success at its known address",
         {{kName, 1, true}, {kName, 2}, {kName, 1, true}},
         {kName, 3},
         LoginHold::NameFailures},
        {"another name from an address known for the failed one",
         {{kName, 1, true}, {kOther, 2}},
         {kOther, 1},
         LoginHold::NameFailures},
        {"another name known at the address, failed there by the first",
         {{kName, 1, true}, {kOther, 1, true}, {kName, 1}},
         {kOther, 1},
         kNothing},
        {"a name new at the address, failed there by a known one",
         {{kName, 1, true}, {kName, 1}},
         {kOther, 1},
         LoginHold::AddressFailures},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new throttle per case keeps outcomes apart. No name or address here fails more than
        // once, so a hold lasts about 250 ms and the 5 s wait outlasts it: the attempt is taken
        // and can tell what held it.
        LoginThrottle throttle({.checkSlots = 4, .longestWait = 5s});
        for (const Attempt &attempt : c.before)
            Make(throttle, attempt);
        EXPECT_EQ(HeldBy(throttle, c.attempt.name, c.attempt.machine), c.heldBy);
    }
}

TEST(LoginThrottleRulesTest, AttemptsWithoutFailuresRunSideBySideUpToTheCheckSlotsButTheLast)
{
    // With no wait allowed, an attempt that cannot go at once comes back not taken instead of
    // blocking the test.
    LoginThrottle throttle({.checkSlots = 16, .longestWait = 0ms});
    // The turns are kept unfinished, so their 15 checks go on holding their slots.
    std::vector<std::unique_ptr<LoginTurn>> sessions;
    for (int i = 0; i < 15; ++i) {
        sessions.push_back(std::make_unique<LoginTurn>(throttle, kName, Machine(1)));
        EXPECT_TRUE(sessions.back()->taken()) << i;
    }
    // Another name from another address, neither with a failure, leaves the slots as the sole
    // possible hold.
    const LoginTurn sixteenth(throttle, kOther, Machine(2));
    EXPECT_FALSE(sixteenth.taken());
    EXPECT_EQ(sixteenth.heldBy(), LoginHolds(LoginHold::CheckSlot));
    const LoginTurn superUser(throttle, kSuperUser, Machine(3));
    EXPECT_TRUE(superUser.taken()) << "the last slot is his";

    // The super user's turn still holds the last slot, so the one taken next can only be the slot
    // freed here.
    sessions.back()->finish(true);
    EXPECT_TRUE(LoginTurn(throttle, kOther, Machine(2)).taken()) << "a finished check gives its slot back";
}

TEST(LoginThrottleRulesTest, AFreedSlotGoesToTheOperatorWithTheFewestChecks)
{
    // Two slots for the operators, both the first name's; his third attempt waits before the other's.
    LoginThrottle throttle({.checkSlots = 3, .longestWait = 30s});
    LoginTurn first(throttle, kName, Machine(1));
    LoginTurn second(throttle, kName, Machine(1));
    ASSERT_TRUE(first.taken() && second.taken());
    // Declared before the threads that use them, since these are joined at the end of the scope
    // and read the flags until then.
    std::atomic<bool> thirdTaken{false}, otherTaken{false}, release{false};
    // An attempt that holds its turn until the test ends.
    const auto attempt = [&](const QString &name, int machine, std::atomic<bool> &taken) {
        // The name and machine are copied because the parameters end when this call returns, while
        // the thread runs on.
        return std::jthread([&, name, machine] {
            const LoginTurn turn(throttle, name, Machine(machine));
            taken = turn.taken();
            while (!release)
                std::this_thread::sleep_for(10ms);
        });
    };
    const std::jthread third = attempt(kName, 1, thirdTaken);
    std::this_thread::sleep_for(200ms); // the third waits first
    const std::jthread other = attempt(kOther, 2, otherTaken);
    // Declared after both threads, so it runs before their destructors join them, also when an
    // assertion leaves the test early. Otherwise the joins would wait forever for `release`.
    const auto end = qScopeGuard([&] { release = true; });
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(thirdTaken || otherTaken);

    // The first name still has its second check running and the other has none, so the other goes
    // first although it came later.
    first.finish(true);
    ASSERT_TRUE(WaitUntil([&] { return thirdTaken || otherTaken; }));
    EXPECT_TRUE(otherTaken);
    EXPECT_FALSE(thirdTaken) << "the name with a check running waits for the next slot";
    // The other still holds the slot it took, so the third attempt depends on this one.
    second.finish(true);
    EXPECT_TRUE(WaitUntil([&] { return thirdTaken.load(); }));
}

TEST(LoginThrottleRulesTest, OnceANameFailedItsAttemptsTakeTurns)
{
    LoginThrottle throttle({.checkSlots = 4, .longestWait = 0ms});
    Make(throttle, {kName, 1});
    EXPECT_FALSE(LoginTurn(throttle, kName, Machine(2)).taken()) << "the delay outlasts the longest wait";

    // One failure delays by 250 ms; after 300 ms the delay is over, but the failure still counts
    // and makes the name's attempts take turns.
    std::this_thread::sleep_for(LoginDelayAfter(1) + 50ms);
    LoginTurn first(throttle, kName, Machine(2));
    ASSERT_TRUE(first.taken());
    // The first turn is unfinished and each attempt has its own address, so the name is all they
    // share; slots are still free.
    const LoginTurn second(throttle, kName, Machine(3));
    EXPECT_FALSE(second.taken()) << "one attempt at a time";
    EXPECT_EQ(second.heldBy(), LoginHolds(LoginHold::NameFailures));
    EXPECT_TRUE(LoginTurn(throttle, kOther, Machine(4)).taken()) << "other names go on";
}

TEST(LoginThrottleRulesTest, EachTableKeepsTheLatest10000)
{
    constexpr int kKept = 10000;
    constexpr int kFailing = 1000; // the first of the failing machines
    LoginThrottle throttle({.checkSlots = 4, .longestWait = 0ms});
    // The loop runs 10001 times, one entry more than a table keeps, which pushes out number 0.
    // Each failure has its own name and address, so none meets an earlier one's delay.
    for (int i = 0; i <= kKept; ++i) {
        Make(throttle, {u"failed %1"_s.arg(i), kFailing + i});
        Make(throttle, {u"known %1"_s.arg(i), 1, true});
    }
    constexpr int kElsewhere = 50000;
    // Both names now have a failure elsewhere. From machine 1 the name that is still known there
    // passes, and the forgotten one is held.
    Make(throttle, {u"known 0"_s, kElsewhere});
    Make(throttle, {u"known %1"_s.arg(kKept), kElsewhere + 1});

    const struct {
        const char *what;
        Attempt attempt;
        bool taken;
    } cases[] = {
        {"the first failed name is forgotten", {u"failed 0"_s, kElsewhere + 2}, true},
        {"its address is forgotten", {kName, kFailing}, true},
        {"the last failed name is kept", {u"failed %1"_s.arg(kKept), kElsewhere + 3}, false},
        {"its address is kept", {kName, kFailing + kKept}, false},
        {"the first known address is forgotten", {u"known 0"_s, 1}, false},
        {"the last known address is kept", {u"known %1"_s.arg(kKept), 1}, true},
    };
    // A kept failure refuses an attempt only while its 250 ms last, so nothing slow may come
    // between the failures above and these checks.
    for (const auto &c : cases)
        EXPECT_EQ(LoginTurn(throttle, c.attempt.name, Machine(c.attempt.machine)).taken(), c.taken) << c.what;
}

} // namespace login_throttle_rules_test
