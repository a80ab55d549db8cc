#include "server/session/login_throttle.h"

#include "common/right_names.h"
#include "platform/secrets/passwords.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

namespace kalvo::server {

Q_LOGGING_CATEGORY(lcLogin, "kalvo.login")

// The attempts of one operator name or of one address that has failures
// (outside the anonymous namespace: LoginThrottle::State holds them).
struct LoginTrack {
    int failures = 0;                              // in a row
    bool turnTaken = false;                        // an attempt is being checked in its turn
    std::chrono::steady_clock::time_point lastEnd; // of the last attempt that counted

    std::chrono::steady_clock::time_point readyAt() const { return lastEnd + LoginDelayAfter(failures); }
    bool holdsBack(std::chrono::steady_clock::time_point now) const
    {
        return failures > 0 && (turnTaken || now < readyAt());
    }
};

using LoginTracks = QHash<QString, LoginTrack>;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kFirstDelay{250};
constexpr std::chrono::milliseconds kLongestDelay{8000};
// Longer than the longest delay, so that an attempt after many failures still has its turn.
constexpr std::chrono::milliseconds kLongestWait{10000};
constexpr std::chrono::hours kKnownFor{24 * 30};
// The check slots that only 超级用户 takes, of several.
constexpr int kSuperUserSlots = 1;
constexpr qsizetype kRememberedKeys = 10000;
// A longer name is remembered by its digest, so that the tables stay small.
constexpr qsizetype kLongestKeptName = 64;

QString OperatorKey(const QString &name)
{
    if (name.size() <= kLongestKeptName)
        return name;
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Makes room for `key` in a full table by forgetting the entry whose time is
// oldest; `timeOf` answers nothing for an entry that must stay.
template <typename Value, typename TimeOf>
void MakeRoom(QHash<QString, Value> &table, const QString &key, TimeOf timeOf)
{
    if (table.contains(key) || table.size() < kRememberedKeys)
        return;
    auto oldest = table.end();
    std::optional<Clock::time_point> oldestTime;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::optional<Clock::time_point> time = timeOf(*it);
        if (time && (!oldestTime || *time < *oldestTime)) {
            oldest = it;
            oldestTime = time;
        }
    }
    if (oldest != table.end())
        table.erase(oldest);
}

// Takes the turn of `key`'s track when it has failures; answers whether it did.
bool TakeTurn(LoginTracks &tracks, const QString &key)
{
    const auto it = tracks.find(key);
    if (it == tracks.end() || it->failures == 0)
        return false;
    it->turnTaken = true;
    return true;
}

// Ends an attempt on `key`'s track, counting its outcome when there is one:
// a failure starts the track, a success clears it.
void Count(LoginTracks &tracks, const QString &key, bool tookTurn, std::optional<bool> succeeded, Clock::time_point now)
{
    if (!tookTurn && !succeeded)
        return;
    auto it = tracks.find(key);
    if (it == tracks.end()) {
        if (succeeded != false)
            return;
        MakeRoom(tracks, key,
                 [](const LoginTrack &track) { return track.turnTaken ? std::nullopt : std::optional(track.lastEnd); });
        it = tracks.insert(key, LoginTrack{});
    }
    if (tookTurn)
        it->turnTaken = false;
    if (succeeded)
        it->failures = *succeeded ? 0 : it->failures + 1;
    it->lastEnd = now;
    if (it->failures == 0 && !it->turnTaken)
        tracks.erase(it);
}

// What holds an attempt back at one moment.
struct Holds {
    LoginHolds what;
    bool waitsForOthers = false; // for a turn or a slot to be given back
    Clock::time_point readyAt;   // the latest end of a delay among them
    int nameFailures = 0;
    int addressFailures = 0;
};

// Why an attempt waited, for the log.
struct WaitReasons {
    LoginHolds what;
    int nameFailures = 0;
    int addressFailures = 0;
    int checkSlots = 0;

    void add(const Holds &holds)
    {
        what |= holds.what;
        nameFailures = std::max(nameFailures, holds.nameFailures);
        addressFailures = std::max(addressFailures, holds.addressFailures);
    }

