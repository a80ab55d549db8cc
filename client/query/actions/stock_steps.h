#pragma once
// Steps the stock actions share: the current row's id, the move to the next
// row, the dialog's checked numbers, and the cells of a column that may be
// absent (neither read nor written then).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::client {

class QueryView;
class ResultGrid;

// The current row's id (column 0 as a whole number); none on a row without one.
std::optional<qint64> CurrentRowId(QueryView &view);
// Moves the selection one row down unless it stands on the grid's last row.
void SelectNextRow(QueryView &view);

// The answers from `first` on, `count` of them, as numbers. The dialog checks
// them; one that is still no number is refused with "请输入数字。" and gives none.
std::optional<QList<double>> CheckedNumbers(const QStringList &answers, int first, int count);

// The cell of `column` in `row`; empty for an absent column.
QString CellAt(const ResultGrid &grid, std::optional<int> column, int row);
// Writes `text` into the cell of a present column.
void SetCellAt(ResultGrid &grid, std::optional<int> column, int row, const QString &text);
// Writes `value` in the shortest decimal form into the cell of a present column.
void SetNumberAt(ResultGrid &grid, std::optional<int> column, int row, double value);

} // namespace kalvo::client
