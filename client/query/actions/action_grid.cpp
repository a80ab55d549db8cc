/*
 * Turns the result grid into what actions need for their SQL and cell writes: a column found by
 * caption, the listed row ids, and those ids joined with commas.
 */
#include "client/query/actions/action_grid.h"

#include "client/query/result_grid.h"

#include <QStringList>

namespace kalvo::client {

std::optional<int> CaptionColumn(const ResultGrid &grid, QStringView caption)
{
    const int column = grid.lastColumnOf(caption);
    if (column <= 0)
        return std::nullopt;
    return column;
}

QList<qint64> ListedIds(const ResultGrid &grid)
{
    QList<qint64> ids;
    for (int row = 1; row < grid.gridRows(); ++row) {
        bool whole = false;
        const qint64 id = grid.cell(0, row).toLongLong(&whole);
        // Stopping here rather than skipping keeps index i of the list on grid row i + 1.
        if (!whole)
            break;
        ids << id;
    }
    return ids;
}

QString IdList(const QList<qint64> &ids)
{
    QStringList items;
    for (const qint64 id : ids)
        items << QString::number(id);
    return items.join(u',');
}

} // namespace kalvo::client
