#pragma once
// The planner's statistics of a whole database, gathered at once after it was
// filled in bulk (an import, a restore, a move), so that its first query
// plans with them instead of waiting for the engine to gather them itself
// (PostgreSQL's autovacuum) or never (SQLite). Call it outside any
// transaction of the connection, once the rows are committed; it logs one line.

namespace kalvo::db {

class Connection;

// PostgreSQL: ANALYZE of the connection's own tables (those of other schemas
// and the system's, which a role that is no superuser may not analyse, left
// out); SQLite: ANALYZE, which fills sqlite_stat1. What the engine refuses
// is logged and no more: the rows stand, and PostgreSQL gathers statistics
// on its own in time.
void GatherStatistics(Connection &db);

} // namespace kalvo::db
