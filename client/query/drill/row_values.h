#pragma once
// What a drill-down takes from the selected row of the result grid and from
// the window's mode:
//   - the guard cell: the last fixed column ("行号"); empty in an empty
//     grid, where a drill-down does nothing;
//   - the key: column 0, the row's id, "类别" + a class path on a class row
//     of the finance kinds, "利润" on the profit row;
//   - the document key of 应收单据查询: the last hidden column;
//   - a cell by caption, of the first or the last column so captioned;
//   - the class cell of a by-class row: the first column whose caption
//     contains "类别";
//   - the class path P of a by-class row: the current class's path followed
//     by "/" and the class cell.

#include <QString>
#include <QStringView>
#include <optional>

namespace kalvo::client {

class QueryView;
struct QueryState;

struct SelectedRow {
    QString guard;
    QString key;
    QString documentKey;
};

SelectedRow SelectedRowOf(QueryView &view);

enum class CaptionMatch { First, Last };
// The selected row's cell under `caption`; empty without such a column.
QString CellByCaption(QueryView &view, QStringView caption, CaptionMatch match = CaptionMatch::First);

// The selected row's class cell; empty without a "类别" column.
QString ClassCell(QueryView &view);
// The caption of the first column whose caption contains "类别"; empty without one.
QString ClassColumnCaption(QueryView &view);

// P for the selected by-class row whose class cell is `classCell`.
QString RowClassPath(const QueryState &state, const QString &classCell);

// The mode tests of the last run: a row per item ("一般"), a row per class
// ("按类"), the custom tab ("自定义"); neither of the first two: no query has run.
bool IsItemMode(const QueryState &state);
bool IsClassMode(const QueryState &state);
bool IsCustomMode(const QueryState &state);

// The `id` a drill-down puts into SQL: the key as a whole number; none when
// it is not one (the drill-down then does nothing).
std::optional<qint64> WholeKey(const QString &key);

} // namespace kalvo::client
