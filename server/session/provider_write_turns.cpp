#include "server/session/provider_write_turns.h"

#include "platform/db/db_error.h"
#include "platform/db/statement_limit.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace kalvo::server {

using TurnClock = std::chrono::steady_clock;

// The turns of one set.
struct SetTurns {
    std::mutex mutex;
    std::condition_variable changed;
    bool taken = false;
    TurnClock::time_point freeFrom; // the pause after the last turn ends then
};

namespace {

// How long a write waits for its turn, and how often it looks whether its client has gone.
constexpr std::chrono::seconds kTurnWait{10};
constexpr std::chrono::milliseconds kLookForStop{100};

SetTurns &TurnsOf(const QString &set)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<SetTurns>> sets;
    const std::lock_guard lock(mutex);
    std::unique_ptr<SetTurns> &turns = sets[set];
    if (!turns)
        turns = std::make_unique<SetTurns>();
    return *turns;
}

} // namespace

ProviderWriteTurn::ProviderWriteTurn(const QString &set, const db::StatementStop &stop) : turns_(TurnsOf(set))
{
    std::unique_lock lock(turns_.mutex);
    const TurnClock::time_point giveUp = TurnClock::now() + kTurnWait;
    for (TurnClock::time_point now = TurnClock::now(); turns_.taken || now < turns_.freeFrom; now = TurnClock::now()) {
        if (stop.raised())
            throw db::DbError(db::ErrorKind::Stopped, u"stopped: its client has gone"_s);
        if (now >= giveUp)
            throw db::DbError(db::ErrorKind::Busy, u"no turn to write within %1 s"_s.arg(kTurnWait.count()));
        const TurnClock::time_point free = turns_.taken ? giveUp : turns_.freeFrom;
        turns_.changed.wait_until(lock, std::min({free, giveUp, now + kLookForStop}));
    }
    turns_.taken = true;
    start_ = TurnClock::now();
}

ProviderWriteTurn::~ProviderWriteTurn()
{
    const std::lock_guard lock(turns_.mutex);
    const TurnClock::time_point now = TurnClock::now();
    turns_.taken = false;
    turns_.freeFrom = now + (now - start_);
    turns_.changed.notify_all();
}

} // namespace kalvo::server
