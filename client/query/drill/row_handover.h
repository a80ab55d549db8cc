#pragma once
// What the row drill-downs write into the condition rows of the detail kind
// they open (its "查询条件" rows shown, in `readset` of "health"), so that the
// detail window's strip names what it shows. Each change is written at once
// and stays. A row whose caption names a grid column takes the selected row's
// cell of it; an empty such cell stops the drill-down (answer false) with what
// was written so far left in place.

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class QueryWindow;

// Renames the first shown condition row of `detailKind` captioned `from`, if any.
void RenameCondition(db::Connection &health, const QString &detailKind, QStringView from, const QString &to);

// The collections detail: each row takes the content of the current kind's
// condition of the same caption (else keeps its own), then the row's cell.
bool HandOverCollectionConditions(QueryWindow &window, const QString &detailKind);

enum class CurrentContents { Taken, Ignored };

// The purchase channels and the goods sales by month: "商品类别"/"客商类别"
// renamed to their "…全名" row, back to "…类别" by class when the grid's class
// column names goods or partners; each row emptied, then (`Taken`) the
// current kind's content and the row's cell; by class the class rows take
// `classPath`.
bool HandOverClassConditions(QueryWindow &window, const QString &detailKind, const QString &classPath,
                             CurrentContents current);

} // namespace kalvo::client
