#include "platform/db/dialect.h"

namespace kalvo::db {

QString SqlTypeName(Engine engine, ColumnType type)
{
    const bool pg = engine == Engine::PostgreSQL;
    switch (type) {
    case ColumnType::Integer: return pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case ColumnType::Float: return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case ColumnType::Blob: return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    case ColumnType::Text:
    case ColumnType::Date: return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QString ForUpdate(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

QString QuoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace kalvo::db
