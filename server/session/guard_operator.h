#pragma once
// The operator as the provider connections' guard knows him at his login
// (platform/db/guard.h): his id and the rights that decide what his provider
// reads show him. His writes are decided by the rights and the scope that
// his rows hold at the moment of the write (server/accountset/account_set_guard.h).

#include "platform/db/guard.h"

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// The rights (and their classes) that operator `operatorId` holds; the super user holds every right.
db::GuardOperator LoadGuardOperator(db::Connection &db, qint64 operatorId);

} // namespace kalvo::server
