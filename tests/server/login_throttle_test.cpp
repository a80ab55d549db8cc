// Logins through the real protocol, on both engines: a crowd of tills gets
// in at once; guessers from other machines stay slowed while the operator
// at his own till gets in; one operator's many sessions logging in again and
// again keep nobody else out; an attempt the server cannot take in time is
// told the server is busy, and the log says why. Each test starts the
// process's throttle afresh.

#include "common/replies.h"
#include "common/right_names.h"
#include "platform/secrets/passwords.h"
#include "server/session/database_bounds.h"
#include "server/session/login_throttle.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/server_method_test.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

namespace login_throttle_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace std::chrono_literals;
using remote::test::LoopbackAddress;
using remote::test::RawPeer;
using server::LoggedAttempt;
using server::LoginThrottle;

using kalvo::kSuperUser;
const QString kPassword = u"pw"_s;

// The most attempts for one name that the delays let end within `window` of the first.
int AttemptsAllowedWithin(std::chrono::milliseconds window)
{
    int attempts = 0;
    for (std::chrono::milliseconds start{0}; start <= window; start += server::LoginDelayAfter(attempts))
        ++attempts;
    return attempts;
}

int LoggedFailures(const remote::test::LogCapture &log)
{
    return int(log.messages().filter(u"wrong password for"_s).size());
}

void PrintFigure(const std::string &name, double value, const char *unit)
{
    std::cout << "[ figure   ] " << name << ' ' << value << ' ' << unit << std::endl;
}

// Guessers of a name's password, each from a machine of its own (127.0.0.2
// onwards), until they are destroyed.
class Guessers
{
public:
    static constexpr int kMachines = 40;

