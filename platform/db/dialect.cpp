/*
 * Spells the SQL fragments that depend on the engine and quotes names and texts for statements put
 * together as strings.
 */
#include "platform/db/dialect.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {

QString SqlTypeName(Engine engine, ColumnType type)
{
    const bool pg = engine == Engine::PostgreSQL;
    switch (type) {
    case ColumnType::Integer: return pg ? u"BIGINT"_s : u"INTEGER"_s;
    case ColumnType::Float: return pg ? u"DOUBLE PRECISION"_s : u"REAL"_s;
    case ColumnType::Blob: return pg ? u"BYTEA"_s : u"BLOB"_s;
    // Dates are kept as text on both engines.
    case ColumnType::Text:
    case ColumnType::Date: return u"TEXT"_s;
    }
    return u"TEXT"_s;
}

QString ForUpdate(Engine engine)
{
    return engine == Engine::PostgreSQL ? u" FOR UPDATE"_s : QString();
}

LockedStatement::LockedStatement(const QString &text)
    : sqlite_(text + ForUpdate(Engine::SQLite)), postgres_(text + ForUpdate(Engine::PostgreSQL))
{}

QString QuoteIdentifier(const QString &name)
{
    QString quoted = name;
    // A quote inside the name is doubled so that it cannot end it: a"b becomes "a""b".
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString QuoteLiteral(const QString &text)
{
    // Works on a copy, as text is const; it's becomes 'it''s'.
    return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
}

} // namespace kalvo::db
