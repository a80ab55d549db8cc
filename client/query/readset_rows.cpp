#include "client/query/readset_rows.h"

#include "platform/db/connection.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

ReadsetRow ReadsetRow::FromRow(const db::Row &row)
{
    ReadsetRow r;
    r.id = row.integer(u"id");
    r.rname = row.text(u"rname");
    r.setname = row.text(u"setname");
    r.etname = row.text(u"etname");
    r.efname = row.text(u"efname");
    r.cfname = row.text(u"cfname");
    r.ord = int(row.integer(u"ord"));
    r.ifr = row.flag(u"ifr");
    r.require = row.flag(u"require");
    r.wobject = row.text(u"wobject");
    r.xzname = row.text(u"xzname");
    r.xzparam = row.text(u"xzparam");
    r.ftype = row.text(u"ftype");
    r.def = row.text(u"def");
    r.content = row.text(u"content");
    r.qstring = row.text(u"qstring");
    r.lft = int(row.integer(u"lft"));
    r.tp = int(row.integer(u"tp"));
    r.width = int(row.integer(u"width"));
    return r;
}

namespace {

QList<ReadsetRow> RowsInOrder(db::Connection &health, const QString &rname, const QString &setname, const QString &order)
{
    QList<ReadsetRow> rows;
    for (const db::Row &row :
         health.query(u"SELECT * FROM readset WHERE rname = ? AND setname = ? ORDER BY "_s + order, {rname, setname}))
        rows << ReadsetRow::FromRow(row);
    return rows;
}

} // namespace

QList<ReadsetRow> ReadReadsetRows(db::Connection &health, const QString &rname, const QString &setname)
{
    return RowsInOrder(health, rname, setname, u"ord, id"_s);
}

QList<ReadsetRow> ShownReadsetRows(db::Connection &health, const QString &rname, const QString &setname)
{
    QList<ReadsetRow> rows = ReadReadsetRows(health, rname, setname);
    rows.removeIf([](const ReadsetRow &row) { return !row.ifr; });
    return rows;
}

QList<ReadsetRow> StoredReadsetRows(db::Connection &health, const QString &rname, const QString &setname,
                                    bool shownOnly)
{
    QList<ReadsetRow> rows = RowsInOrder(health, rname, setname, u"id"_s);
    if (shownOnly)
        rows.removeIf([](const ReadsetRow &row) { return !row.ifr; });
    return rows;
}

QString FirstQueryText(db::Connection &health, const QString &rname, const QString &setname)
{
    const db::RowSet rows =
        health.query(u"SELECT qstring FROM readset WHERE rname = ? AND setname = ? ORDER BY id LIMIT 1"_s,
                     {rname, setname});
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

void StoreSortClause(db::Connection &health, const QString &rname, const QString &clause, bool existingRowOnly)
{
    const db::RowSet rows = health.query(
        u"SELECT id FROM readset WHERE rname = ? AND setname = ? ORDER BY id LIMIT 1"_s, {rname, kSortRows});
    if (!rows.isEmpty())
        health.execute(u"UPDATE readset SET qstring = ? WHERE id = ?"_s, {clause, rows.first().integer(0)});
    else if (!existingRowOnly)
        health.execute(u"INSERT INTO readset (rname, setname, qstring) VALUES (?, ?, ?)"_s,
                       {rname, kSortRows, clause});
}

void StoreConditionValue(db::Connection &health, qint64 rowId, const QString &content, const QString &etname)
{
    health.execute(u"UPDATE readset SET content = ?, etname = ? WHERE id = ?"_s, {content, etname, rowId});
}

} // namespace kalvo::client
