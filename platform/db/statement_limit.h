#pragma once
// How long a statement of a guarded connection may run, and its stop from
// another thread. Each statement has the limit from its own start: a write
// has its own, shorter one, as it holds locks that others wait for, and a
// transaction ends within the write limit from its BEGIN, however many
// statements it runs. A raised stop ends the statement in progress and
// refuses every later one (the client of the session has gone). A stopped
// statement fails with ErrorKind::Stopped and keeps nothing it did: SQLite
// undoes the statement (in a transaction, the transaction), PostgreSQL
// cancels it.

#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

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
    enum class Kind { Read, Write };

    StatementLimit(std::chrono::milliseconds limit, std::chrono::milliseconds writeLimit,
                   std::shared_ptr<const StatementStop> stop);

    // The clock of one statement while it lives; throws DbError (Stopped) at
    // once when the stop is raised already or its transaction has run out of time.
    class Running
    {
    public:
        Running(StatementLimit &limit, Kind kind);
        ~Running() { limit_.running_ = false; }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        StatementLimit &limit_;
    };

    // A writing transaction begins or ends: its statements end by the write limit from now on.
    void beginTransaction() { transactionEnd_ = Clock::now() + writeLimit_; }
    void endTransaction() { transactionEnd_.reset(); }

    // Whether the statement in progress must end now. Asked on the statement's own thread.
    bool expired() const { return running_ && (stop_->raised() || Clock::now() >= deadline_); }
    Clock::time_point deadline() const { return deadline_; }
    // Why a statement was stopped, for the log.
    QString why() const;

private:
    std::chrono::milliseconds limit_;
    std::chrono::milliseconds writeLimit_;
    std::shared_ptr<const StatementStop> stop_;
    std::optional<Clock::time_point> transactionEnd_;
    Clock::time_point deadline_;
    std::chrono::milliseconds ran_{0}; // the limit of the statement in progress
    bool running_ = false;
};

} // namespace kalvo::db
