/*
 * Writes changed column widths back to `readset`: the rows are read once, each caption is matched
 * to a row in memory, and all updates share one transaction.
 */
#include "client/query/result_widths.h"

#include "client/query/readset_rows.h"
#include "platform/db/connection.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void StoreResultWidths(db::Connection &health, const QString &rname, const QList<QPair<QString, int>> &widths)
{
    const QList<ReadsetRow> rows = ReadReadsetRows(health, rname, kResultRows);
    db::Transaction transaction(health);
    for (const auto &[caption, width] : widths) {
        // The search stops at the first match, so of several rows with one caption only that row
        // changes.
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&caption](const ReadsetRow &r) {
            return r.cfname.compare(caption, Qt::CaseInsensitive) == 0;
        });
        if (row != rows.cend())
            health.execute(u"UPDATE readset SET width = ? WHERE id = ?"_s, {width, row->id});
    }
    transaction.commit();
}

} // namespace kalvo::client
