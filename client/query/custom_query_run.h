#pragma once
// The custom tab's run: the kind's custom definition (stem + "自定义查询")
// gives the select list, the from list and the fixed fragments, the tab's
// condition text (`Memo1`) translated by ConditionToSql gives the condition
// in its own brackets and the having part, then the class filter, the
// reversed documents of 经营历程查询 and the operator's limits. In the
// by-class mode one query runs per class, grouped. Totals and the mode are
// left to the caller.

#include <QString>

namespace kalvo::client {

class QueryContext;
class QueryView;

// `mode` is kPlainRun or kByClassRun. "请选择查询结果。" when the kind has
// no result columns; "查询条件有错，请检查查询条件。" when the condition text
// cannot be translated (nothing is sent) or the server refuses a query (the
// grid keeps what it had, or in the by-class mode the classes written so far).
void RunCustomQuery(QueryContext &context, QueryView &view, const QString &mode);

// "重置(&R)" after the window emptied `Memo1`: the grid emptied from row 1
// and the totals of the empty grid.
void ResetCustomQuery(QueryContext &context, QueryView &view);

} // namespace kalvo::client