    QString text() const
    {
        QStringList why;
        if (what & LoginHold::NameFailures)
            why << u"the name's turn (failures: %1)"_s.arg(nameFailures);
        if (what & LoginHold::AddressFailures)
            why << u"the address's turn (failures: %1)"_s.arg(addressFailures);
        if (what & LoginHold::CheckSlot)
            why << u"a password check (all %1 in use)"_s.arg(checkSlots);
        return why.join(u", "_s);
    }
};

void LogWait(const QString &attempt, bool taken, const WaitReasons &reasons, std::chrono::milliseconds waited)
{
    if (!reasons.what)
        return;
    if (taken)
        qCInfo(lcLogin).noquote() << "login as" << attempt << "waited" << waited.count() << "ms for" << reasons.text();
    else
        qCWarning(lcLogin).noquote() << "login as" << attempt << "turned away as busy after" << waited.count()
                                     << "ms waiting for" << reasons.text();
}

} // namespace

struct LoginThrottle::State {
    std::mutex mutex;
    std::condition_variable givenBack; // a turn or a slot, or an attempt stopped waiting
    LoginLimits limits;
    int slotsInUse = 0;
    QHash<QString, int> slotsByOperator;
    LoginTracks byOperator;
    LoginTracks byAddress;
    LoginTracks byPair;                            // at known addresses, "name\naddress"
    QHash<QString, Clock::time_point> lastSuccess; // of a name (key) from an address, "name\naddress"
    QList<const LoginTurn *> waiting;              // for their turns and a slot
    quint64 arrivals = 0;

    bool isKnown(const QString &pair, Clock::time_point now)
    {
        const auto it = lastSuccess.find(pair);
        if (it == lastSuccess.end())
            return false;
        if (now - *it <= kKnownFor)
            return true;
        lastSuccess.erase(it);
        return false;
    }

    void remember(const QString &pair, Clock::time_point now)
    {
        MakeRoom(lastSuccess, pair, [](Clock::time_point time) { return std::optional(time); });
        lastSuccess.insert(pair, now);
    }

    // What the failures hold `attempt` back by.
    Holds holdsOf(const LoginTurn &attempt, Clock::time_point now) const
    {
        Holds holds;
        const auto consider = [&](const LoginTracks &tracks, const QString &key, LoginHold hold, int &failures) {
            const auto it = tracks.constFind(key);
            if (it == tracks.cend() || !it->holdsBack(now))
                return;
            holds.what |= hold;
            failures = it->failures;
            if (it->turnTaken)
                holds.waitsForOthers = true;
            else
                holds.readyAt = std::max(holds.readyAt, it->readyAt());
        };
        if (attempt.known_) {
            consider(byPair, attempt.pairKey(), LoginHold::AddressFailures, holds.addressFailures);
        } else {
            consider(byAddress, attempt.addressKey_, LoginHold::AddressFailures, holds.addressFailures);
            consider(byOperator, attempt.operatorKey_, LoginHold::NameFailures, holds.nameFailures);
        }
        return holds;
    }

    // Whether a slot that comes free goes to `a` before `b`.
    bool comesBefore(const LoginTurn &a, const LoginTurn &b) const
    {
        if (a.superUser_ != b.superUser_)
            return a.superUser_;
        const int aChecks = slotsByOperator.value(a.operatorKey_), bChecks = slotsByOperator.value(b.operatorKey_);
        return aChecks != bChecks ? aChecks < bChecks : a.arrival_ < b.arrival_;
    }

    // Whether `attempt`, which its failures hold back no longer, may take a
    // check slot: one is free for it (the others' attempts leave 超级用户's
    // free), and no attempt that comes before it waits for one.
    bool slotFor(const LoginTurn &attempt, Clock::time_point now) const
    {
        const int othersInUse = slotsInUse - slotsByOperator.value(kSuperUser);
        const int reserve = limits.checkSlots < 2 ? 0 : kSuperUserSlots;
        if (slotsInUse >= limits.checkSlots || (!attempt.superUser_ && othersInUse >= limits.checkSlots - reserve))
            return false;
        return std::none_of(waiting.begin(), waiting.end(), [&](const LoginTurn *other) {
            return other != &attempt && comesBefore(*other, attempt) && !holdsOf(*other, now).what;
        });
    }

    void take(LoginTurn &attempt)
    {
        ++slotsInUse;
        ++slotsByOperator[attempt.operatorKey_];
        if (attempt.known_) {
            attempt.tookPairTurn_ = TakeTurn(byPair, attempt.pairKey());
        } else {
            attempt.tookAddressTurn_ = TakeTurn(byAddress, attempt.addressKey_);
            attempt.tookNameTurn_ = TakeTurn(byOperator, attempt.operatorKey_);
        }
    }

