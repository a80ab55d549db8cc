#pragma once
// What a client's own statements (through the dataset providers) may write
// in an account set, and what they may not read, enforced by the database
// engine on the provider connections (platform/db/guard.h):
//   - the writes of data/guard/provider_writes.tsv, and no other: per table,
//     whether a statement may insert, delete, and which columns it may update,
//     each only by an operator holding the right of the window making it, on
//     the rows it names, and within the operator's store and sales scope,
//     his rights and scope as his rows (`userright`, `userinfo`) hold them at
//     the moment of the write, so that the super user's change counts at
//     once for every session;
//   - of the settings rows, never the SMS account's, and no more than a
//     bound of rows under one key;
//   - no read of the payroll without its right, and of the rights rows only
//     the operator's own (all for the super user);
//   - no change of an audited document but its agent, number, summary and
//     description, and no audited flag set on a document that is not an order;
//   - no delete of a lending row that still holds quantities or values;
//   - no text longer than its column takes (text_lengths.h);
//   - no read of the operators' password hashes.
// The row conditions are triggers of the account set; they and the engine's
// other guards are put in place when a set is opened and found without them.

#include "platform/db/guard.h"

#include <memory>

namespace kalvo::db {
class Connection;
class GuardedConnection;
} // namespace kalvo::db

namespace kalvo::server {

// The policy of the provider connections of every account set.
std::shared_ptr<const db::GuardPolicy> ProviderPolicy();

// Puts the guard triggers and (PostgreSQL) the guard role with its grants in
// place when they are missing or differ from this server's. Call on the set's
// plain connection.
void EnsureAccountSetGuard(db::Connection &db);

// A provider connection to the set that `db` has open, for the statements of
// `guardOperator`; `db` must outlive it.
std::unique_ptr<db::GuardedConnection> OpenProviderConnection(db::Connection &db,
                                                              std::shared_ptr<const db::GuardOperator> guardOperator);

} // namespace kalvo::server
