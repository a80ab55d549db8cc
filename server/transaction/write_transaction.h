#pragma once
// The one way a server method writes: its work runs in one transaction on the
// caller's account set, which commits when the work returns its reply. A
// Refusal, a Failure or a database failure rolls everything back (see
// refusal.h); a numeric setting that holds no number is refused with its
// text (db::SettingNotANumber). On PostgreSQL a transaction that lost a serialization race or
// a deadlock (db::ErrorKind::Busy) runs again after a short random pause,
// kWriteAttempts in all (about two seconds at most). A write that still finds
// the data locked (a lock waited for db::kLockWait: on SQLite the write
// lock, on PostgreSQL a row's or a table's, which is not run again), or that
// meets an outage (the database server gone, the disk full or read-only),
// answers the user's words for it (failure_text.h), never its failure reply.

#include "platform/db/connection.h"

#include <QString>
#include <functional>
#include <utility>

namespace kalvo::server {

// How often a transaction that keeps losing races runs, the first run included.
inline constexpr int kWriteAttempts = 10;

// What a write's work answers.
struct WriteReply {
    WriteReply(QString reply) : reply(std::move(reply)) {}
    WriteReply(QString reply, QString commitFailure) : reply(std::move(reply)), commitFailure(std::move(commitFailure))
    {}

    QString reply;         // answered once the transaction has committed
    QString commitFailure; // answered when the commit itself fails; empty: the method's failure reply
};

// Runs `work` in a transaction of `mode` and answers its reply once committed;
// `failureReply` answers a Failure and a database failure of the call's data
// (a constraint, a statement error).
QString RunWrite(db::Connection &db, db::TransactionMode mode, const QString &failureReply,
                 const std::function<WriteReply()> &work);

// Runs `work` in a transaction of `mode` and commits it, running it again after
// a lost race as RunWrite does; any other exception rolls back and propagates.
// For consistent reads, and for a number taken in a transaction of its own.
void InTransaction(db::Connection &db, db::TransactionMode mode, const std::function<void()> &work);

} // namespace kalvo::server
