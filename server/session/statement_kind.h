#pragma once
// What a client's provider text is, by its first word. The database engine
// decides everything else about it (platform/db/guard.h): here the server
// only keeps reads to the read request and writes to the write request, and
// turns away any other statement before the engine sees it.

#include "platform/db/engine.h"

#include <QString>

namespace kalvo::server {

enum class StatementKind { Read, Write };

// Whether `sql` is of `kind`, as `engine` reads its start: blanks and comments (nested
// on PostgreSQL) are passed over; SELECT and WITH read, INSERT, UPDATE,
// DELETE and WITH write.
bool IsStatementOf(const QString &sql, StatementKind kind, db::Engine engine);

// Whether `sql` starts, read as above, with a word that begins a statement in
// SQLite or PostgreSQL; a misspelt "SELEC" does not.
bool StartsAsStatement(const QString &sql, db::Engine engine);

} // namespace kalvo::server
