/*
 * Reads and changes the `writeset` rows that describe an entry window. An entry name and a set
 * name select the rows: two sets name the tables, two list the header and line fields. The Adjust
 * functions and the width and filter writers change the database alone, so a layout already read
 * does not follow them until it is read again.
 */
#include "client/documents/entry_layout.h"

#include "common/document_kinds.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QList<LayoutRow> FieldRows(db::Connection &health, const QString &entryName, const QString &part)
{
    QList<LayoutRow> rows;
    // Only rows marked as shown are taken; the id settles the order of rows with equal `ord`, so
    // the columns do not change places between reads.
    for (const db::Row &row : health.query(u"SELECT * FROM writeset WHERE wname = ? AND setname = ? "
                                           "AND ifw = 'true' ORDER BY ord, id"_s,
                                           {entryName, part}))
        rows.append(LayoutRow::FromRow(row));
    return rows;
}

QString TableOf(db::Connection &health, const QString &entryName, const QString &part)
{
    // With several rows the one with the lowest id counts; without a row the table name is empty.
    const db::RowSet rows =
        health.query(u"SELECT etname FROM writeset WHERE wname = ? AND setname = ? ORDER BY id"_s, {entryName, part});
    return rows.isEmpty() ? QString() : rows.first().text(u"etname");
}

void SetLineReadonly(db::Connection &health, const QString &entryName, const QString &efname, bool readonly)
{
    health.execute(u"UPDATE writeset SET readonly = ? WHERE wname = ? AND setname = '细表字段' "
                   "AND efname = ?"_s,
                   {readonly ? u"true"_s : u"false"_s, entryName, efname});
}

} // namespace

const LayoutRow *EntryLayout::headerRow(int ord) const
{
    // The result points into this layout's own list and must not be kept once the layout is
    // replaced.
    for (const LayoutRow &row : header)
        if (row.ord == ord)
            return &row;
    return nullptr;
}

const LayoutRow *EntryLayout::headerField(QStringView efname) const
{
    for (const LayoutRow &row : header)
        if (row.efname.compare(efname, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

const LayoutRow *EntryLayout::lineRow(QStringView cfname) const
{
    for (const LayoutRow &row : lines)
        if (row.cfname.compare(cfname, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

EntryLayout ReadEntryLayout(db::Connection &health, const QString &entryName)
{
    return {TableOf(health, entryName, u"主表名"_s), TableOf(health, entryName, u"细表名"_s),
            FieldRows(health, entryName, u"主表字段"_s), FieldRows(health, entryName, u"细表字段"_s)};
}

void AdjustRetailPriceColumn(db::Connection &health, bool priceLocked)
{
    SetLineReadonly(health, EntryNameOf(kind::kRetail), u"price"_s, priceLocked);
}

void AdjustOrderColumns(db::Connection &health, const QString &entryName, const QString &action)
{
    if (!KindOfEntryName(entryName).order)
        return;
    // Set on every call, both ways, because the flag stays in the database: after an order was
    // changed, the next new one has to lock the column again.
    SetLineReadonly(health, entryName, u"sfnumber"_s, action != u"修改");
    // When viewing, the stored flag of `sfnumberhj` is left as it is.
    if (action != u"查看")
        SetLineReadonly(health, entryName, u"sfnumberhj"_s, true);
}

void WriteLineWidths(db::Connection &health, const QString &entryName, const QList<QPair<QString, int>> &widths)
{
    // Captions can repeat within an entry name; the lowest id picks one row, so the others keep
    // their widths. An unknown caption changes nothing.
    for (const auto &[caption, width] : widths)
        health.execute(u"UPDATE writeset SET width = ? WHERE id = (SELECT min(id) FROM writeset "
                       "WHERE wname = ? AND setname = '细表字段' AND cfname = ?)"_s,
                       {width, entryName, caption});
}

QString LineFilter(db::Connection &health, const QString &entryName, int ord)
{
    const db::RowSet rows = health.query(u"SELECT xzparam FROM writeset WHERE wname = ? "
                                         "AND setname = '细表字段' AND ord = ? ORDER BY id"_s,
                                         {entryName, ord});
    return rows.isEmpty() ? QString() : rows.first().text(u"xzparam");
}

void WriteLineFilter(db::Connection &health, const QString &entryName, int ord, const QString &filter)
{
    // Writes every line row with this `ord`, so the first one, which LineFilter reads, is among
    // them.
    health.execute(u"UPDATE writeset SET xzparam = ? WHERE wname = ? AND setname = '细表字段' AND ord = ?"_s,
                   {filter, entryName, ord});
}

} // namespace kalvo::client
