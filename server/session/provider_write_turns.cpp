/*
 * Lets the writes of one operator on one set run one after the other, and tells a running write
 * when to give way. The constructor queues, sleeps until its entry is in front and the turn is
 * free, and then hands the write connection a callback. While the write runs, that callback looks
 * for the earliest waiter, in the queue or at the database's locks, and compares its wait with the
 * hold limit. The destructor removes the callback and frees the turn. The set's mutex guards the
 * queues and the taken flags.
 */
#include "server/session/provider_write_turns.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_waits.h"
#include "platform/db/statement_limit.h"

#include <QLoggingCategory>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace kalvo::server {

using TurnClock = ProviderWriteTurn::Clock;

// The turns of one operator on one set.
struct OperatorTurns {
    bool taken = false;
    // It is a list because each waiter keeps an iterator to its own entry while others are added
    // and erased.
    std::list<TurnClock::time_point> waiting; // since when each waiting write waits, in their order
};

// The turns of one set.
struct SetTurns {
    std::mutex mutex;
    std::condition_variable changed;
    // Entries are never erased, and a map does not move them, so a turn may keep a pointer to its
    // operator's entry.
    std::map<qint64, OperatorTurns> writers;
};

namespace {

Q_LOGGING_CATEGORY(lcTurns, "kalvo.session")

// How long a write waits for its turn, and how often it looks whether its client has gone.
constexpr std::chrono::seconds kTurnWait{10};
constexpr std::chrono::milliseconds kLookForStop{100};
// How often a write that has run kProviderHoldLimit looks who waits for it.
constexpr std::chrono::milliseconds kLookForWaits{250};

SetTurns &TurnsOf(const QString &set)
{
    // This mutex guards only the lookup. The reference stays valid after it is released, since a
    // set's entry is never removed.
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<SetTurns>> sets;
    const std::lock_guard lock(mutex);
    std::unique_ptr<SetTurns> &turns = sets[set];
    if (!turns)
        turns = std::make_unique<SetTurns>();
    return *turns;
}

std::optional<TurnClock::time_point> Earliest(std::optional<TurnClock::time_point> a,
                                              std::optional<TurnClock::time_point> b)
{
    // An empty side gives way to the other. A plain std::min of two optionals would take the empty
    // one as the smaller.
    return a && b ? std::min(*a, *b) : a ? a : b;
}

} // namespace

ProviderWriteTurn::ProviderWriteTurn(const QString &set, qint64 writer, const db::StatementStop &stop,
                                     db::Connection &writes, db::Connection &watcher)
    : turns_(TurnsOf(set)), writes_(writes), watcher_(watcher)
{
    std::unique_lock lock(turns_.mutex);
    OperatorTurns &own = turns_.writers[writer];
    const auto place = own.waiting.insert(own.waiting.end(), TurnClock::now());
    const TurnClock::time_point giveUp = *place + kTurnWait;
    // Both conditions are needed: when the turn has just been freed, a later write may wake first
    // and must leave it to the one in front.
    for (TurnClock::time_point now = *place; own.taken || own.waiting.begin() != place; now = TurnClock::now()) {
        const bool stopped = stop.raised();
        if (stopped || now >= giveUp) {
            // The entry must go before the throw, or the writes behind it would never reach the
            // front.
            own.waiting.erase(place);
            turns_.changed.notify_all();
            if (stopped)
                throw db::DbError(db::ErrorKind::Stopped, u"stopped: its client has gone"_s);
            throw db::DbError(db::ErrorKind::Busy, u"no turn to write within %1 s"_s.arg(kTurnWait.count()));
        }
        // The wait ends at least every 100 ms because `stop` is polled; the wait lets go of the
        // lock meanwhile.
        turns_.changed.wait_until(lock, std::min(giveUp, now + kLookForStop));
    }
    own.waiting.erase(place);
    own.taken = true;
    own_ = &own;
    start_ = heldSince_ = TurnClock::now();
    lock.unlock();
    try {
        writes_.yieldWhen([this] { return othersWaitedTheLimit(); });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the turn is given back here. The
        // lock was released above because release() takes the same mutex.
        release();
        throw;
    }
}

ProviderWriteTurn::~ProviderWriteTurn()
{
    // The callback uses this object, so it is removed before anything else ends.
    writes_.yieldWhen({});
    release();
}

void ProviderWriteTurn::release()
{
    const std::lock_guard lock(turns_.mutex);
    own_->taken = false;
    turns_.changed.notify_all();
}

std::optional<TurnClock::time_point> ProviderWriteTurn::nextWriteSince()
{
    const std::lock_guard lock(turns_.mutex);
    if (own_->waiting.empty())
        return std::nullopt;
    // Entries are appended, so the front has waited longest. The running write took its own entry
    // out when it got the turn.
    return own_->waiting.front();
}

bool ProviderWriteTurn::othersWaitedTheLimit()
{
    const TurnClock::time_point now = TurnClock::now();
    // Before the limit has passed since start_ the answer can only be no, as heldSince_ is never
    // earlier. After that, nextLook_ spares the lock query on most calls.
    if (now - start_ < kProviderHoldLimit || now < nextLook_)
        return false;
    nextLook_ = now + kLookForWaits;
    std::optional<TurnClock::time_point> others = nextWriteSince();
    try {
        const db::LockWaits locks = writes_.lockWaits(watcher_);
        others = Earliest(others, locks.othersSince);
        heldSince_ = std::max(heldSince_, locks.ownWait.value_or(heldSince_));
    } catch (const db::DbError &e) { // the waits for its turn still count; the statement limit still holds
        qCWarning(lcTurns).noquote() << "cannot read who waits for a client's write:" << e.message();
    }
    // Example: with another waiting since second 1 and heldSince_ at second 2, the write is told
    // to stop from second 5, not 4.
    return others && now - std::max(*others, heldSince_) >= kProviderHoldLimit;
}

} // namespace kalvo::server
