#pragma once
// How a writer runs its work: in one transaction on the caller's account set,
// answering one reply text. The work ends early by throwing a Refusal, whose
// reply is answered after the rollback; a database failure rolls back and
// answers the method's failure reply.

#include "platform/db/connection.h"

#include <QString>
#include <functional>

namespace kalvo::server {

// A reply that ends a writer's work with nothing written.
struct Refusal {
    QString reply;
};

// Runs `work` in a transaction of `mode` and answers its reply once committed.
// On PostgreSQL a transaction that lost a serialization or lock race runs again
// (a few times) before `failureReply` is answered.
QString RunWrite(db::Connection &db, db::TransactionMode mode, const QString &failureReply,
                 const std::function<QString()> &work);

} // namespace kalvo::server
