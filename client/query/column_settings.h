#pragma once
// What follows a change of the result columns in the column chooser: the
// `readset` name of the current mode's result rows, and the run again in
// that mode with its totals (库存查询 keeps its chosen price).

#include <QString>

namespace kalvo::client {

class QueryOperations;
class QueryContext;
class QueryView;

// "常用一般查询": the kind; "自定义一般查询": its custom rows; the by-class
// modes: the stem and "按类查询" (进销存变动表 keeps its whole name).
QString ResultRowsName(const QString &kind, const QString &mode);

// Runs the query again in the state's QueryMode, which keeps its value; the
// kinds computed in code run through "RunSpecialReport" when installed.
void RerunInCurrentMode(QueryContext &context, QueryView &view, const QueryOperations &operations);

} // namespace kalvo::client
