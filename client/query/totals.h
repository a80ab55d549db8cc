#pragma once
// The totals of the status bar under the result grid, taken from the text of
// the grid alone: per kind, which captions are summed (the rightmost column
// of a caption; empty cells add nothing, "..." is skipped where the figure may
// be hidden), the panels' labels and widths, and the figures some kinds write
// into the grid (sales and margin shares, undelivered order quantities, the
// frame cross-tab's row, column and grand totals). Figures are plain decimal
// text, "0" below 0.00001 in size.

#include <QList>
#include <QString>
#include <optional>

namespace kalvo::client {

class ResultGrid;

struct TotalPanel {
    QString text;
    // Pixels; none: the width a new panel gets (the whole bar when alone).
    std::optional<int> width;
    bool operator==(const TotalPanel &) const = default;
};

// The panels of `kind` for a bar `barWidth` pixels wide, after writing the
// kind's derived cells into `grid`. None when the bar keeps its panels: a
// kind without totals, and the order statistics, which only write cells. A
// summed cell that is no number throws DbError (Conversion) before any panel
// is given, so the bar keeps its panels; cells written before it stay.
std::optional<QList<TotalPanel>> ResultTotals(const QString &kind, bool canSeeCost, ResultGrid &grid, int barWidth);

} // namespace kalvo::client
