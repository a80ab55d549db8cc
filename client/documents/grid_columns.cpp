/*
 * Turns the layout's line rows into grid columns and answers which field or role stands behind a
 * column, and which column has a role. Roles are worked out from the captions at each call and not
 * stored, so renaming a caption can cut a column off from its arithmetic.
 */
#include "client/documents/grid_columns.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::client {

std::optional<LineRole> RoleOfCaption(QStringView caption)
{
    // Captions must match whole. Two captions may share a role, as 价格 and 成本单价 do.
    static const QHash<QString, LineRole> roles = {
        {u"数量"_s, LineRole::Quantity},
        {u"价格"_s, LineRole::Price},
        {u"成本单价"_s, LineRole::Price},
        {u"金额"_s, LineRole::Money},
        {u"成本金额"_s, LineRole::Money},
        {u"借方"_s, LineRole::Debit},
        {u"贷方"_s, LineRole::Credit},
        {u"折扣"_s, LineRole::Discount},
        {u"折后单价"_s, LineRole::DiscountedPrice},
        {u"税率"_s, LineRole::TaxRate},
        {u"税额"_s, LineRole::Tax},
        {u"不含税单价"_s, LineRole::NetPrice},
        {u"不含税金额"_s, LineRole::NetMoney},
        {u"积分"_s, LineRole::Points},
    };
    const auto found = roles.constFind(caption.toString());
    return found == roles.cend() ? std::nullopt : std::optional<LineRole>(*found);
}

bool IsAmountRole(LineRole role)
{
    return role == LineRole::Money || role == LineRole::Debit || role == LineRole::Credit || role == LineRole::Tax ||
           role == LineRole::NetMoney;
}

GridColumns::GridColumns(const QList<LayoutRow> &lineRows, bool rawMaterials)
{
    // A row left out takes no column, so the rows after it close up.
    for (const LayoutRow &row : lineRows)
        if (!rawMaterials || (row.efname != u"price" && row.efname != u"je"))
            rows_.append(row);
}

const LayoutRow *GridColumns::rowAt(int column) const
{
    // Column 2 is row 0; columns 0 and 1 give -2 and -1 and so find nothing. The returned pointer
    // points into rows_ and must not outlive this object.
    const int index = column - kFirstFieldColumn;
    return index >= 0 && index < rows_.size() ? &rows_[index] : nullptr;
}

std::optional<LineRole> GridColumns::roleAt(int column) const
{
    const LayoutRow *row = rowAt(column);
    return row ? RoleOfCaption(row->cfname) : std::nullopt;
}

bool GridColumns::holdsAmount(int column) const
{
    const std::optional<LineRole> role = roleAt(column);
    return role && IsAmountRole(*role);
}

int GridColumns::columnOf(LineRole role) const
{
    // The leftmost column wins when two share the role. The search starts at 2, which leaves 0
    // free to mean none.
    for (int column = kFirstFieldColumn; column < columnCount(); ++column)
        if (roleAt(column) == role)
            return column;
    return 0;
}

} // namespace kalvo::client
