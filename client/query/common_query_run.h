#pragma once
// The common tab's run: the kind's definition and the condition controls
// become one query text (common_query_text.h), the conditions' last values
// go back to `readset`, and the result fills the grid from row 1. In the
// by-class mode one query runs per class (the top classes, or the children
// of the current class and the class itself), each class's rows labelled
// with its name. Totals are left to the caller.

#include <QString>

namespace kalvo::client {

class QueryContext;
class QueryView;

// `mode` is kPlainRun or kByClassRun. A refusal ("请选择查询结果。", a bad
// number or date, "请选择分店仓库。") is shown and nothing is sent.
void RunCommonQuery(QueryContext &context, QueryView &view, const QString &mode);

} // namespace kalvo::client
