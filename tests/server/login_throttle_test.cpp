// Guessing passwords through the real protocol: the attempts for one
// operator take turns across connections with the growing delay, a failure
// slows the other names tried from its address, and the right password
// still logs in once the guessing stops.

#include "server/session/login_throttle.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/test_server.h"

#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace kalvo;
using namespace std::chrono_literals;
using remote::test::LoopbackAddress;
using remote::test::RawPeer;

namespace {

const QString kSuperUser = QStringLiteral("超级用户");
const QString kWrongPassword = QStringLiteral("密码不正确，请重新输入。");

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
    return int(log.messages().filter(QStringLiteral("wrong password for")).size());
}

} // namespace

TEST(LoginThrottleTest, ParallelGuessersGetOneAttemptPerDelayStep)
{
    const test::TestServer server;
    const remote::test::LogCapture log("kalvo.login");
    constexpr int kGuessers = 40; // each from a machine of its own
    constexpr auto kWindow = 6s;
    std::atomic<bool> stop{false};
    std::vector<std::thread> guessers;
    for (int machine = 2; machine < 2 + kGuessers; ++machine)
        guessers.emplace_back([&, machine] {
            RawPeer peer(server.identity(), server.port(), LoopbackAddress(machine));
            for (int guess = 0; !stop; ++guess)
                EXPECT_EQ(peer.call(QStringLiteral("login"), {kSuperUser, QString::number(guess)}), kWrongPassword);
        });
    std::this_thread::sleep_for(kWindow);
    const int attempts = LoggedFailures(log);
    stop = true;
    for (std::thread &guesser : guessers)
        guesser.join();
    EXPECT_LE(attempts, AttemptsAllowedWithin(kWindow));
    EXPECT_GE(attempts, 2);

    EXPECT_NO_THROW(server.logIn()); // after the delay the last failure left
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_NO_THROW(server.logIn()); // the success cleared the count
    EXPECT_LT(elapsed.elapsed(), 2000);
}

struct SlowedCase {
    const char *name;
    int guessingMachine;
    QString guessedName;
    int tryingMachine;
    QString triedName;
    bool slowed;
};

TEST(LoginThrottleTest, AFailureSlowsItsNameAndItsAddress)
{
    const QList<SlowedCase> cases = {
        {"another name from the guessing address", 2, QStringLiteral("甲"), 2, QStringLiteral("乙"), true},
        {"the guessed name from another address", 3, QStringLiteral("丙"), 4, QStringLiteral("丙"), true},
        {"another name from another address", 5, QStringLiteral("丁"), 6, QStringLiteral("戊"), false},
    };
    constexpr int kFailures = 3;
    const auto delay = server::LoginDelayAfter(kFailures);
    const test::TestServer server;
    for (const SlowedCase &c : cases) {
        SCOPED_TRACE(c.name);
        RawPeer guessing(server.identity(), server.port(), LoopbackAddress(c.guessingMachine));
        RawPeer trying(server.identity(), server.port(), LoopbackAddress(c.tryingMachine));
        for (int i = 0; i < kFailures; ++i)
            ASSERT_EQ(guessing.call(QStringLiteral("login"), {c.guessedName, QStringLiteral("guess")}), kWrongPassword);
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(trying.call(QStringLiteral("login"), {c.triedName, QStringLiteral("guess")}), kWrongPassword);
        // Started right after the last failure: a slowed attempt waits nearly all of the delay.
        EXPECT_EQ(elapsed.elapsed() >= delay.count() * 8 / 10, c.slowed) << elapsed.elapsed() << " ms";
    }
}
