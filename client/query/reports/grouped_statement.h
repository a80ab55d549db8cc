#pragma once
// The one server statement of the statistics reports (职员销售统计,
// 客户销售统计, 职员应收应付款统计): the report's own select list over the
// kind's tables, the kind's conditions with document-kind boxes, the class
// filter and the kind's "分组" row. The statement becomes `CurrentSql` and
// is read on ClientDataSet1; the client then pivots the grouped rows.

#include <QString>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

class QueryContext;
class QueryView;

// The grouped rows of `selectList` ("select …"); null after a condition was
// refused (the message shown, nothing sent).
const db::RowSet *ReadGroupedRows(QueryContext &context, QueryView &view, const QString &selectList);

// Whether any field of the first row holds a value; an empty result holds none.
bool FirstRowHoldsValue(const db::RowSet &rows);

} // namespace kalvo::client
