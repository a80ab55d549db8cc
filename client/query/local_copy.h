#pragma once
// Local copies of a result in the scratch database, read back in place of
// the server's rows: the five sales kinds are ordered on their copy
// ("spxscx"), and 销售月报查询 sums its days into months ("readtemp"). Each
// table is made anew with the columns it needs (names quoted), written in
// one transaction by one prepared insert, read back, and dropped.

#include "platform/db/row_set.h"

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// The kinds ordered on their local copy rather than on the server.
bool IsSortedLocally(const QString &kind);

// `result` ordered by `ordering` (an "order by" text on its column names, or empty).
db::RowSet SortedLocally(db::Connection &scratch, const db::RowSet &result, const QString &ordering);

// One row per month ("yyyy-mm" of `rq`) with the sums of `xsnumber`, `xsje`,
// `xscb` and `xsml`, the month first twice, in month order.
db::RowSet MonthlySales(db::Connection &scratch, const db::RowSet &result);

} // namespace kalvo::client
