/*
 * Cuts the reusable condition out of a query's text and builds the conditions that are appended to
 * it.
 */
#include "client/query/drill/current_condition.h"

#include "client/query/query_text.h"
#include "client/query/sql_words.h"
#include "client/core/sql_text.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QString CurrentWhere(const QString &sql)
{
    const qsizetype where = IndexOutsideLiterals(sql, u"where");
    return where < 0 ? QString() : sql.mid(where);
}

QString CurrentCondition(const QString &sql)
{
    const qsizetype left = IndexOutsideLiterals(sql, u"left");
    QString condition = left < 0 ? CurrentWhere(sql) : sql.mid(left);
    const qsizetype right = IndexOutsideLiterals(condition, u"right");
    if (right >= 0)
        condition.replace(right, 5, u"left"_s);
    return condition;
}

QString ClassTreeCondition(const QString &column, const QString &path)
{
    // The slash keeps siblings out: path 1/2 takes 1/2/5 but not 1/20. The brackets hold the `or`
    // together once WithCondition joins it by `and`.
    return u"(%1=%2 or %1 like %3)"_s.arg(column, SqlText(path), SqlText(path + u"/%"_s));
}

QString WithCondition(const QString &text, const QString &condition)
{
    return text + QueryText(text).joiner() + condition;
}

} // namespace kalvo::client
