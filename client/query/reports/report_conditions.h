#pragma once
// The condition builder of the computed reports that read their conditions
// as SQL (进销存变动表, the distribution reports, the sales and balance
// statistics): one piece per condition row of the kind, in stored order,
// joined with " where " until the text has a where outside its literals,
// then " and ".
//
// A row with a `qstring` adds that fragment whatever its control holds. A
// row without a control, or with an empty one, adds nothing (an empty
// control clears the remembered text). "起始日期"/"终止日期" compare
// `efname` with ">="/"<=" and must be real dates. With box handling, a check
// box opens the bracket "(maincheck.djtype='truth')", which matches no
// document, and a ticked box widens it directly after its first "truth'", so
// the box visited last stands first; a radio button compares `efname` with
// its `content`. Any other row: "key,column,value" looks the typed key up in
// the row's `etname` table and compares the column with the value found
// ("1=0" when there is no row), else `efname` like the text. Typed values
// enter as quoted literals, their quotes doubled.

#include "client/query/common_query_text.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace kalvo::client {

class QueryLookups;
class QueryContext;
class QueryView;

struct ReportConditionInput {
    QString text;                 // the statement so far
    QList<ReadsetRow> conditions; // the kind's shown condition rows, in stored order
    std::function<std::optional<QString>(int tag)> conditionValue;
    bool boxHandling = false;
    // Edit rows whose `efname` is one of these compare with "=" rather than "like".
    QSet<QString> exactColumns;
    // The rows before the range (the opening balance of 进销存变动表):
    // "起始日期" compares with "<", and when empty with "='truth'", which no
    // row meets; "终止日期" adds nothing but its fragment.
    bool beforeRange = false;
};

struct ReportConditionText {
    QString text;
    QList<ConditionChange> changes; // also when refused: what was read before
    std::optional<QueryRefusal> refusal;
};

ReportConditionText BuildReportConditions(const ReportConditionInput &input, QueryLookups &lookups);

// The builder on the window's kind and controls, its look-ups through
// ClientDataSet2: the remembered values are stored; a refusal is shown with
// its condition focused and gives none.
std::optional<QString> AppendReportConditions(QueryContext &context, QueryView &view, const QString &text,
                                              bool boxHandling, const QSet<QString> &exactColumns = {},
                                              bool beforeRange = false);

} // namespace kalvo::client
