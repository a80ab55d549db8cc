#pragma once
// A process-wide observer of the statements that connections run through
// their prepared statements, with their bound values, and of their BEGIN,
// COMMIT and ROLLBACK, in order. Benchmarks record an operation's statements
// with it to replay them bare; there is none by default, and then a
// statement costs one atomic read more.

#include "platform/db/engine.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace kalvo::db {

struct ObservedStatement {
    QString database; // of the connection's settings: an SQLite path or a PostgreSQL database name
    QString sql;
    QVariantList params;
};

using StatementObserver = std::function<void(const ObservedStatement &)>;

// Sets the observer; an empty one removes it. It runs on the connection's thread.
void ObserveStatements(StatementObserver observer);

// Tells the observer, if there is one.
void ReportStatement(const ConnectionSettings &settings, const QString &sql, const QVariantList &params = {});

} // namespace kalvo::db
