/*
 * Reads a chooser mode's list table and result columns from `readset`, and writes changed widths
 * back to the same rows. Both functions find the rows by mode name and `setname`.
 */
#include "client/masterdata/choose_layout.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

ChooseLayout ReadChooseLayout(db::Connection &health, const QString &mode)
{
    ChooseLayout layout;
    const db::RowSet tables =
        health.query(u"SELECT etname FROM readset WHERE rname = ? AND setname = '查询表名'"_s, {mode});
    // A mode without a table row keeps an empty `listTable`; the columns are read all the same.
    if (!tables.isEmpty())
        layout.listTable = tables.first().text(u"etname");
    for (const db::Row &row : health.query(u"SELECT efname, cfname, width FROM readset "
                                           "WHERE rname = ? AND setname = '查询结果' ORDER BY ord, id"_s,
                                           {mode}))
        layout.columns.append({row.text(u"efname"), row.text(u"cfname"), int(row.integer(u"width"))});
    return layout;
}

void WriteColumnWidths(db::Connection &health, const QString &mode, const QList<QPair<QString, int>> &widths)
{
    // Each pair is its own update, so a failure midway can leave earlier widths stored. Result
    // rows of the mode that share a caption get the same width, provided their `ord` is above 0.
    for (const auto &[caption, width] : widths)
        health.execute(u"UPDATE readset SET width = ? WHERE rname = ? AND setname = '查询结果' "
                       "AND ord > 0 AND lower(cfname) = lower(?)"_s,
                       {width, mode, caption});
}

} // namespace kalvo::client
