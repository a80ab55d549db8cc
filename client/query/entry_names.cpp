#include "client/query/entry_names.h"

#include "client/query/result_grid.h"

#include <algorithm>
#include <iterator>

namespace kalvo::client {

using namespace Qt::StringLiterals;

QString DocumentNameInRow(const ResultGrid &grid, int row)
{
    QString name;
    for (int column = 0; column < grid.gridColumns(); ++column)
        if (grid.cell(column, 0) == u"单据名称" && !grid.cell(column, row).isEmpty())
            name = grid.cell(column, row);
    return name;
}

QString PartnerEntryName(const QString &partnerClass)
{
    static const QString kinds[] = {u"零售客户"_s, u"批发客户"_s, u"供货商"_s};
    const auto last = std::find_if(std::rbegin(kinds), std::rend(kinds),
                                   [&](const QString &kind) { return partnerClass.contains(kind); });
    return last == std::rend(kinds) ? QString() : *last + u"录入"_s;
}

} // namespace kalvo::client
