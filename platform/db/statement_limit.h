#pragma once
// How long a statement of a guarded connection may run, and its stop from
// another thread. Each statement has the limit from its own start. A write
// (a writing statement, any statement of a writing transaction) holds locks
// that others wait for: while a yield test is set, it also ends once that
// test says others have waited long enough for it (lock_waits.h). A raised
// stop ends the statement in progress and refuses every later one (the
// client of the session has gone). A stopped statement fails with
// ErrorKind::Stopped and keeps nothing it did: SQLite undoes the statement
// (in a transaction, the transaction), PostgreSQL cancels it.

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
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
    enum class Kind { Read, Write };

    StatementLimit(std::chrono::milliseconds limit, std::shared_ptr<const StatementStop> stop);

    // The clock of one statement while it lives; throws DbError (Stopped) at
    // once when the stop is raised already or its write must yield.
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

    // A writing transaction begins or ends: all its statements are writes.
    void beginTransaction() { inWriteTransaction_ = true; }
    void endTransaction() { inWriteTransaction_ = false; }

    // From now on a write ends once `yield` answers true (none: never); it is
    // asked on the statement's own thread, often, and stays answered.
    void yieldWhen(std::function<bool()> yield);

    // Whether the statement in progress must end now. Asked on the statement's own thread.
    bool expired() const;
    // Why a statement was stopped, for the log.
    QString why() const;

private:
    std::chrono::milliseconds limit_;
    std::shared_ptr<const StatementStop> stop_;
    std::function<bool()> yield_;
    mutable bool yielded_ = false;
    bool inWriteTransaction_ = false;
    Clock::time_point deadline_;
    bool running_ = false;
    bool writing_ = false; // the statement in progress is a write
};

} // namespace kalvo::db