    void giveBack(const LoginTurn &attempt, std::optional<bool> succeeded, Clock::time_point now)
    {
        --slotsInUse;
        if (--slotsByOperator[attempt.operatorKey_] == 0)
            slotsByOperator.remove(attempt.operatorKey_);
        if (attempt.known_) {
            Count(byPair, attempt.pairKey(), attempt.tookPairTurn_, succeeded, now);
            Count(byAddress, attempt.addressKey_, false, succeeded, now);
        } else {
            Count(byAddress, attempt.addressKey_, attempt.tookAddressTurn_, succeeded, now);
            Count(byOperator, attempt.operatorKey_, attempt.tookNameTurn_, succeeded, now);
        }
        if (succeeded == true)
            remember(attempt.pairKey(), now);
    }
};

QString LoggedAttempt(const QString &operatorName, const QHostAddress &address)
{
    return operatorName.left(kLongestKeptName) + u" from "_s + address.toString();
}

std::chrono::milliseconds LoginDelayAfter(int failures)
{
    if (failures <= 0)
        return std::chrono::milliseconds{0};
    const int doublings = std::min(failures - 1, 6);
    return std::min(kFirstDelay * (1 << doublings), kLongestDelay);
}

LoginLimits DefaultLoginLimits()
{
    return {secrets::PasswordChecksAtOnce(), kLongestWait};
}

LoginThrottle::LoginThrottle(const LoginLimits &limits) : state_(std::make_unique<State>())
{
    state_->limits = limits;
}

LoginThrottle::~LoginThrottle() = default;

LoginThrottle &LoginThrottle::Shared()
{
    static LoginThrottle throttle;
    return throttle;
}

void LoginThrottle::setLimits(const LoginLimits &limits)
{
    const std::lock_guard lock(state_->mutex);
    state_->limits = limits;
}

void LoginThrottle::forget()
{
    const std::lock_guard lock(state_->mutex);
    state_->byOperator.clear();
    state_->byAddress.clear();
    state_->byPair.clear();
    state_->lastSuccess.clear();
}

LoginTurn::LoginTurn(LoginThrottle &throttle, const QString &operatorName, const QHostAddress &address)
    : throttle_(throttle),
      operatorKey_(OperatorKey(operatorName)),
      addressKey_(address.toString()),
      superUser_(operatorName == kSuperUser)
{
    LoginThrottle::State &s = *throttle.state_;
    std::unique_lock lock(s.mutex);
    const Clock::time_point start = Clock::now();
    const Clock::time_point giveUpAt = start + s.limits.longestWait;
    WaitReasons reasons{.checkSlots = s.limits.checkSlots};
    arrival_ = ++s.arrivals;
    s.waiting.append(this);
    for (;;) {
        const Clock::time_point now = Clock::now();
        known_ = s.isKnown(pairKey(), now);
        Holds holds = s.holdsOf(*this, now);
        if (!holds.what && !s.slotFor(*this, now)) {
            holds.what = LoginHold::CheckSlot;
            holds.waitsForOthers = true;
        }
        reasons.add(holds);
        if (!holds.what) {
            s.take(*this);
            taken_ = true;
            break;
        }
        if (now >= giveUpAt || holds.readyAt > giveUpAt)
            break;
        s.givenBack.wait_until(lock, holds.waitsForOthers ? giveUpAt : holds.readyAt);
    }
    s.waiting.removeOne(this);
    lock.unlock();
    s.givenBack.notify_all(); // those that let it go first
    heldBy_ = reasons.what;
    LogWait(LoggedAttempt(operatorName, address), taken_, reasons,
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start));
}

LoginTurn::~LoginTurn()
{
    giveBack(std::nullopt);
}

void LoginTurn::finish(bool succeeded)
{
    giveBack(succeeded);
}

QString LoginTurn::pairKey() const
{
    return operatorKey_ + u'\n' + addressKey_;
}

void LoginTurn::giveBack(std::optional<bool> succeeded)
{
    if (!taken_)
        return;
    taken_ = false;
    LoginThrottle::State &s = *throttle_.state_;
    {
        const std::lock_guard lock(s.mutex);
        s.giveBack(*this, succeeded, Clock::now());
    }
    s.givenBack.notify_all();
}

} // namespace kalvo::server
