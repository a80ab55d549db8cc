#pragma once
// The column map of one detail grid: column 0 holds the key of the line's
// goods or subject, column 1 the row number, and the shown line rows follow
// from column 2 in `ord` order. The role of a column (quantity, price …)
// comes from its caption. Every lookup of a line field or role in a grid
// goes through this map, so a gap in the layout's `ord` or a column left out
// never shifts a field. The raw-material grid of 拆装/生产单 has no price and
// money columns.

#include "client/documents/entry_layout.h"
#include "client/documents/line_arithmetic.h"

#include <optional>

namespace kalvo::client {

inline constexpr int kKeyColumn = 0;
inline constexpr int kRowNumberColumn = 1;
inline constexpr int kFirstFieldColumn = 2;

// The role a line column's caption gives it.
std::optional<LineRole> RoleOfCaption(QStringView caption);

// Whether a column of `role` holds an amount of money (金额, 借方, 贷方, 税额, 不含税金额).
bool IsAmountRole(LineRole role);

class GridColumns
{
public:
    GridColumns() = default;
    // `rawMaterials`: the first grid of 拆装/生产单, without "price" and "je".
    GridColumns(const QList<LayoutRow> &lineRows, bool rawMaterials);

    int columnCount() const { return int(rows_.size()) + kFirstFieldColumn; }
    // The line row shown in `column`; none for the two fixed columns.
    const LayoutRow *rowAt(int column) const;
    std::optional<LineRole> roleAt(int column) const;
    // Whether `column` holds an amount of money.
    bool holdsAmount(int column) const;
    // The column of `role`, or 0 when the grid has none.
    int columnOf(LineRole role) const;
    const QList<LayoutRow> &rows() const { return rows_; }

private:
    QList<LayoutRow> rows_;
};

} // namespace kalvo::client
