/*
 * Finds out who waits for a database's locks, so that a connection can tell whether it holds
 * others up, and bounds SQLite's waits. The SQLite connections that this process opens on one file
 * share a record of waiters, guarded by its mutex. A write is listed there under a rising ticket,
 * by the busy handler once it meets a lock or at once when it lets others go first, and stays
 * listed until its `Write` scope ends, which wakes those queued behind it. For PostgreSQL the
 * server's own lock views are asked instead.
 */
#include "platform/db/lock_waits.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

#include <QFileInfo>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace kalvo::db {

// The connections of one database file.
struct SqliteLockWaiter::Database {
    std::mutex mutex;
    std::condition_variable changed; // a listed write has gone
    // Not owned: each waiter adds itself when constructed and removes itself when destroyed.
    std::vector<SqliteLockWaiter *> waiters;
    quint64 tickets = 0;
};

namespace {

using Clock = LockWaits::Clock;

// The longest nap of a waiting connection between its looks at the lock.
constexpr std::chrono::milliseconds kLongestNap{10};

} // namespace

// Keyed by canonical path, so that two spellings of one file share a record; a path that does not
// resolve is used as given. The map holds weak pointers, so a record ends with its last
// connection.
std::shared_ptr<SqliteLockWaiter::Database> SqliteLockWaiter::DatabaseOf(const QString &database)
{
    static std::mutex mutex;
    static std::map<QString, std::weak_ptr<SqliteLockWaiter::Database>> databases;
    const QString canonical = QFileInfo(database).canonicalFilePath();
    const QString file = canonical.isEmpty() ? database : canonical;
    const std::lock_guard lock(mutex);
    std::erase_if(databases, [](const auto &entry) { return entry.second.expired(); });
    std::shared_ptr<SqliteLockWaiter::Database> shared = databases[file].lock();
    if (!shared) {
        shared = std::make_shared<SqliteLockWaiter::Database>();
        databases[file] = shared;
    }
    return shared;
}

SqliteLockWaiter::SqliteLockWaiter(sqlite3 *handle, const QString &database)
    : handle_(handle), database_(DatabaseOf(database))
{
    {
        const std::lock_guard lock(database_->mutex);
        database_->waiters.push_back(this);
    }
    sqlite3_busy_handler(handle_, &SqliteLockWaiter::Busy, this);
}

SqliteLockWaiter::~SqliteLockWaiter()
{
    // Unhooked first, so that SQLite cannot call back into a waiter that is going away.
    sqlite3_busy_handler(handle_, nullptr, nullptr);
    const std::lock_guard lock(database_->mutex);
    std::erase(database_->waiters, this);
    database_->changed.notify_all();
}

// SQLite calls this when a lock is taken: 0 gives up, 1 tries again. `count` is 0 at the first
// call for a lock, which restarts the clock for statements outside a listed write.
int SqliteLockWaiter::Busy(void *data, int count)
{
    auto &waiter = *static_cast<SqliteLockWaiter *>(data);
    const Clock::time_point now = Clock::now();
    if (count == 0)
        waiter.attemptStart_ = now;
    waiter.lastWait_ = now;
    if (waiter.writing_ && !waiter.since_) {
        const std::lock_guard lock(waiter.database_->mutex);
        waiter.listLocked(now);
    }
    // A listed write counts from its listing, so time spent in `letEarlierGo` uses up the same
    // `kLockWait`.
    if (now - waiter.since_.value_or(waiter.attemptStart_) >= kLockWait)
        return 0;
    // Naps grow with the tries: 1 ms at count 0, 5 ms at count 4, 10 ms from count 9 on.
    std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(std::chrono::milliseconds(1 + count), kLongestNap));
    return 1;
}

// The caller holds the database's mutex.
void SqliteLockWaiter::listLocked(Clock::time_point now)
{
    since_ = now;
    ticket_ = ++database_->tickets;
}

void SqliteLockWaiter::unlist()
{
    const std::lock_guard lock(database_->mutex);
    since_.reset();
    database_->changed.notify_all();
}

// Needs the mutex held. Tickets settle the order even at equal times: 3 waits for 1 and 2 but not
// for 4, so no two writes wait for each other.
bool SqliteLockWaiter::earlierListedLocked() const
{
    return std::ranges::any_of(database_->waiters, [this](const SqliteLockWaiter *other) {
        return other != this && other->since_ && other->ticket_ < ticket_;
    });
}

// On success the write stays listed, so later ones queue behind it while it runs.
void SqliteLockWaiter::letEarlierGo()
{
    std::unique_lock lock(database_->mutex);
    listLocked(Clock::now());
    for (Clock::time_point now = *since_; earlierListedLocked(); now = Clock::now()) {
        lastWait_ = now;
        if (now - *since_ >= kLockWait) {
            // Reset by hand, since `unlist` would lock the mutex already held here.
            since_.reset();
            database_->changed.notify_all();
            throw DbError(ErrorKind::Busy, u"the writes waiting before it did not end within %1 s"_s.arg(
                                               std::chrono::duration<double>(kLockWait).count()));
        }
        database_->changed.wait_for(lock, kLongestNap);
    }
}

SqliteLockWaiter::Write::Write(SqliteLockWaiter *waiter, bool othersFirst) : waiter_(waiter)
{
    if (!waiter_)
        return;
    waiter_->writing_ = true;
    if (!othersFirst)
        return;
    try {
        waiter_->letEarlierGo();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the mark is taken back here.
        waiter_->writing_ = false;
        throw;
    }
}

SqliteLockWaiter::Write::~Write()
{
    if (!waiter_)
        return;
    waiter_->writing_ = false;
    if (waiter_->since_)
        waiter_->unlist();
}

LockWaits SqliteLockWaiter::waits() const
{
    LockWaits waits{.othersSince = std::nullopt, .ownWait = lastWait_};
    // Without the write lock it holds up no listed write, so only its own last wait is reported.
    if (sqlite3_txn_state(handle_, "main") != SQLITE_TXN_WRITE)
        return waits;
    const std::lock_guard lock(database_->mutex);
    for (const SqliteLockWaiter *other : database_->waiters)
        if (other != this && other->since_ && (!waits.othersSince || *other->since_ < *waits.othersSince))
            waits.othersSince = other->since_;
    return waits;
}

LockWaits PgLockWaits(Connection &watcher, int pid)
{
    // waitstart is when a session began to wait for the lock; pg_blocking_pids names those it waits for.
    const RowSet rows =
        watcher.query(u"SELECT (SELECT EXTRACT(EPOCH FROM clock_timestamp() - min(w.waitstart)) * 1000 FROM pg_locks w "
                      "WHERE NOT w.granted AND ? = ANY (pg_blocking_pids(w.pid))), "
                      "(SELECT count(*) FROM pg_locks o WHERE o.pid = ? AND NOT o.granted)"_s,
                      {pid, pid});
    const Clock::time_point now = Clock::now();
    LockWaits waits;
    // The server sends an age, not a time, so its clock and this one need not agree: 1500 becomes
    // 1.5 s before `now`. NULL, when nobody waits for `pid`, leaves `othersSince` unset.
    if (const QVariant waited = rows.first().value(0); !waited.isNull())
        waits.othersSince = now - std::chrono::milliseconds(qint64(waited.toDouble()));
    if (rows.first().integer(1) > 0)
        waits.ownWait = now;
    return waits;
}

} // namespace kalvo::db
