#include "client/documents/grid_columns.h"

#include <QHash>

namespace kalvo::client {

std::optional<LineRole> RoleOfCaption(QStringView caption)
{
    static const QHash<QString, LineRole> roles = {
        {QStringLiteral("数量"), LineRole::Quantity},         {QStringLiteral("价格"), LineRole::Price},
        {QStringLiteral("成本单价"), LineRole::Price},        {QStringLiteral("金额"), LineRole::Money},
        {QStringLiteral("成本金额"), LineRole::Money},        {QStringLiteral("借方"), LineRole::Debit},
        {QStringLiteral("贷方"), LineRole::Credit},           {QStringLiteral("折扣"), LineRole::Discount},
        {QStringLiteral("折后单价"), LineRole::DiscountedPrice}, {QStringLiteral("税率"), LineRole::TaxRate},
        {QStringLiteral("税额"), LineRole::Tax},              {QStringLiteral("不含税单价"), LineRole::NetPrice},
        {QStringLiteral("不含税金额"), LineRole::NetMoney},   {QStringLiteral("积分"), LineRole::Points},
    };
    const auto found = roles.constFind(caption.toString());
    return found == roles.cend() ? std::nullopt : std::optional<LineRole>(*found);
}

GridColumns::GridColumns(const QList<LayoutRow> &lineRows, bool rawMaterials)
{
    for (const LayoutRow &row : lineRows)
        if (!rawMaterials || (row.efname != u"price" && row.efname != u"je"))
            rows_.append(row);
}

const LayoutRow *GridColumns::rowAt(int column) const
{
    const int index = column - kFirstFieldColumn;
    return index >= 0 && index < rows_.size() ? &rows_[index] : nullptr;
}

std::optional<LineRole> GridColumns::roleAt(int column) const
{
    const LayoutRow *row = rowAt(column);
    return row ? RoleOfCaption(row->cfname) : std::nullopt;
}

int GridColumns::columnOf(LineRole role) const
{
    for (int column = kFirstFieldColumn; column < columnCount(); ++column)
        if (roleAt(column) == role)
            return column;
    return 0;
}

} // namespace kalvo::client
