#pragma once
// How long a statement of a guarded connection may run, and its stop from
// another thread. Each statement has the limit from its own start; a raised
// stop ends the statement in progress and refuses every later one (the
// client of the session has gone). A stopped statement fails with
// ErrorKind::Stopped and keeps nothing it did: SQLite undoes the statement
// (in a transaction, the transaction), PostgreSQL cancels it.

#include <QString>
#include <atomic>
#include <chrono>
#include <memory>

namespace kalvo::db {

// Raised once, from any thread; never lowered.
class StatementStop
{
public:
    void raise() { raised_.store(true, std::memory_order_relaxed); }
    bool raised() const { return raised_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> raised_{false};
};

class StatementLimit
{
public:
    using Clock = std::chrono::steady_clock;

    StatementLimit(std::chrono::milliseconds limit, std::shared_ptr<const StatementStop> stop);

    // The clock of one statement while it lives; throws DbError (Stopped) at
    // once when the stop is raised already.
    class Running
    {
    public:
        explicit Running(StatementLimit &limit);
        ~Running() { limit_.running_ = false; }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        StatementLimit &limit_;
    };

    // Whether the statement in progress must end now. Asked on the statement's own thread.
    bool expired() const { return running_ && (stop_->raised() || Clock::now() >= deadline_); }
    Clock::time_point deadline() const { return deadline_; }
    // Why a statement was stopped, for the log.
    QString why() const;

private:
    std::chrono::milliseconds limit_;
    std::shared_ptr<const StatementStop> stop_;
    Clock::time_point deadline_;
    bool running_ = false;
};

} // namespace kalvo::db
