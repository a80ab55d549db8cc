#pragma once
// What only the server's business methods may change in an account set, and
// what no client statement may read, enforced by the database engine on the
// provider connections (platform/db/guard.h):
//   - no write to the operators, rights, journal and month tables;
//   - no update of what posting and the writers keep: stock and opening stock,
//     partner balances, subject balances, lending rows, the posting columns
//     of document lines, the reversal flag;
//   - no audited flag set on a document that is not an order, no change of an
//     audited document or its lines but its agent, number, summary and
//     description, no delete of an audited document or its lines, and no
//     delete of a lending row that still holds quantities or values;
//   - no read of the operators' password hashes.
// The row conditions are triggers of the account set; they and the engine's
// other guards are put in place when a set is opened and found without them.

#include "platform/db/guard.h"

#include <memory>

namespace kalvo::db {
class Connection;
} // namespace kalvo::db

namespace kalvo::server {

// The policy of the provider connections of every account set.
std::shared_ptr<const db::GuardPolicy> ProviderPolicy();

// Puts the guard triggers and (PostgreSQL) the guard role's grants in place
// when they are missing or differ from this server's, and makes sure the
// guard role can log in from this process. Call on the set's plain connection.
void EnsureAccountSetGuard(db::Connection &db);

// A provider connection to the set that `db` has open. On PostgreSQL a guard
// role whose password another server process has changed gets a new one.
std::unique_ptr<db::Connection> OpenProviderConnection(db::Connection &db);

} // namespace kalvo::server
