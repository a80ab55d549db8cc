#pragma once
// Where SQLite and PostgreSQL differ, and nowhere else: everything else the
// programs write is SQL that SQLite 3.40 and PostgreSQL 15 both run.
// (SQLite runs with case_sensitive_like on, so LIKE compares as PostgreSQL does.)

#include "platform/db/column.h"
#include "platform/db/engine.h"

namespace kalvo::db {

// The declared type of a column of `type`.
QString SqlTypeName(Engine engine, ColumnType type);
// The clause that locks the rows a SELECT reads until the transaction ends:
// " FOR UPDATE" on PostgreSQL; nothing on SQLite, whose write transactions
// hold the database's write lock from their start.
QString ForUpdate(Engine engine);

// A SELECT's text with each engine's ForUpdate after it, made once where the
// statement is kept, so that a read does not build it again.
class LockedStatement
{
public:
    explicit LockedStatement(const QString &text);
    const QString &text(Engine engine) const { return engine == Engine::PostgreSQL ? postgres_ : sqlite_; }

private:
    QString sqlite_;
    QString postgres_;
};

// An identifier written so that any text is taken as a name.
QString QuoteIdentifier(const QString &name);
// A text literal, for the statements the server makes of its own texts.
QString QuoteLiteral(const QString &text);

} // namespace kalvo::db
