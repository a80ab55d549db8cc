#pragma once
// The operator as the provider connections' guard knows him (platform/db/guard.h):
// read once at his login, so a change of his rights or scope counts from his next login.

#include "platform/db/guard.h"

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// The rights (and their classes) that operator `operatorId` holds, and his
// store and sales scope; the super user holds every right, without a scope.
db::GuardOperator LoadGuardOperator(db::Connection &db, qint64 operatorId);

} // namespace kalvo::server
