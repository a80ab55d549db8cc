#include "client/documents/entry_layout.h"

#include "common/document_kinds.h"
#include "platform/db/connection.h"

namespace kalvo::client {
namespace {

QList<LayoutRow> FieldRows(db::Connection &health, const QString &entryName, const QString &part)
{
    QList<LayoutRow> rows;
    for (const db::Row &row : health.query(QStringLiteral("SELECT * FROM writeset WHERE wname = ? AND setname = ? "
                                                          "AND ifw = 'true' ORDER BY ord, id"),
                                           {entryName, part}))
        rows.append(LayoutRow::FromRow(row));
    return rows;
}

QString TableOf(db::Connection &health, const QString &entryName, const QString &part)
{
    const db::RowSet rows =
        health.query(QStringLiteral("SELECT etname FROM writeset WHERE wname = ? AND setname = ? ORDER BY id"),
                     {entryName, part});
    return rows.isEmpty() ? QString() : rows.first().text(u"etname");
}

void SetLineReadonly(db::Connection &health, const QString &entryName, const QString &efname, bool readonly)
{
    health.execute(QStringLiteral("UPDATE writeset SET readonly = ? WHERE wname = ? AND setname = '细表字段' "
                                  "AND efname = ?"),
                   {readonly ? QStringLiteral("true") : QStringLiteral("false"), entryName, efname});
}

} // namespace

const LayoutRow *EntryLayout::headerRow(int ord) const
{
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
    return {TableOf(health, entryName, QStringLiteral("主表名")), TableOf(health, entryName, QStringLiteral("细表名")),
            FieldRows(health, entryName, QStringLiteral("主表字段")),
            FieldRows(health, entryName, QStringLiteral("细表字段"))};
}

void AdjustRetailPriceColumn(db::Connection &health, bool priceLocked)
{
    SetLineReadonly(health, EntryNameOf(kind::kRetail), QStringLiteral("price"), priceLocked);
}

void AdjustOrderColumns(db::Connection &health, const QString &entryName, const QString &action)
{
    if (!KindOfEntryName(entryName).order)
        return;
    SetLineReadonly(health, entryName, QStringLiteral("sfnumber"), action != u"修改");
    if (action != u"查看")
        SetLineReadonly(health, entryName, QStringLiteral("sfnumberhj"), true);
}

void WriteLineWidths(db::Connection &health, const QString &entryName, const QList<QPair<QString, int>> &widths)
{
    for (const auto &[caption, width] : widths)
        health.execute(QStringLiteral("UPDATE writeset SET width = ? WHERE id = (SELECT min(id) FROM writeset "
                                      "WHERE wname = ? AND setname = '细表字段' AND cfname = ?)"),
                       {width, entryName, caption});
}

QString LineFilter(db::Connection &health, const QString &entryName, int ord)
{
    const db::RowSet rows = health.query(QStringLiteral("SELECT xzparam FROM writeset WHERE wname = ? "
                                                        "AND setname = '细表字段' AND ord = ? ORDER BY id"),
                                         {entryName, ord});
    return rows.isEmpty() ? QString() : rows.first().text(u"xzparam");
}

void WriteLineFilter(db::Connection &health, const QString &entryName, int ord, const QString &filter)
{
    health.execute(QStringLiteral("UPDATE writeset SET xzparam = ? WHERE wname = ? AND setname = '细表字段' AND ord = ?"),
                   {filter, entryName, ord});
}

} // namespace kalvo::client
