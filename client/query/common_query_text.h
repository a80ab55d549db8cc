#pragma once
// The text of the common tab's query: the select list of the result columns,
// the from list, the kind's condition rows with the values of the condition
// controls, the class filter, the operator's limits, then, in the ordinary
// mode, grouping, ordering and the alarm kinds' own select. Built without a
// server: the look-ups go through QueryLookups.
//
// A condition row with a `qstring` contributes that fragment; any other row
// compares its `efname` with its control's value (dates as ">=" and "<=",
// check boxes and radio buttons with the row's `content`, edits with "like"
// or, for the lens kinds, "="). The document-type radios of the kinds that
// have them join one group behind the placeholder "='truth'", which matches
// nothing, so that no checked type selects nothing. Every value enters the
// text as a quoted literal, its quotes doubled.

#include "client/query/readset_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace kalvo::client {

class QueryLookups;
class QueryText;

struct CommonQueryInput {
    QString kind;
    bool byClass = false;         // the by-class mode: no grouping, ordering or per-kind select
    QString selectList;           // from the result columns
    QStringList tables;           // the `etname` of the "查询表名" rows
    QList<ReadsetRow> conditions; // the shown "查询条件" rows, in stored order
    // The value of the condition control tagged with a row's `ord`: an edit's
    // text, or "true"/"false"; none when no control carries the tag.
    std::function<std::optional<QString>(int tag)> conditionValue;
    QString workDate;
    QString operatorName;
    QString classFilter;
    bool showReversed = true;
    QString grouping; // the first "分组" row's `qstring`
    QString ordering; // the first "排序" row's `qstring`
};

// The last value of a condition row, to be stored in `readset`.
struct ConditionChange {
    qint64 rowId = 0;
    QString content;
    QString etname;
    bool operator==(const ConditionChange &) const = default;
};

// Why nothing is sent: the message, and the condition to focus (0: none).
struct QueryRefusal {
    QString message;
    int focusTag = 0;
};

// Adds the row's last value to `changes` when it differs from what the row holds.
void KeepConditionChange(QList<ConditionChange> &changes, const ReadsetRow &row, const QString &content,
                         const QString &etname);

// Why a date condition's text stops the run (not a real "yyyy-mm-dd"), with
// its row to focus; none for a real date.
std::optional<QueryRefusal> DateConditionRefusal(const ReadsetRow &row, const QString &date);

struct CommonQueryText {
    QString text;                   // what is sent
    QString currentSql;             // the text up to and including its conditions
    QList<ConditionChange> changes; // also when refused: what was read before
    std::optional<QString> commissionTask;
    std::optional<QString> commissionRate;
    std::optional<QueryRefusal> refusal;
};

// A looked-up value in SQL: whole numbers and numbers as such, text quoted.
QString SqlValue(const QVariant &value);

CommonQueryText BuildCommonQueryText(const CommonQueryInput &input, QueryLookups &lookups);

// The store and sales-kind limits of operator `operatorName` (never of
// "超级用户") on the kinds that have them, read from `userinfo`.
void AppendOperatorLimits(QueryText &text, const QString &kind, const QString &operatorName, QueryLookups &lookups);

// The text of one class of the by-class mode: `currentSql` with the class
// `path` and, with `subclasses`, every class below it.
QString ClassQueryText(const QString &kind, const QString &currentSql, const QString &path, bool subclasses);

} // namespace kalvo::client
