#pragma once
// The client's local tables made afresh from the field catalogue
// (`databaseset` of "health") in the scratch database: one column per
// catalogue row of a known type, in catalogue order ("逻辑型" as an integer
// 0/1). The settings tables and the scratch tables of the client's own work
// are passed over, never replaced; a table or field name that is not a plain
// identifier is a failure.

#include <QString>
#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// Makes each table of `tables`, replacing a table of that name; stops at
// the first failure and throws, the tables made before it staying made.
void CreateLocalTables(db::Connection &health, db::Connection &scratch, const QStringList &tables);

} // namespace kalvo::client
