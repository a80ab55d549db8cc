#pragma once
// The condition hand-over of a drill-down: the detail kind's shown "查询条件"
// rows take the values the current query last ran with (the row of the same
// caption) and the selected row's cells (each column so captioned, the last
// one winning). Every change is written into `readset` at once and stays:
// the detail window shows those rows as its strip.
//
// The variants differ in what they rename first, whether a row without a
// value keeps its old content, and whether an empty cell stops the drill:
//   - Ledger: "商品类别", "客商类别", "科目类别" become the full names; a by-class
//     row turns the goods or partner row back into its class row, holding P;
//     a subject class key ("类别" + path) turns "科目全名" into "科目类别".
//   - Statement: no renames, every row emptied first.
//   - Collections: no renames, a row without a value keeps its content, an
//     empty cell stops.
//   - Channels: as Ledger without the subject rows, an empty cell stops.
//   - Comparison: as Channels, without the current query's values.

#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class QueryContext;
class QueryView;
struct QueryState;

enum class HandOverVariant { Ledger, Statement, Collections, Channels, Comparison };

struct HandOver {
    HandOverVariant variant = HandOverVariant::Ledger;
    QString currentKind; // the `rname` of the current query's condition rows; unread by Comparison
    QString detailKind;
    QString key;       // the selected row's key
    QString classPath; // P of a by-class row; empty in the other modes
};

// Runs the hand-over on the selected row; gives the store filter S (the
// current query's "分店仓库" when the detail kind has that row, else empty),
// or none when an empty cell stopped it.
std::optional<QString> HandOverConditions(QueryContext &context, QueryView &view, const HandOver &handOver);

// Renames the first shown condition row of `detailKind` captioned `from`, if any.
void RenameCondition(db::Connection &health, const QString &detailKind, const QString &from, const QString &to);

// The `rname` of the current query's conditions: the kind, or on the custom
// tab the kind less its last two characters + "自定义查询" (进销存变动表 whole).
QString CurrentConditionKind(const QueryState &state);

} // namespace kalvo::client
