#pragma once
// Who waits for the locks that a connection's write holds, so that a long
// write can make room for them (the clients' writes: server/session/README.md).
// SQLite: a database has one write lock. Each connection of this process
// waits for it in its own busy handler, kLockWait at most; a write that
// waits (a writing transaction's BEGIN, a write outside a transaction) is
// listed with the other waiters of the database's file from the handler's
// first call until the write ends. A guarded connection's write first lets
// those listed before it go, so that a client's writes do not overtake the
// server's. Writers of other processes are not seen.
// PostgreSQL: another connection to the database reads the server's lock
// table (pg_locks): who waits since when, and for whom.

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

struct sqlite3;

namespace kalvo::db {

class Connection;

// How long a statement waits for a lock that another connection holds (SQLite's busy handler,
// PostgreSQL's lock_timeout) before it fails with ErrorKind::Busy.
inline constexpr std::chrono::milliseconds kLockWait{10000};

// The waits around a connection that writes, at one moment.
struct LockWaits {
    using Clock = std::chrono::steady_clock;
    // Since when the longest-waiting other waits for a lock this connection holds.
    std::optional<Clock::time_point> othersSince;
    // When this connection itself was last seen waiting for a lock.
    std::optional<Clock::time_point> ownWait;
};

// The waits of one SQLite connection for its database's write lock.
class SqliteLockWaiter
{
public:
    using Clock = LockWaits::Clock;

    // Becomes the busy handler of `handle`, whose database is the file `database`.
    SqliteLockWaiter(sqlite3 *handle, const QString &database);
    ~SqliteLockWaiter();
    SqliteLockWaiter(const SqliteLockWaiter &) = delete;
    SqliteLockWaiter &operator=(const SqliteLockWaiter &) = delete;

    // One write: while it lasts, the waits of `waiter` (none: nothing) are
    // listed. With `othersFirst` it waits until those listed before it are
    // gone; throws DbError (Busy) when they are not within kLockWait.
    class Write
    {
    public:
        Write(SqliteLockWaiter *waiter, bool othersFirst);
        ~Write();
        Write(const Write &) = delete;
        Write &operator=(const Write &) = delete;

    private:
        SqliteLockWaiter *waiter_;
    };

    // Others are seen only while this connection holds the write lock.
    LockWaits waits() const;

private:
    struct Database;
    // The one Database of the file, shared by its connections.
    static std::shared_ptr<Database> DatabaseOf(const QString &database);
    static int Busy(void *waiter, int count);
    // Lists the write as waiting since `now`; the database's mutex is held.
    void listLocked(Clock::time_point now);
    void unlist();
    bool earlierListedLocked() const;
    void letEarlierGo();

    sqlite3 *handle_;
    std::shared_ptr<Database> database_;
    bool writing_ = false;                   // a Write lives: its waits are listed
    std::optional<Clock::time_point> since_; // listed since; written under the database's mutex
    quint64 ticket_ = 0;                     // the order of the listing
    Clock::time_point attemptStart_;         // of the busy handler's present wait
    std::optional<Clock::time_point> lastWait_;
};

// PostgreSQL: the waits around the session `pid`, as `watcher` reads them.
LockWaits PgLockWaits(Connection &watcher, int pid);

} // namespace kalvo::db
