#include "server/session/login_throttle.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace kalvo::server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kFirstDelay{250};
constexpr std::chrono::milliseconds kLongestDelay{8000};
// Longer than the longest delay, so that an attempt after many failures still has its turn.
constexpr std::chrono::milliseconds kLongestWait{10000};
constexpr qsizetype kRememberedKeys = 10000;
// A longer name is remembered by its digest, so that the tables stay small.
constexpr qsizetype kLongestKeptName = 64;

// The attempts of one operator name or of one address.
struct Track {
    int failures = 0;          // in a row
    bool busy = false;         // an attempt is being checked
    Clock::time_point lastEnd; // of the last attempt

    Clock::time_point readyAt() const { return lastEnd + LoginDelayAfter(failures); }
};

using Tracks = QHash<QString, Track>;

struct Throttle {
    std::mutex mutex;
    std::condition_variable turnGivenBack;
    Tracks byOperator;
    Tracks byAddress;
};

Throttle &Shared()
{
    static Throttle throttle;
    return throttle;
}

QString OperatorKey(const QString &name)
{
    if (name.size() <= kLongestKeptName)
        return name;
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Makes room in a full table by forgetting the track quiet longest.
void ForgetQuietest(Tracks &tracks)
{
    auto quietest = tracks.end();
    for (auto it = tracks.begin(); it != tracks.end(); ++it)
        if (!it->busy && (quietest == tracks.end() || it->lastEnd < quietest->lastEnd))
            quietest = it;
    if (quietest != tracks.end())
        tracks.erase(quietest);
}

// Marks `key`'s track busy, making it when new.
void Take(Tracks &tracks, const QString &key)
{
    if (!tracks.contains(key) && tracks.size() >= kRememberedKeys)
        ForgetQuietest(tracks);
    tracks[key].busy = true;
}

// Ends the attempt on `key`'s track, counting its outcome when there is one;
// a track without failures is not kept.
void GiveBack(Tracks &tracks, const QString &key, std::optional<bool> succeeded)
{
    const auto it = tracks.find(key);
    if (it == tracks.end())
        return;
    it->busy = false;
    it->lastEnd = Clock::now();
    if (succeeded)
        it->failures = *succeeded ? 0 : it->failures + 1;
    if (it->failures == 0)
        tracks.erase(it);
}

} // namespace

std::chrono::milliseconds LoginDelayAfter(int failures)
{
    if (failures <= 0)
        return std::chrono::milliseconds{0};
    const int doublings = std::min(failures - 1, 6);
    return std::min(kFirstDelay * (1 << doublings), kLongestDelay);
}

LoginTurn::LoginTurn(const QString &operatorName, const QHostAddress &address)
    : operatorKey_(OperatorKey(operatorName)), addressKey_(address.toString())
{
    Throttle &throttle = Shared();
    std::unique_lock lock(throttle.mutex);
    const Clock::time_point giveUpAt = Clock::now() + kLongestWait;
    for (;;) {
        const Track ofName = throttle.byOperator.value(operatorKey_);
        const Track ofAddress = throttle.byAddress.value(addressKey_);
        const bool busy = ofName.busy || ofAddress.busy;
        const Clock::time_point readyAt = std::max(ofName.readyAt(), ofAddress.readyAt());
        const Clock::time_point now = Clock::now();
        if (!busy && now >= readyAt)
            break;
        if (now >= giveUpAt || readyAt > giveUpAt)
            return;
        throttle.turnGivenBack.wait_until(lock, busy ? giveUpAt : readyAt);
    }
    Take(throttle.byOperator, operatorKey_);
    Take(throttle.byAddress, addressKey_);
    taken_ = true;
}

LoginTurn::~LoginTurn()
{
    giveBack(std::nullopt);
}

void LoginTurn::finish(bool succeeded)
{
    giveBack(succeeded);
}

void LoginTurn::giveBack(std::optional<bool> succeeded)
{
    if (!taken_)
        return;
    taken_ = false;
    Throttle &throttle = Shared();
    {
        const std::lock_guard lock(throttle.mutex);
        GiveBack(throttle.byOperator, operatorKey_, succeeded);
        GiveBack(throttle.byAddress, addressKey_, succeeded);
    }
    throttle.turnGivenBack.notify_all();
}

} // namespace kalvo::server