    Guessers(const test::TestServer &server, const QString &name)
    {
        for (int machine = 2; machine < 2 + kMachines; ++machine)
            threads_.emplace_back([&, name, machine] {
                for (int guess = 0; !stop_;) {
                    // The server closes a connection that has not logged in within 15 s: a new one goes on.
                    RawPeer peer(server.identity(), server.port(), LoopbackAddress(machine));
                    for (QString reply; !stop_; ++guess) {
                        reply = peer.call(u"login"_s, {name, QString::number(guess)});
                        if (reply.isEmpty())
                            break;
                        EXPECT_TRUE(reply == reply::kWrongPassword || reply == reply::kServerBusy)
                            << reply.toStdString();
                    }
                }
            });
    }
    ~Guessers()
    {
        stop_ = true;
        for (std::thread &thread : threads_)
            thread.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

class LoginThrottleTest : public test::ServerMethodTest
{
protected:
    void SetUp() override
    {
        StartAfresh();
        ServerMethodTest::SetUp();
    }
    void TearDown() override { StartAfresh(); }

    static void StartAfresh()
    {
        LoginThrottle::Shared().forget();
        LoginThrottle::Shared().setLimits(server::DefaultLoginLimits());
    }

    // Adds an operator with the password "pw"; answers his id.
    qint64 AddOperator(const QString &name)
    {
        const QString row = WritePipeList({u"9"_s, name});
        EXPECT_EQ(Call(u"writeuserinfo"_s, {u"添加"_s, row}), reply::kTrue);
        EXPECT_EQ(Call(u"setpassword"_s, {name, kPassword}), reply::kTrue);
        return OperatorId(name);
    }

    // How long a login of `name` from `machine` took, in ms; the test fails unless it got in.
    qint64 TimedLogin(const QString &name, const QString &password, int machine)
    {
        RawPeer peer(server_->identity(), server_->port(), LoopbackAddress(machine));
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(peer.call(u"login"_s, {name, password}), reply::kTrue) << name.toStdString();
        return elapsed.elapsed();
    }

    // One connection per login, each from its machine, all logging in at
    // once; answers the slowest login's time and the whole crowd's.
    std::pair<qint64, qint64> LogInTogether(const QList<std::pair<QString, int>> &logins)
    {
        std::barrier start(std::ptrdiff_t(logins.size()) + 1);
        std::vector<qint64> times(logins.size());
        std::vector<std::thread> tills;
        for (qsizetype i = 0; i < logins.size(); ++i)
            tills.emplace_back([&, i] {
                const auto &[name, machine] = logins[i];
                RawPeer peer(server_->identity(), server_->port(), LoopbackAddress(machine));
                start.arrive_and_wait();
                QElapsedTimer elapsed;
                elapsed.start();
                EXPECT_EQ(peer.call(u"login"_s, {name, kPassword}), reply::kTrue) << name.toStdString();
                times[i] = elapsed.elapsed();
            });
        QElapsedTimer all;
        start.arrive_and_wait();
        all.start();
        for (std::thread &till : tills)
            till.join();
        return {*std::max_element(times.begin(), times.end()), all.elapsed()};
    }
};

TEST_P(LoginThrottleTest, ACrowdOfTillsLogsInAtOnce)
{
    QList<std::pair<QString, int>> operators, sessionsOfOne;
    for (int i = 0; i < 16; ++i) {
        operators << std::pair(u"收银%1"_s.arg(i), 10 + i);
        AddOperator(operators.last().first);
        sessionsOfOne << std::pair(operators.first().first, 30);
    }
    const struct {
        std::string what;
        QList<std::pair<QString, int>> logins;
    } crowds[] = {{"one_login_alone", {operators.first()}},
                  {"16_operators", operators},
                  {"16_sessions_of_one_operator", sessionsOfOne}};
    for (const auto &crowd : crowds) {
        const auto [slowest, all] = LogInTogether(crowd.logins);
        PrintFigure(crowd.what + "_slowest_login", double(slowest), "ms");
        PrintFigure(crowd.what + "_all_logins", double(all), "ms");
    }
}

TEST_P(LoginThrottleTest, GuessersStaySlowedWhileTheOperatorLogsInFromHisOwnMachine)
{
    // The super user logged in from 127.0.0.1 (the fixture): his own machine.
    const remote::test::LogCapture log("kalvo.login");
    std::optional<Guessers> guessers(std::in_place, *server_, kSuperUser);
    // The first guesses, up to one per check slot, run before a failure is counted.
    ASSERT_TRUE(remote::test::WaitUntil([&] { return LoggedFailures(log) > 0; }, 60000));
    std::this_thread::sleep_for(2s);

    const int failuresBefore = LoggedFailures(log);
    qint64 slowestLogin = 0;
    QElapsedTimer window;
    window.start();
    while (window.elapsed() < 8000) {
        QElapsedTimer login;
        login.start();
        EXPECT_NO_THROW(server_->logIn());
        slowestLogin = std::max(slowestLogin, login.elapsed());
        std::this_thread::sleep_for(500ms);
    }
    const int guesses = LoggedFailures(log) - failuresBefore;
    const qint64 windowMs = window.elapsed();
    guessers.reset();

    PrintFigure("operator_slowest_login_among_guessers", double(slowestLogin), "ms");
    PrintFigure("guesses_per_second", guesses * 1000.0 / double(windowMs), "1/s");
    // However slow the machine, his logins never waited for a turn (the
    // guessers' failures), and none was turned away.
    const QStringList heldBack =
        log.messages().filter(LoggedAttempt(kSuperUser, LoopbackAddress(1)) + u' ').filter(u"turn (failures"_s);
    EXPECT_TRUE(heldBack.isEmpty()) << heldBack.join(u'\n').toStdString();
    // At most the one checked as the window opened, then one per delay.
    EXPECT_LE(guesses, 1 + AttemptsAllowedWithin(std::chrono::milliseconds(windowMs)));
}

TEST_P(LoginThrottleTest, AFailureSlowsItsNameAndItsAddress)
{
    struct SlowedCase {
        const char *what;
        int guessingMachine;
        QString guessedName;
        int tryingMachine;
        QString triedName;
        QString heldBy; // empty: not held back
    };
    const SlowedCase cases[] = {
        {"another name from the guessing address", 2, u"甲"_s, 2, u"乙"_s, u"the address's turn (failures: 4)"_s},
        {"the guessed name from another address", 3, u"丙"_s, 4, u"丙"_s, u"the name's turn (failures: 4)"_s},
        {"another name from another address", 5, u"丁"_s, 6, u"戊"_s, {}},
    };
    // The attempt after the failures must come while their delay lasts: 2 s
    // leave a busy machine time for a reply and the next request.
    constexpr int kFailures = 4;
    const auto delay = server::LoginDelayAfter(kFailures);
    for (const SlowedCase &c : cases) {
        SCOPED_TRACE(c.what);
        RawPeer guessing(server_->identity(), server_->port(), LoopbackAddress(c.guessingMachine));
        RawPeer trying(server_->identity(), server_->port(), LoopbackAddress(c.tryingMachine));
        for (int i = 0; i < kFailures - 1; ++i)
            ASSERT_EQ(guessing.call(u"login"_s, {c.guessedName, u"guess"_s}), reply::kWrongPassword);
        const remote::test::LogCapture log("kalvo.login");
        // The last failure ends after it was sent; the delay counts from its end.
        QElapsedTimer sinceTheLastFailure;
        sinceTheLastFailure.start();
        ASSERT_EQ(guessing.call(u"login"_s, {c.guessedName, u"guess"_s}), reply::kWrongPassword);
        EXPECT_EQ(trying.call(u"login"_s, {c.triedName, u"guess"_s}), reply::kWrongPassword);
        const QStringList waits =
            log.messages().filter(LoggedAttempt(c.triedName, LoopbackAddress(c.tryingMachine)) + u" waited "_s);
        if (c.heldBy.isEmpty()) {
            EXPECT_TRUE(waits.isEmpty()) << waits.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(waits.size(), 1);
            EXPECT_TRUE(waits[0].endsWith(c.heldBy)) << waits[0].toStdString();
            EXPECT_GE(sinceTheLastFailure.elapsed(), delay.count());
        }
    }
}

// One operator's sessions that log in again and again, from his till.
constexpr int kHammeringSessions = 24;
constexpr int kHammeringMachine = 30;
constexpr int kSuperUserMachine = 1; // where the fixture's 超级用户 logged in

// One login attempt, from its start to its reply, on the test's clock.
struct Attempt {
    qint64 start, end;
};

// The median time of the attempts that were under way at some point of the window [from, to].
qint64 MedianWithin(const std::vector<Attempt> &attempts, qint64 from, qint64 to)
{
    std::vector<qint64> times;
    for (const Attempt &a : attempts)
        if (a.end >= from && a.start <= to)
            times.push_back(a.end - a.start);
    if (times.empty())
        return 0;
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// One operator's logins cannot keep another out, with the server's bounds as
// it sizes them for PostgreSQL's default 100 connections, passwords hashed
// as the server hashes them and fewer check slots than his sessions: while
// 24 sessions of one operator log in again and again from his till, with
// right passwords (taking every check slot he may) or wrong ones (failing at
// a till another operator shares), the other operator and 超级用户 each get in,
// never told the server is busy, sooner than the hammering operator's own
// attempts end; the hammering operator holds no more sessions than his share.
TEST_P(LoginThrottleTest, OneOperatorsLoginsKeepNobodyElseOut)
{
    const remote::ConnectionLimits limits = server::LimitsWithin({.usable = 97, .inUse = 0});
    server_->setLimits(limits);
    const struct {
        const char *what;
        QString hammering, other;
        QString hammeringPassword;
        int otherMachine;
    } cases[] = {
        // Every check slot but 超级用户's is taken again as soon as it is given back.
        {"right passwords", u"甲"_s, u"乙"_s, kPassword, 40},
        // His failures count on the till, where the other logged in before.
        {"wrong passwords at a till that the other shares", u"丙"_s, u"丁"_s, u"猜"_s, kHammeringMachine},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        // Three slots for the operators on any machine: his sessions queue for them.
        LoginThrottle::Shared().setLimits({.checkSlots = 4, .longestWait = server::DefaultLoginLimits().longestWait});
        secrets::SetHashCost(secrets::kInteractiveHashCost); // each check takes its 64 MiB
        AddOperator(c.hammering);
        AddOperator(c.other);
        secrets::SetHashCost(secrets::kLeastHashCost);
        TimedLogin(c.other, kPassword, c.otherMachine); // his own till

        const QString ownBound = u"该操作员的连接数已达上限（%1个）。"_s.arg(limits.maxPerOperator);
        const QStringList replies = {reply::kTrue, reply::kWrongPassword, reply::kServerBusy, ownBound};
        QElapsedTimer clock;
        clock.start();
        std::atomic<bool> stop{false};
        std::atomic<int> attempts{0}, heldToHisShare{0};
        std::mutex attemptsMutex;
        std::vector<Attempt> his;
        std::vector<std::jthread> sessions;
        for (int s = 0; s < kHammeringSessions; ++s)
            sessions.emplace_back([&] {
                while (!stop) {
                    // The server closes a session that has not logged in within 15 s: another goes on.
                    RawPeer peer(server_->identity(), server_->port(), LoopbackAddress(kHammeringMachine));
                    while (!stop) {
                        const qint64 start = clock.elapsed();
                        const QString reply = peer.call(u"login"_s, {c.hammering, c.hammeringPassword});
                        if (reply.isEmpty())
                            break;
                        {
                            const std::lock_guard lock(attemptsMutex);
                            his.push_back({start, clock.elapsed()});
                        }
                        ++attempts;
                        heldToHisShare += reply == ownBound;
                        EXPECT_TRUE(replies.contains(reply)) << reply.toStdString();
                    }
                }
            });
        ASSERT_TRUE(remote::test::WaitUntil([&] { return attempts >= kHammeringSessions; }, 60000));

        const qint64 windowStart = clock.elapsed();
        qint64 slowestOther = 0, slowestSuperUser = 0;
        for (int round = 0; round < 4; ++round) {
            slowestOther = std::max(slowestOther, TimedLogin(c.other, kPassword, c.otherMachine));
            slowestSuperUser =
                std::max(slowestSuperUser, TimedLogin(kSuperUser, test::kTestPassword, kSuperUserMachine));
            std::this_thread::sleep_for(500ms);
        }
        const qint64 windowEnd = clock.elapsed();
        stop = true;
        sessions.clear();

        const qint64 hisMedian = MedianWithin(his, windowStart, windowEnd);
        PrintFigure(std::string(c.what) + ": his_median_attempt", double(hisMedian), "ms");
        PrintFigure(std::string(c.what) + ": other_operator_slowest_login", double(slowestOther), "ms");
        PrintFigure(std::string(c.what) + ": super_user_slowest_login", double(slowestSuperUser), "ms");
        // Each waits at most for one check of the other's to end, and for his
        // own; the hammering operator's attempts wait for one another's.
        EXPECT_LT(slowestOther, hisMedian);
        EXPECT_LT(slowestSuperUser, hisMedian);
        if (c.hammeringPassword == kPassword) {
            EXPECT_GT(heldToHisShare, 0) << "his sessions beyond " << limits.maxPerOperator;
        }
    }
}

TEST_P(LoginThrottleTest, AnAttemptNotTakenInTimeIsToldTheServerIsBusy)
{
    const QString staff = u"王五"_s;
    const qint64 staffId = AddOperator(staff);
    const struct {
        const char *what;
        int failures; // wrong passwords for the name from another machine before
        int checkSlots;
        QString logged;
    } cases[] = {
        {"no check slot comes free", 0, 0, u"waiting for a password check (all 0 in use)"_s},
        // After 5 failures the name waits 4 s, far beyond the 100 ms the attempts may wait, and
        // long enough for both attempts to come while it lasts on a busy machine.
        {"the name's delay outlasts the wait", 5, 4, u"waiting for the name's turn (failures: 5)"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        RawPeer guessing(server_->identity(), server_->port(), LoopbackAddress(5));
        RawPeer trying(server_->identity(), server_->port(), LoopbackAddress(6));
        for (int i = 0; i < c.failures; ++i)
            ASSERT_EQ(guessing.call(u"login"_s, {staff, u"guess"_s}), reply::kWrongPassword);
        LoginThrottle::Shared().setLimits({.checkSlots = c.checkSlots, .longestWait = 100ms});
        const remote::test::LogCapture log("kalvo.login");
        EXPECT_EQ(trying.call(u"login"_s, {staff, kPassword}), reply::kServerBusy);
        EXPECT_EQ(Call(u"zyqd"_s, {WritePipeList({u"2026-12-14"_s, QString::number(staffId), kPassword})}),
                  reply::kServerBusy)
            << "the staff sign-in";
        EXPECT_TRUE(log.waitFor(staff + u" from 127.0.0.6 turned away as busy"_s));
        EXPECT_EQ(log.messages().filter(c.logged).size(), 2) << log.messages().join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginThrottleTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace login_throttle_test
