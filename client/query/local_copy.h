#pragma once
// Local copies of a result in the scratch database, read back in place of
// the server's rows: the five sales kinds are ordered on their copy
// ("spxscx"), and 销售月报查询 sums its days into months ("readtemp"). Each
// table is made anew with the columns it needs (names quoted), written in
// one transaction by one prepared insert, read back, and dropped.

#include "platform/db/row_set.h"

#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class ClientDataSet;
class QueryContext;
class QueryView;

// The kinds ordered on their local copy rather than on the server.
bool IsSortedLocally(const QString &kind);

// What the user is told when the stored order names a column the result does
// not select (hidden in the column chooser); the order stays stored.
inline const QString kSortColumnMissing = QStringLiteral("查询结果中必需包含用于排序的项目。");

// `result` ordered by `ordering` (an "order by" text on its column names, or
// empty); none when the ordering names a column the result lacks.
std::optional<db::RowSet> SortedLocally(db::Connection &scratch, const db::RowSet &result, const QString &ordering);
// The same into the window's LocalRows and in place of the data set's rows;
// false, after kSortColumnMissing, when the ordering names a column the result lacks.
bool KeepSortedLocally(QueryContext &context, QueryView &view, ClientDataSet &result, const QString &ordering);

// One row per month ("yyyy-mm" of `rq`) with the sums of `xsnumber`, `xsje`,
// `xscb` and `xsml`, the month first twice, in month order.
db::RowSet MonthlySales(db::Connection &scratch, const db::RowSet &result);

} // namespace kalvo::client
