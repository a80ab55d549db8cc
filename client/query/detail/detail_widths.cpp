/*
 * Saves a grid's column widths and places to the local `readset` table, matching columns to rows
 * by caption in one transaction.
 */
#include "client/query/detail/detail_widths.h"

#include "client/query/readset_rows.h"
#include "platform/db/connection.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void StoreDetailColumns(db::Connection &health, const QString &kind, const QList<QPair<QString, int>> &columns)
{
    QList<ReadsetRow> rows = ReadReadsetRows(health, kind, kResultRows);
    rows.removeIf([](const ReadsetRow &row) { return row.ord <= 0; });
    db::Transaction transaction(health);
    int place = 0;
    for (const auto &[caption, width] : columns) {
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&caption](const ReadsetRow &candidate) {
            return candidate.cfname.compare(caption, Qt::CaseInsensitive) == 0;
        });
        // `place` advances only on a match: with the second of three captions unknown, the others
        // get 1 and 2.
        if (row != rows.cend())
            health.execute(u"UPDATE readset SET width = ?, ord = ? WHERE id = ?"_s, {width, ++place, row->id});
    }
    transaction.commit();
}

} // namespace kalvo::client
