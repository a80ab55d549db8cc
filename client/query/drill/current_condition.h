#pragma once
// The detail condition a drill-down starts from: the current query's text
// (`CurrentSql`) from its first "where", or from its first "left" when it
// joins tables, a right join made a left one; and a condition appended to it.
// The words are found outside quoted literals, so a typed value never cuts it.

#include <QString>

namespace kalvo::client {

// `sql` from its first "where" to its end; empty without one.
QString CurrentWhere(const QString &sql);
// CurrentWhere, or `sql` from its first "left" on, its first "right" made "left".
QString CurrentCondition(const QString &sql);
// `column` naming the class `path` or a class below it.
QString ClassTreeCondition(const QString &column, const QString &path);
// `text` with `condition` joined by " and " when it has a where, else as a new where clause.
QString WithCondition(const QString &text, const QString &condition);

} // namespace kalvo::client
