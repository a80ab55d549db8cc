/*
 * Builds the statements for the operator list and for a single operator from the layout rows, and
 * stores changed column widths back into those rows. The layout is read first, since its columns
 * make up the list's select.
 */
#include "client/masterdata/user_list.h"

#include "client/masterdata/choose_query.h"
#include "platform/db/connection.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

RecordListLayout ReadUserListLayout(db::Connection &health)
{
    RecordListLayout layout = ReadRecordListLayout(health, kUserListEntry);
    // Dropped here, the column reaches neither the grid nor the statement built by UserListSql.
    layout.columns.removeIf(
        [](const LayoutRow &row) { return row.efname.compare(u"f_password"_s, Qt::CaseInsensitive) == 0; });
    return layout;
}

QString UserListSql(const RecordListLayout &layout)
{
    if (layout.mainTable.isEmpty() || layout.columns.isEmpty())
        return {};
    return u"select "_s + layout.selectList() + u" from "_s + layout.fromText() + u" order by id"_s;
}

QString OperatorSql(const QString &id, const QStringList &columns)
{
    // The id enters the statement only as a parsed number; other text gives an empty statement,
    // which callers must check for.
    const std::optional<qint64> user = IdIn(id);
    if (!user)
        return {};
    return u"select "_s + columns.join(u',') + u" from userinfo where id="_s + QString::number(*user);
}

void WriteUserListWidths(db::Connection &health, const QList<QPair<QString, int>> &widths)
{
    for (const auto &[caption, width] : widths)
        health.execute(u"UPDATE writeset SET width = ? WHERE wname = ? AND setname = '主表字段' "
                       "AND cfname <> '' AND lower(cfname) = lower(?)"_s,
                       {width, kUserListEntry, caption});
}

} // namespace kalvo::client
