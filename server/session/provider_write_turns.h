#pragma once
// The turns of the clients' own writes (provider statements and applies) on
// an account set. Each operator's writes take turns: one at a time, in the
// order they came; other operators' writes run beside them. A write holds
// what others wait for: its operator's next write waits for the turn, and
// the server's methods and other operators' writes wait for the locks it
// holds (on SQLite the set's one write lock; platform/db/lock_waits.h). So a write
// stops (db::ErrorKind::Stopped) once one of those has waited
// kProviderHoldLimit for it, counted from when the write last had to wait
// itself; a write that keeps nobody waiting runs on, up to the statement
// limit. No operator's stream of writes holds up another's for longer.

#include <QString>
#include <chrono>
#include <optional>

namespace kalvo::db {
class Connection;
class StatementStop;
} // namespace kalvo::db

namespace kalvo::server {

struct OperatorTurns;
struct SetTurns;

// How long others may wait for what a client's write holds.
inline constexpr std::chrono::milliseconds kProviderHoldLimit{3000};

class ProviderWriteTurn
{
public:
    using Clock = std::chrono::steady_clock;

    // Waits for the turn of operator `writer` on set `set`, then lets the
    // writes on `writes` yield as above; `watcher`, the session's own
    // connection to the set, reads who waits on PostgreSQL. Throws
    // db::DbError (Busy) when the turn has not come within a few seconds,
    // (Stopped) when `stop` is raised.
    ProviderWriteTurn(const QString &set, qint64 writer, const db::StatementStop &stop, db::Connection &writes,
                      db::Connection &watcher);
    // Ends the turn; the operator's next write takes it.
    ~ProviderWriteTurn();
    ProviderWriteTurn(const ProviderWriteTurn &) = delete;
    ProviderWriteTurn &operator=(const ProviderWriteTurn &) = delete;

private:
    // Whether another has waited kProviderHoldLimit for the write: asked often while it runs.
    bool othersWaitedTheLimit();
    // Since when the operator's next write waits for the turn.
    std::optional<Clock::time_point> nextWriteSince();
    void release();

    SetTurns &turns_;
    OperatorTurns *own_ = nullptr;
    db::Connection &writes_;
    db::Connection &watcher_;
    Clock::time_point start_;
    Clock::time_point heldSince_; // the end of the write's own last wait
    Clock::time_point nextLook_;
};

} // namespace kalvo::server
